#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/managers/GifManager.h"
#include "core/ui/BlockWindow.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ResultWindow.h"
#include "support/LogCapture.h"
#include "support/WindowFixture.h"

namespace savereplaytest {

using engine::GameObject;
using game::ResultWindow;

// The arena's replay recorder, fed a plain picture instead of a window's frames.
class SaveReplayTest : public testsupport::WindowFixture {
 protected:
  // The temporary directory is a member, so it exists before this body runs and is removed only
  // after the destructor has replaced the override.
  SaveReplayTest() { engine::DataDir::SetOverride(dir.path()); }
  ~SaveReplayTest() override { engine::DataDir::SetOverride(""); }

  core::GifManager* PlaceRecorder() {
    auto* gif = GameObject::Create("GifManager")->AddComponent<core::GifManager>();
    gif->GifWidth = 48;
    gif->GifHeight = 64;
    Frames(1);
    // The picture is 72 by 128 while the replay is 48 by 64, so source and output differ in both
    // size and proportions.
    gif->Recorder()->SetFrameSource([](engine::Image& image) {
      image = engine::Image(72, 128, engine::Color(0.9f, 0.4f, 0.1f, 1));
      return true;
    });
    gif->StartGif();
    Seconds(1);
    return gif;
  }
  GameObject* OpenResult() {
    GameObject* w = Ui().OpenWindow<ResultWindow>();
    Seconds(0.3f);
    return w;
  }

  testutil::TempDir dir;
};

TEST_F(SaveReplayTest, TheResultWindowSavesTheReplayUnderTheDataDirConfirmsForAMomentAndLogsWhere) {
  core::GifManager* gif = PlaceRecorder();
  gif->StopGif();  // as the end of the player's match does
  GameObject* w = OpenResult();
  ASSERT_TRUE(Shown(w, "SaveReplayButton"));
  testsupport::LogCapture log;
  ClickOn(w, "SaveReplayButton");
  // The GIF is encoded on a worker thread: wait for it in real time, not in frames.
  for (int i = 0; i < 2000 && !Shown(w, "ReplaySaved"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Frames(1);
  }

  ASSERT_TRUE(Shown(w, "ReplaySaved"));
  EXPECT_FALSE(Shown(w, "SaveReplayButton"));
  const std::string saved = gif->LastSavedGifName();
  EXPECT_EQ(std::filesystem::path(saved).parent_path(), std::filesystem::path(dir.File("gifs")));
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(Part(w, "ReplaySaved")->GetComponent<engine::ui::Text>()->text(), "Replay saved");
  EXPECT_TRUE(log.Contains("replay saved to " + saved));
  EXPECT_FALSE(Ui().HasWindow<core::BlockWindow>());  // the waiting window went with the save
  Seconds(float(ResultWindow::REPLAY_SAVED_SECONDS) + 0.2f);
  EXPECT_FALSE(Shown(w, "ReplaySaved"));
}

TEST_F(SaveReplayTest, WithoutARecordedFrameThereIsNothingToSave) {
  GameObject* w = OpenResult();  // no recorder in this arena
  EXPECT_FALSE(Shown(w, "SaveReplayButton"));
}

}  // namespace savereplaytest
