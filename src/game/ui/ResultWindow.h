#pragma once
#include <memory>
#include <string>

#include "core/ui/BaseWindow.h"
#include "engine/object/Event.h"
#include "engine/time/Routine.h"

namespace core {
class ChestStaticData;
class GifManager;
}

namespace game {

// The end of a match: win or loss banner, the finishing table, and the offer to take the
// player's reward again ExtraRatingRewardCount times for an advertisement.
class ResultWindow : public core::BaseWindow {
 public:
  static constexpr const char* REWARDED_PLACEMENT = "result_window";
  static constexpr const char* WIN_SOUND = "Win";
  static constexpr const char* WIN_VOICE_SOUND = "WinVoice";
  static constexpr const char* LOSE_VOICE_SOUND = "LoseVoice";
  static constexpr double REPLAY_SAVED_SECONDS = 2.5;  // real seconds the confirmation stays

  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("ResultWindow")); }

  bool GetNeedUpdateShield() const override { return false; }
  void Init() override;

  std::shared_ptr<core::ChestStaticData> GetReward() const;
  int GetExtraCount() const;

  void OnRewardedButtonClick();
  void OnRewardedShown();
  void OnNextLevelButtonClick();
  // Saves the last seconds of the player's match as a GIF under the data dir (the path goes to
  // the log) and confirms it for a moment.
  void OnSaveReplayButtonClick();

 private:
  void InitSaveReplay();
  // "Win" then "WinVoice" for a win, "LoseVoice" otherwise; interface sounds.
  static void PlayResultSounds(bool won);
  core::GifManager* Replay() const;
  void SaveReplayGif();
  void OnReplaySaved(const std::string& path);
  engine::Routine HideReplaySaved();
};

}  // namespace game
