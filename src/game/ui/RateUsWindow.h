#pragma once
#include <array>
#include <functional>
#include <string>

#include "core/ui/BaseWindow.h"
#include "engine/object/Event.h"

namespace game {

// The rate-us prompt: five star toggles, a rate button shown once a star is chosen, a close
// button. The answer goes into the player's rate-us moment and the publisher's report; five stars
// also open the store page.
class RateUsWindow : public core::BaseWindow {
 public:
  static constexpr int STARS = 5;

  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("RateUsWindow")); }
  void Init() override;
  // Lights stars 1..index without calling their handlers, then takes index as the rating.
  void UpdateStars(int index);
  void OnStar1Clicked(bool) { UpdateStars(1); }
  void OnStar2Clicked(bool) { UpdateStars(2); }
  void OnStar3Clicked(bool) { UpdateStars(3); }
  void OnStar4Clicked(bool) { UpdateStars(4); }
  void OnStar5Clicked(bool) { UpdateStars(5); }
  void OnRateUsButtonClick();
  void OnCloseButtonClick();

  int CurrentRating() const { return _currentRating; }

  // One per star, star 1 first.
  std::array<std::function<void(bool)>, STARS> Listeners;

 private:
  void Report(int rating);

  int _currentRating = 0;
  std::array<engine::EventToken, STARS> _listenerTokens{};
};

}  // namespace game
