#include "game/ui/ResultWindow.h"

#include "core/managers/ChestsManager.h"
#include "core/managers/LocalizationManager.h"
#include "game/managers/ResultManager.h"
#include "game/ui/GameWindowServices.h"

namespace game {

using namespace windows;

void ResultWindow::Init() {
  ResultManager* results = Registry().GetManager<ResultManager>();
  auto* localization = Registry().GetManager<core::LocalizationManager>();
  localization->SetParameter("result_reward_multiplier", std::to_string(GetExtraCount() + 1));
  localization->SetParameter("result_place", std::to_string(results->GetGodPlace() + 1));
  OnClick("RewardedButton", [this] { OnRewardedButtonClick(); });
  OnClick("NextLevelButton", [this] { OnNextLevelButtonClick(); });
  OnClick("ContinueButton", [this] { OnNextLevelButtonClick(); });
  SetPartActive("Win", false);
  SetPartActive("Lose", false);
  // The "Win", "WinVoice" and "LoseVoice" UI sounds play here once the sound manager is registered.
  SetPartActive(results->GodWin() ? "Win" : "Lose", true);
}

void ResultWindow::Destroy() {
  // Unsubscribes from RewardedManager's events once the services register it.
}

std::shared_ptr<core::ChestStaticData> ResultWindow::GetReward() const {
  return Registry().GetManager<ResultManager>()->GetGodReward();
}

int ResultWindow::GetExtraCount() const { return Params().ExtraRatingRewardCount; }

void ResultWindow::OnRewardedButtonClick() {
  // RewardedManager.ShowRewarded("result_window") comes with the services; its shown event
  // leads to OnRewardedShown.
}

void ResultWindow::OnRewardedShown() {
  auto reward = GetReward();
  auto* chests = Registry().GetManager<core::ChestsManager>();
  for (int i = 0; i < GetExtraCount() && reward; ++i) chests->AddChestToUser(reward.get(), God());
  DynamicData().Temp.Result.SetExtraRewarded(true);
  SetPartActive("RewardedPanel", false);
  SetPartActive("ContinuePanel", true);
}

void ResultWindow::OnRewardedFailed() {}

void ResultWindow::OnNextLevelButtonClick() {
  // SampleSceneManager.RestartScene() goes here once the match director is registered.
  Close();
}

}  // namespace game
