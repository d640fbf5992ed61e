#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/dynamic/UserData.h"

namespace core {
class ResourceStaticData;
}

namespace game {

// The player's record in this game: progress, the rate-us moment and the five cosmetic
// selections (an empty identifier is no selection). Each setter raises UserDataChangedEvent only
// when the value differs.
class GameUserData : public core::UserData {
 public:
  int CurrentLevelIndex() const { return _currentLevelIndex; }
  // Negative values are stored as 0; the change check compares the value as given.
  void SetCurrentLevelIndex(int value);
  int AttemptsCount() const { return _attemptsCount; }
  // As SetCurrentLevelIndex.
  void SetAttemptsCount(int value);
  // One more level or attempt; both stop at the largest int rather than wrap to 0.
  void AdvanceLevel();
  void AddAttempt();
  bool PreviousAttemptWin() const { return _previousAttemptWin; }
  void SetPreviousAttemptWin(bool value);
  std::uint32_t RegistrationTime() const { return _registrationTime; }  // Unix seconds
  void SetRegistrationTime(std::uint32_t value);
  // Unix seconds, or a RateUsShowTimeConstants value (stored as it is).
  int RateUsShowTime() const { return _rateUsShowTime; }
  void SetRateUsShowTime(int value);

  const std::string& SkinResourceIdent() const { return _skinResourceIdent; }
  void SetSkinResourceIdent(const std::string& value);
  const std::string& TextSkinResourceIdent() const { return _textSkinResourceIdent; }
  void SetTextSkinResourceIdent(const std::string& value);
  const std::string& BombSkinResourceIdent() const { return _bombSkinResourceIdent; }
  void SetBombSkinResourceIdent(const std::string& value);
  const std::string& PetSkinResourceIdent() const { return _petSkinResourceIdent; }
  void SetPetSkinResourceIdent(const std::string& value);
  const std::string& TrailSkinResourceIdent() const { return _trailSkinResourceIdent; }
  void SetTrailSkinResourceIdent(const std::string& value);

  // The selected items in the static data; none for no selection or an unknown identifier.
  std::shared_ptr<core::ResourceStaticData> SkinResourceStaticData() const;
  std::shared_ptr<core::ResourceStaticData> TextSkinResourceStaticData() const;
  std::shared_ptr<core::ResourceStaticData> BombSkinResourceStaticData() const;
  std::shared_ptr<core::ResourceStaticData> PetSkinResourceStaticData() const;
  std::shared_ptr<core::ResourceStaticData> TrailSkinResourceStaticData() const;

  // The base members, then "_currentLevelIndex", "_attemptsCount", "_previousAttemptWin",
  // "_registrationTime", "_rateUsShowTime" and the five "_…ResourceIdent" selections.
  nlohmann::ordered_json ToJson() const override;
  void ReadJson(core::JsonFieldReader& reader) override;

 private:
  template <class T>
  void Assign(T& field, const T& value);
  void SetClamped(int& field, int value);
  std::shared_ptr<core::ResourceStaticData> Resolve(const std::string& ident) const;
  static void ReadCounter(core::JsonFieldReader& reader, const char* member, int& field);
  static void ReadSelection(core::JsonFieldReader& reader, const char* member, std::string& field);

  int _currentLevelIndex = 0;
  int _attemptsCount = 0;
  bool _previousAttemptWin = false;
  std::uint32_t _registrationTime = 0;
  int _rateUsShowTime = 0;
  std::string _skinResourceIdent;
  std::string _textSkinResourceIdent;
  std::string _bombSkinResourceIdent;
  std::string _petSkinResourceIdent;
  std::string _trailSkinResourceIdent;
};

}  // namespace game
