/*
 * Handles the rating prompt's stars and its two ways out. A star handler relights the row and
 * stores the rating; the rate button then warns if none was chosen, or else reports it, records it
 * and restarts the scene. Closing reports a rating of 0 and records that none was given. On both
 * ways out the report comes before the policy call.
 */
#include "game/ui/RateUsWindow.h"

#include "core/analytics/VelmoIntegrationManager.h"
#include "core/managers/RateUsManager.h"
#include "engine/ui/Toggle.h"
#include "game/data/RateUsPolicy.h"
#include "game/managers/SampleSceneManager.h"
#include "game/ui/GameWindowServices.h"

namespace game {

using namespace windows;

void RateUsWindow::Init() {
  AddClick("RateUsButton", [this] { OnRateUsButtonClick(); });
  AddClick("CustomCloseButton", [this] { OnCloseButtonClick(); });
  // Filled before UpdateStars runs, because that subscribes these handlers slot by slot.
  Listeners = {[this](bool on) { OnStar1Clicked(on); }, [this](bool on) { OnStar2Clicked(on); },
               [this](bool on) { OnStar3Clicked(on); }, [this](bool on) { OnStar4Clicked(on); },
               [this](bool on) { OnStar5Clicked(on); }};
  UpdateStars(0);
}

void RateUsWindow::UpdateStars(int index) {
  for (int i = 1; i <= STARS; ++i) {
    auto* toggle = PartComponent<engine::ui::Toggle>("Star" + std::to_string(i));
    if (!toggle) continue;
    // Off and on again around the switch, so lighting the stars calls no handler.
    const size_t slot = static_cast<size_t>(i - 1);
    if (_listenerTokens[slot]) toggle->onValueChanged.Unsubscribe(_listenerTokens[slot]);
    // For index 3, stars 1 to 3 go on and 4 and 5 off. The tapped star is set too, so tapping a
    // lit one does not leave it dark.
    toggle->SetIsOn(i <= index);
    _listenerTokens[slot] = toggle->onValueChanged.Subscribe(this, Listeners[slot]);
  }
  _currentRating = index;
  // The initial call with 0 leaves the button's container as it is.
  if (index > 0) SetPartActive("RateUsButtonContainerAnimation", true);
}

void RateUsWindow::OnRateUsButtonClick() {
  if (_currentRating == 0) {
    SetPartActive("Warning", true);
    return;
  }
  Report(_currentRating);
  RateUsPolicy::Rated(God());
  SampleSceneManager* scene = Registry().GetManager<SampleSceneManager>();
  if (_currentRating == STARS) {
    scene->RestartSceneForce();
    Registry().GetManager<core::RateUsManager>()->Show();
  } else {
    scene->RestartScene();
  }
  Close();
}

void RateUsWindow::OnCloseButtonClick() {
  Report(0);
  RateUsPolicy::ClosedWithoutRating(God());
  Registry().GetManager<SampleSceneManager>()->RestartScene();
  Close();
}

void RateUsWindow::Report(int rating) {
  // The reason is read before the answer changes the player's rate-us moment.
  if (Registry().HasManager<core::VelmoIntegrationManager>())
    Registry().GetManager<core::VelmoIntegrationManager>()->RateUsResult(RateUsPolicy::ShowReason(God()), rating);
}

}  // namespace game
