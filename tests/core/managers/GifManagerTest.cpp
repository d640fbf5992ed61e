#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/managers/GifManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"

namespace gifmanagertest {

// A GIF manager in a world without a window: frames come from a plain picture.
class GifManagerTest : public ::testing::Test {
 protected:
  static constexpr float DT = 1.f / 60.f;

  GifManagerTest() {
    engine::DataDir::SetOverride(dir.path());
    gif = engine::GameObject::Create("GifManager")->AddComponent<core::GifManager>();
    gif->GifWidth = 32;
    gif->GifHeight = 24;
    gif->OnGifSavedAndShared.Subscribe([this] { journal.push_back("shared " + gif->LastSavedGifName()); });
    Frames(1);  // the recorder comes with the manager's first frame
    gif->Recorder()->SetFrameSource([](engine::Image& image) {
      image = engine::Image(64, 48, engine::Color(0.2f, 0.6f, 0.3f, 1));
      return true;
    });
  }
  ~GifManagerTest() override { engine::DataDir::SetOverride(""); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(DT);
  }

  // Declared before the world so that it is destroyed after it: the folder outlives the manager
  // that writes there.
  testutil::TempDir dir;
  engine::World world;
  core::GifManager* gif = nullptr;
  std::vector<std::string> journal;
};

TEST_F(GifManagerTest, SavedReplayIsSharedATenthOfASecondLaterFromTheDataDir) {
  gif->StartGif();
  Frames(60);
  EXPECT_EQ(gif->LastGifFrames().size(), 12u);
  EXPECT_EQ(gif->LastGifFrames().front()->width(), 32);
  gif->SaveAndShareGif();
  // The encoder runs on its own thread: on a busy machine it needs real time, not just frames.
  for (int i = 0; i < 600 && gif->LastSavedGifName().empty(); ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(gif->LastSavedGifName().empty());
  EXPECT_TRUE(journal.empty());  // not yet: the share waits 0.1 s of game time

  Frames(7);
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0], "shared " + gif->LastSavedGifName());
  const std::filesystem::path saved(gif->LastSavedGifName());
  EXPECT_EQ(saved.parent_path(), std::filesystem::path(dir.File("gifs")));
  EXPECT_GT(std::filesystem::file_size(saved), 0u);
}

// A link planted at the data dir's gifs folder would send replays anywhere: nothing is saved.
TEST_F(GifManagerTest, ALinkedGifsFolderIsRefused) {
  testutil::TempDir elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.path(), dir.File("gifs"));
  gif->StartGif();
  Frames(60);
  gif->SaveAndShareGif();
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(gif->LastSavedGifName().empty());
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

TEST_F(GifManagerTest, StoppedRecordingKeepsTheBufferForASave) {
  gif->StartGif();
  Frames(30);
  gif->StopGif();
  const size_t kept = gif->LastGifFrames().size();
  Frames(30);
  EXPECT_EQ(gif->LastGifFrames().size(), kept);
}

}  // namespace gifmanagertest
