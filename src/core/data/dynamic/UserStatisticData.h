#pragma once
#include <cstdint>

#include "engine/object/Event.h"

namespace core {

// Login statistics of the player, rebuilt every run (never stored).
class UserStatisticData {
 public:
  engine::Event<> DataChangedEvent;

  std::uint32_t RegistrationTime() const { return _registrationTime; }
  std::uint32_t LastLoginTime() const { return _lastLoginTime; }
  // Also the registration time while that is still 0. Always raises DataChangedEvent.
  void SetLastLoginTime(std::uint32_t value) {
    _lastLoginTime = value;
    if (_registrationTime == 0) _registrationTime = value;
    DataChangedEvent.Invoke();
  }

  int GamesStarted() const { return _gamesStarted; }
  void SetGamesStarted(int value) {
    if (value == _gamesStarted) return;
    _gamesStarted = value;
    DataChangedEvent.Invoke();
  }
  int GamesFinished() const { return _gamesFinished; }
  void SetGamesFinished(int value) {
    if (value == _gamesFinished) return;
    _gamesFinished = value;
    DataChangedEvent.Invoke();
  }

 private:
  std::uint32_t _registrationTime = 0;  // Unix seconds
  std::uint32_t _lastLoginTime = 0;     // Unix seconds
  int _gamesStarted = 0;
  int _gamesFinished = 0;
};

}  // namespace core
