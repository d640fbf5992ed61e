/*
 * Drives the GIF recorder with a fake screen whose colour encodes a frame counter, so a test can
 * tell exactly which frames were kept. Ticking the world advances the counter and lets the
 * recorder capture into a bounded buffer. Save hands the kept frames to a worker, and its result
 * comes back through OnFileSaved during a later tick. Saved files are read back with giflib, and
 * the encoder is also called directly for input it must refuse.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"
#include "engine/sdk/GifEncoder.h"
#include "engine/sdk/GifRecorder.h"
#include "support/LogCapture.h"

namespace giftest {

using engine::Image;
using engine::sdk::GifRecorder;

// A 72×128 "screen" whose colour tells which frame it was (red and green count frames drawn).
class GifRecorderTest : public ::testing::Test {
 protected:
  static constexpr float DT = 1.f / 60.f;

  GifRecorderTest() {
    recorder = engine::GameObject::Create("Gif")->AddComponent<GifRecorder>();
    recorder->SetFrameSource([this](Image& image) {
      image = Image(72, 128, engine::Color(float(drawn % 256) / 255.f, float(drawn / 256) / 255.f, 1.f, 1.f));
      return true;
    });
    GifRecorder::Settings settings;
    // With automatic aspect off, both sizes below are taken as given, although 40×30 does not have
    // the shape of the 72×128 source.
    settings.AutoAspect = false;
    settings.Width = 40;
    settings.Height = 30;
    recorder->Setup(settings);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the tick, so a capture made during that tick already carries the new
      // number.
      ++drawn;
      world.Tick(DT);
    }
  }
  // Frames until the save's completion has reached the main thread.
  void RunUntilSaved() {
    // The limit turns a save that never reports into a failed check on saved instead of an endless
    // loop.
    for (int i = 0; i < 1000 && saved.empty(); ++i) Frames(1);
  }
  // Inverse of the colouring in the frame source: red is the low byte and green the high one.
  // Frame 600 is drawn as red 88, green 2 and reads back as 88 + 512. Adding 0.5 rounds away float
  // error, and since the picture is one flat colour, scaling it does not alter the number.
  static int FrameNumber(const Image& frame) {
    const engine::Color c = frame.GetPixel(0, 0);
    return int(c.r * 255.f + 0.5f) + 256 * int(c.g * 255.f + 0.5f);
  }
  void ListenForSaves() {
    recorder->OnFileSaved.Subscribe([this](int id, const std::string& path) { saved.push_back({id, path}); });
  }

  struct Saved {
    int id;
    std::string path;
  };
  engine::World world;
  GifRecorder* recorder = nullptr;
  int drawn = 0;
  std::vector<Saved> saved;
  testutil::TempDir dir;
};

TEST_F(GifRecorderTest, KeepsTwelveFramesASecondForTheLastFiveSeconds) {
  // Twelve frames a second for five seconds.
  EXPECT_EQ(recorder->Capacity(), 60u);
  recorder->Record();
  Frames(60);  // one second at 60 fps
  EXPECT_EQ(recorder->GetFrames().size(), 12u);

  // Ten seconds in all would give about 120 captures, so the older half must have been dropped.
  Frames(60 * 9);
  const GifRecorder::Frames frames = recorder->GetFrames();
  ASSERT_EQ(frames.size(), 60u);
  // The newest frame is from the last capture, the oldest about five seconds before it.
  const int newest = FrameNumber(*frames.back());
  const int oldest = FrameNumber(*frames.front());
  // A capture comes every fifth frame, so the newest one can lag behind the counter by a few
  // frames.
  EXPECT_NEAR(newest, drawn, 5);
  // Sixty captures have 59 gaps of 5 frames, 295 in all; the tolerance absorbs a capture that
  // slips by a frame through rounding.
  EXPECT_NEAR(newest - oldest, 59 * 5, 2);  // 60 captures, one every fifth frame
  EXPECT_EQ(frames.back()->width(), 40);
  EXPECT_EQ(frames.back()->height(), 30);
}

TEST_F(GifRecorderTest, PausedRecorderKeepsItsBufferAndTakesNothingNew) {
  recorder->Record();
  Frames(30);
  recorder->Pause();
  const size_t kept = recorder->GetFrames().size();
  Frames(60);
  EXPECT_EQ(recorder->GetFrames().size(), kept);
  EXPECT_GT(kept, 0u);
}

TEST_F(GifRecorderTest, SavingWritesALoopingGifOffTheMainThreadAndReportsOnIt) {
  ListenForSaves();
  recorder->Record();
  Frames(120);
  // Taken before Save because recording continues: the file must hold the frames of that moment,
  // not ones captured while the worker runs.
  const size_t frameCount = recorder->GetFrames().size();
  const std::string path = dir.File("replay.gif");
  const int id = recorder->Save(path);
  EXPECT_TRUE(saved.empty());  // never inside the call
  Frames(3);                   // recording goes on while the worker writes
  RunUntilSaved();

  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].id, id);
  EXPECT_EQ(saved[0].path, path);
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(size_t(gif->ImageCount), frameCount);
  EXPECT_EQ(gif->SWidth, 40);
  EXPECT_EQ(gif->SHeight, 30);
  bool loops = false;  // the loop block leads the first frame
  const SavedImage& first = gif->SavedImages[0];
  // The loop marker is an application extension attached to the first image. Its bytes are not a
  // terminated string, hence the comparison over exactly 11 bytes.
  for (int i = 0; i < first.ExtensionBlockCount; ++i)
    loops |= first.ExtensionBlocks[i].Function == APPLICATION_EXT_FUNC_CODE &&
             std::memcmp(first.ExtensionBlocks[i].Bytes, "NETSCAPE2.0", 11) == 0;
  GraphicsControlBlock gcb{};
  ASSERT_EQ(DGifSavedExtensionToGCB(gif, 0, &gcb), GIF_OK);
  // 100 / 12 is 8.33, and GIF stores whole hundredths, so 8.
  EXPECT_EQ(gcb.DelayTime, 8);  // 12 fps in hundredths of a second
  // Closing frees the images and their extension blocks, so loops and gcb have been filled in
  // beforehand.
  DGifCloseFile(gif, &error);
  EXPECT_TRUE(loops);
}

TEST_F(GifRecorderTest, AFileThatCannotBeWrittenIsReportedWithoutAPath) {
  testsupport::LogCapture log;
  ListenForSaves();
  recorder->Record();
  Frames(30);
  // The parent folders do not exist, so the file cannot be opened. The completion still arrives,
  // and the empty path is what marks the failure.
  recorder->Save(dir.File("missing/folder/replay.gif"));
  RunUntilSaved();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].path, "");
  EXPECT_TRUE(log.Contains("GifRecorder: cannot save"));
}

TEST(GifEncoderTest, RefusesNothingToWriteAndFramesOfDifferentSizes) {
  testutil::TempDir dir;
  std::string error;
  EXPECT_FALSE(engine::sdk::GifEncoder::Write({}, {}, dir.File("a.gif"), error));
  EXPECT_EQ(error, "no frames");
  // Only the widths differ, 4 against 5, which is enough for the encoder to refuse.
  GifRecorder::Frames mixed = {std::make_shared<Image>(4, 4), std::make_shared<Image>(5, 4)};
  EXPECT_FALSE(engine::sdk::GifEncoder::Write(mixed, {}, dir.File("b.gif"), error));
  EXPECT_EQ(error, "frames differ in size");
}

}  // namespace giftest
