/*
 * Runs the end-of-match screen, from the win or loss view to the restart of the scene. Init
 * publishes the text parameters, wires the buttons, plays the jingle and offers the replay only if
 * frames were recorded. The rewarded button leads through an ad offer to OnRewardedShown, which
 * grants the extra rewards and swaps the panels. Saving a replay is a separate path that ends in a
 * short confirmation.
 */
#include "game/ui/ResultWindow.h"

#include "core/managers/ChestsManager.h"
#include "core/managers/GifManager.h"
#include "game/replay/MatchReplay.h"
#include "core/managers/LocalizationManager.h"
#include "core/sound/SoundManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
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
  // The reward itself counts as one, so an extra count of 2 is announced as 3. The place counts
  // from 0 and is likewise raised by one for display.
  localization->SetParameter("result_reward_multiplier", std::to_string(GetExtraCount() + 1));
  localization->SetParameter("result_place", std::to_string(results->GetGodPlace() + 1));
  PublishLevelNumber();
  AddClick("RewardedButton", [this] { OnRewardedButtonClick(); });
  // Both buttons leave the same way: one belongs to the screen as first shown, the other to the
  // panel that replaces the offer.
  AddClick("NextLevelButton", [this] { OnNextLevelButtonClick(); });
  AddClick("ContinueButton", [this] { OnNextLevelButtonClick(); });
  // Both banners go off first, so whatever state the template starts in, just one is on
  // afterwards.
  SetPartActive("Win", false);
  SetPartActive("Lose", false);
  PlayResultSounds(results->GodWin());
  SetPartActive(results->GodWin() ? "Win" : "Lose", true);
  SetPartActive("LevelWon", results->GodWin(), false);
  SetPartActive("LevelLost", !results->GodWin(), false);
  InitSaveReplay();
}

void ResultWindow::PlayResultSounds(bool won) {
  core::SoundManager* sounds = core::SoundManager::Find();
  if (!sounds) return;
  // The music steps back while the jingle plays.
  if (won) {
    sounds->DuckMusicUnder(sounds->PlaySoundUI(WIN_SOUND));
    sounds->DuckMusicUnder(sounds->PlaySoundUI(WIN_VOICE_SOUND));
  } else {
    sounds->DuckMusicUnder(sounds->PlaySoundUI(LOSE_VOICE_SOUND));
  }
}

// The arena's replay recorder is placed by design data, outside the registry; without one, or
// before it has caught a frame (headless), there is nothing to save.
core::GifManager* ResultWindow::Replay() const {
  // Looked up on each call instead of being stored, so callers check for null every time.
  engine::GameObject* holder = core::SceneObjectUtils::FindByRootPath("GifManager");
  return holder ? holder->GetComponent<core::GifManager>() : nullptr;
}

void ResultWindow::InitSaveReplay() {
  core::GifManager* gif = Replay();
  // The click handler is added under the same condition that shows the button, so a visible button
  // has a recorder with at least one frame behind it.
  const bool available = gif && !gif->LastGifFrames().empty();
  SetPartActive("SaveReplayButton", available, false);
  if (available) AddClick("SaveReplayButton", [this] { OnSaveReplayButtonClick(); }, false);
}

// The recording already ended with the player's match; each kind of replay saves from here.
void ResultWindow::OnSaveReplayButtonClick() {
  // Hidden before the save starts, so a second press cannot begin another one.
  SetPartActive("SaveReplayButton", false, false);
  SaveReplayGif();
}

void ResultWindow::SaveReplayGif() {
  core::GifManager* gif = Replay();
  if (!gif) return;
  // Subscribed before the save is started, so the event is caught even if it is raised during that
  // call. One-shot, as each save subscribes anew.
  gif->OnGifSavedAndShared.SubscribeOnce(this, [this, gif] { OnReplaySaved(gif->LastSavedGifName()); });
  gif->SaveAndShareGif();
  MatchReplay::SaveBesideGifs();  // the whole match, to be played again, beside its GIF
}

void ResultWindow::OnReplaySaved(const std::string& path) {
  engine::Log::Info("ResultWindow: replay saved to " + path);
  // The label is optional: without it the log line above is the only confirmation.
  auto* text = OptionalPartComponent<engine::ui::Text>("ReplaySaved");
  if (!text) return;
  text->set_text(Registry().GetManager<core::LocalizationManager>()->GetTranslation("Result.ReplaySaved"));
  SetPartActive("ReplaySaved", true, false);
  StartRoutine(HideReplaySaved());
}

engine::Routine ResultWindow::HideReplaySaved() {
  // Real time, so a slowed or stopped game clock does not hold the message on screen.
  co_await engine::RealSeconds{REPLAY_SAVED_SECONDS};
  SetPartActive("ReplaySaved", false, false);
}

std::shared_ptr<core::ChestStaticData> ResultWindow::GetReward() const {
  return Registry().GetManager<ResultManager>()->GetGodReward();
}

int ResultWindow::GetExtraCount() const { return Params().ExtraRatingRewardCount; }

void ResultWindow::OnRewardedButtonClick() {
  Registry().GetManager<RewardedManager>()->Offer(REWARDED_PLACEMENT, this, [this] { OnRewardedShown(); });
}

void ResultWindow::OnRewardedShown() {
  ResultManager* results = Registry().GetManager<ResultManager>();
  // Grants only the extras, not the base reward: a count of 2 grants twice here. The reward is
  // fetched again before each grant, and the loop stops as soon as there is none.
  for (int i = 0; i < GetExtraCount() && GetReward(); ++i) results->GrantGodReward();
  RewardedManager::PlayRewardSound();
  // Set after the grants, because table rows listening for this flag recompute their amount from
  // the result data and should find the grants already made.
  DynamicData().Temp.Result.SetExtraRewarded(true);
  SetPartActive("RewardedPanel", false);
  SetPartActive("ContinuePanel", true);
}

void ResultWindow::OnNextLevelButtonClick() {
  Registry().GetManager<SampleSceneManager>()->RestartScene();
  Close();
}

}  // namespace game
