/*
 * Checks how clips get from files on disk into memory: by resource path at once, by request over a
 * frame, and by name from a bundle folder. Each test gets its own temporary folder of generated
 * WAV files, which the fixture makes the root of the static resource lookup before the test body
 * runs. Loaded clips are shared for as long as someone holds them, so the tests compare pointers
 * and count file reads to tell a shared clip from a fresh one. Failures show up as empty results
 * plus captured log lines, and asynchronous requests need a world tick before they are done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioLoader.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/TempDir.h"
#include "engine/scene/Resources.h"
#include "support/AudioFiles.h"
#include "support/LogCapture.h"

namespace {

using engine::AudioDataLoadState;
using engine::AudioResources;
using testsupport::LogCapture;

// An assets root of its own with a few clips, one of them damaged.
class AudioLoadingTest : public ::testing::Test {
 protected:
  AudioLoadingTest() {
    testsupport::WriteWav(dir.path(), "Sounds/Short", 0.25f);
    testsupport::WriteWav(dir.path(), "Sounds/Long", 1.5f);
    // The length is passed because the text holds zero bytes, which would otherwise end the string
    // early. The fmt chunk claims 0x40 = 64 bytes, but the file stops at byte 20, right after that
    // claim.
    testsupport::WriteFile(dir.path(), "Sounds/Broken.wav", std::string("RIFF\x20\0\0\0WAVEfmt \x40\0\0\0", 20));
    testsupport::WriteWav(dir.path(), "Bundles/Voices/Hello", 0.5f);
    testsupport::WriteWav(dir.path(), "Bundles/Voices/Bye", 0.75f);
    testsupport::WriteFile(dir.path(), "Bundles/Voices/readme.txt", "not a clip");
    engine::Resources::SetRoot(dir.path());
  }
  // The root is static and outlives the fixture, so it is replaced here. Members are destroyed
  // after this body, so the folder still exists at this point.
  ~AudioLoadingTest() override { engine::Resources::SetRoot(""); }

  // Declared before the world so that it is destroyed after it: objects in the world go first,
  // their files last.
  testutil::TempDir dir;
  engine::World world;
};

TEST_F(AudioLoadingTest, ResourcesLoadClipsByPathAndShareThemWhileHeld) {
  auto clip = AudioResources::Load("Sounds/Short");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Short");
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);

  // The counter is static and other tests add to it, so only the difference from this value means
  // anything.
  const long reads = engine::AudioLoader::FileReads();
  EXPECT_EQ(AudioResources::Load("Sounds/Short"), clip);
  EXPECT_EQ(engine::AudioLoader::FileReads(), reads);
  clip.reset();
  EXPECT_TRUE(AudioResources::Load("Sounds/Short"));  // released: read again
  EXPECT_EQ(engine::AudioLoader::FileReads(), reads + 1);
}

TEST_F(AudioLoadingTest, MissingClipsAreSilentAndDamagedOnesNameTheirFile) {
  LogCapture log;
  EXPECT_FALSE(AudioResources::Load("Sounds/Nothing"));
  // This path leads back to a clip that does exist, so an empty result shows that the path itself
  // was refused.
  EXPECT_FALSE(AudioResources::Load("Sounds/../Sounds/Short"));  // never leaves its folder
  EXPECT_FALSE(AudioResources::Load(""));
  EXPECT_TRUE(log.lines.empty());

  EXPECT_FALSE(AudioResources::Load("Sounds/Broken"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], engine::Resources::FullPath("Sounds/Broken", "wav") + ": chunk runs past the end of the file");
}

TEST_F(AudioLoadingTest, AsynchronousLoadsAreDoneOnTheNextFrame) {
  auto found = AudioResources::LoadAsync("Sounds/Long");
  auto missing = AudioResources::LoadAsync("Sounds/Nothing");
  // Capturing starts before the damaged clip is requested, so a line written too early, by the
  // request itself, would be caught below.
  LogCapture log;
  auto broken = AudioResources::LoadAsync("Sounds/Broken");
  EXPECT_FALSE(found->isDone());
  EXPECT_FALSE(found->asset());
  EXPECT_FALSE(missing->isDone());

  world.Tick(0.02f);
  ASSERT_TRUE(found->isDone());
  ASSERT_TRUE(found->asset());
  EXPECT_FLOAT_EQ(found->asset()->length(), 1.5f);
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->asset());
  // The order of these checks matters. The tick has passed and the other two requests were
  // queried, yet nothing is logged; the line is there once the damaged request itself has been
  // asked.
  EXPECT_TRUE(log.lines.empty());  // the damaged file is reported when its load completes
  EXPECT_TRUE(broken->isDone());
  EXPECT_FALSE(broken->asset());
  EXPECT_EQ(log.lines.size(), 1u);

  // A clip already in memory still arrives a frame later, and is the same clip.
  auto again = AudioResources::LoadAsync("Sounds/Long");
  EXPECT_FALSE(again->isDone());
  world.Tick(0.02f);
  ASSERT_TRUE(again->isDone());
  EXPECT_EQ(again->asset(), found->asset());
}

TEST_F(AudioLoadingTest, BundlesAreFoldersOfNamedClips) {
  LogCapture log;
  EXPECT_FALSE(engine::AudioBundle::LoadFromFile("Bundles/Nope"));
  EXPECT_TRUE(log.Contains("AudioBundle: no bundle folder at"));

  auto bundle = engine::AudioBundle::LoadFromFile("Bundles/Voices");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "Voices");
  // Names come back sorted and without their extension: Hello was written before Bye but is listed
  // after it, and the text file is left out.
  EXPECT_EQ(bundle->GetAllClipNames(), (std::vector<std::string>{"Bye", "Hello"}));
  EXPECT_TRUE(bundle->Contains("Hello"));
  EXPECT_FALSE(bundle->Contains("readme"));
  // From Bundles/Voices this leads to a real clip in the assets root, so both calls must refuse it
  // for leaving the bundle and not because the file is absent.
  EXPECT_FALSE(bundle->Contains("../../Sounds/Short"));
  EXPECT_FALSE(bundle->LoadClip("../../Sounds/Short"));

  auto hello = bundle->LoadClip("Hello");
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->name(), "Hello");
  auto request = bundle->LoadClipAsync("Bye");
  world.Tick(0.02f);
  ASSERT_TRUE(request->isDone());
  ASSERT_TRUE(request->asset());
  EXPECT_FLOAT_EQ(request->asset()->length(), 0.75f);

  auto absolute = engine::AudioBundle::LoadFromFile(dir.File("Bundles/Voices"));
  ASSERT_TRUE(absolute);
  // Sharing goes by file and not by bundle: a second bundle, opened through a full path, hands out
  // the clip that the test still holds from the first.
  EXPECT_EQ(absolute->LoadClip("Hello"), hello);
}

TEST_F(AudioLoadingTest, ClipDataCanBeDroppedAndReadAgain) {
  auto clip = AudioResources::Load("Sounds/Short");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->UnloadAudioData());
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);  // the header is kept
  EXPECT_TRUE(clip->data().empty());

  // Playing needs the data: it is read again on the spot.
  auto* source = engine::GameObject::Create("Source")->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);

  // A file that went bad meanwhile leaves the clip failed, with its line.
  clip->UnloadAudioData();
  testsupport::WriteFile(dir.path(), "Sounds/Short.wav", "garbage");
  LogCapture log;
  EXPECT_FALSE(clip->LoadAudioData());
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
  EXPECT_EQ(log.lines.size(), 1u);

  // A clip made in memory has nothing to drop.
  auto made = testsupport::SineClip("Made", 0.1f);
  EXPECT_FALSE(made->UnloadAudioData());
  EXPECT_EQ(made->loadState(), AudioDataLoadState::Loaded);
}

}  // namespace
