#include "game/ui/ResultWindow.h"

#include "core/managers/ChestsManager.h"
#include "core/managers/GifManager.h"
#include "game/replay/MatchReplay.h"
#include "core/managers/LocalizationManager.h"
#include "core/sound/SoundManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "game/managers/ResultManager.h"
#include "game/managers/RewardedManager.h"
#include "game/managers/SampleSceneManager.h"
#include "game/ui/GameWindowServices.h"

namespace game {

using namespace windows;

void ResultWindow::Init() {
  ResultManager* results = Registry().GetManager<ResultManager>();
  auto* localization = Registry().GetManager<core::LocalizationManager>();
  localization->SetParameter("result_reward_multiplier", std::to_string(GetExtraCount() + 1));
  localization->SetParameter("result_place", std::to_string(results->GetGodPlace() + 1));
  AddClick("RewardedButton", [this] { OnRewardedButtonClick(); });
  AddClick("NextLevelButton", [this] { OnNextLevelButtonClick(); });
  AddClick("ContinueButton", [this] { OnNextLevelButtonClick(); });
  SetPartActive("Win", false);
  SetPartActive("Lose", false);
  PlayResultSounds(results->GodWin());
  SetPartActive(results->GodWin() ? "Win" : "Lose", true);
  InitSaveReplay();
}

void ResultWindow::PlayResultSounds(bool won) {
  core::SoundManager* sounds = core::SoundManager::Find();
  if (!sounds) return;
  if (won) {
    sounds->PlaySoundUI(WIN_SOUND);
    sounds->PlaySoundUI(WIN_VOICE_SOUND);
  } else {
    sounds->PlaySoundUI(LOSE_VOICE_SOUND);
  }
}

// The arena's replay recorder is placed by design data, outside the registry; without one, or
// before it has caught a frame (headless), there is nothing to save.
core::GifManager* ResultWindow::Replay() const {
  engine::GameObject* holder = core::SceneObjectUtils::FindByRootPath("GifManager");
  return holder ? holder->GetComponent<core::GifManager>() : nullptr;
}

void ResultWindow::InitSaveReplay() {
  core::GifManager* gif = Replay();
  const bool available = gif && !gif->LastGifFrames().empty();
  SetPartActive("SaveReplayButton", available, false);
  if (available) AddClick("SaveReplayButton", [this] { OnSaveReplayButtonClick(); }, false);
}

void ResultWindow::OnSaveReplayButtonClick() {
  core::GifManager* gif = Replay();
  if (!gif) return;
  SetPartActive("SaveReplayButton", false, false);
  gif->StopGif();  // the replay ends where the match did
  gif->OnGifSavedAndShared.SubscribeOnce(this, [this, gif] { OnReplaySaved(gif->LastSavedGifName()); });
  gif->SaveAndShareGif();
  MatchReplay::SaveBesideGifs();  // the whole match, to be played again, beside its GIF
}

void ResultWindow::OnReplaySaved(const std::string& path) {
  auto* text = OptionalPartComponent<engine::ui::Text>("ReplaySaved");
  if (!text) return;
  text->set_text(Registry().GetManager<core::LocalizationManager>()->GetTranslation("Result.ReplaySaved") + " " + path);
  SetPartActive("ReplaySaved", true, false);
}

void ResultWindow::Destroy() { DropRewardedHandlers(); }

void ResultWindow::DropRewardedHandlers() {
  RewardedManager* rewarded = Registry().GetManager<RewardedManager>();
  if (_rewardedShown) rewarded->OnRewardedShown.Unsubscribe(_rewardedShown);
  if (_rewardedFailed) rewarded->OnRewardedFailed.Unsubscribe(_rewardedFailed);
  _rewardedShown = _rewardedFailed = 0;
}

std::shared_ptr<core::ChestStaticData> ResultWindow::GetReward() const {
  return Registry().GetManager<ResultManager>()->GetGodReward();
}

int ResultWindow::GetExtraCount() const { return Params().ExtraRatingRewardCount; }

void ResultWindow::OnRewardedButtonClick() {
  RewardedManager* rewarded = Registry().GetManager<RewardedManager>();
  DropRewardedHandlers();
  _rewardedFailed = rewarded->OnRewardedFailed.Subscribe(this, [this] { OnRewardedFailed(); });
  _rewardedShown = rewarded->OnRewardedShown.Subscribe(this, [this] { OnRewardedShown(); });
  rewarded->ShowRewarded(REWARDED_PLACEMENT);
}

void ResultWindow::OnRewardedShown() {
  auto reward = GetReward();
  auto* chests = Registry().GetManager<core::ChestsManager>();
  for (int i = 0; i < GetExtraCount() && reward; ++i) chests->AddChestToUser(reward.get(), God());
  DynamicData().Temp.Result.SetExtraRewarded(true);
  SetPartActive("RewardedPanel", false);
  SetPartActive("ContinuePanel", true);
}

void ResultWindow::OnRewardedFailed() { DropRewardedHandlers(); }

void ResultWindow::OnNextLevelButtonClick() {
  Registry().GetManager<SampleSceneManager>()->RestartScene();
  Close();
}

}  // namespace game
