/*
 * Checks the life of a single sound. Asked for by name or clip, it is refused, played at once if
 * its clip is at hand, or queued to load, and once finished or stopped it is swept from the live
 * list. Loads take turns in one slot and the sweep takes one sound per frame, so the tests step
 * frames and look at the handles in between. Callers share ownership of the handles, which
 * therefore outlive the sweep and report it through IsValid. Refusals and failed loads show up in
 * the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SoundManagerTestSupport.h"
#include "engine/audio/AudioBundle.h"
#include "engine/audio/AudioListener.h"
#include "support/LogCapture.h"

namespace soundtest {
namespace {

using ::testing::Contains;
using testsupport::LogCapture;

class SoundManagerTest : public SoundManagerFixture {};

TEST_P(SoundManagerTest, TheTenthLiveSoundOfOneNameIsRefused) {
  Boot();
  manager->LoadSound("S0");
  for (const char* name : {"S0", "S1"}) {  // preloaded, and still loading from resources
    SCOPED_TRACE(name);
    LogCapture log;
    std::vector<std::shared_ptr<SMSound>> sounds;
    for (int i = 0; i < 10; ++i) sounds.push_back(manager->PlaySoundUI(name));
    // Indexes 0 to 8 are the nine allowed. The tenth call still returns a handle, which carries
    // the name but has no source.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(sounds[size_t(i)]->IsValid);
    EXPECT_FALSE(sounds[9]->IsValid);
    EXPECT_FALSE(sounds[9]->Source);
    EXPECT_EQ(sounds[9]->Name, name);
    EXPECT_EQ(log.lines, std::vector<std::string>{std::string("Too much duplicates for sound: ") + name});
    EXPECT_EQ(Live(), 9u);
    for (auto& s : sounds) s->Stop();
    // The sweep takes one sound per frame, so nine stopped sounds need nine frames; the second
    // name then starts from an empty list.
    Frames(9);
    EXPECT_EQ(Live(), 0u);
  }
}

TEST_P(SoundManagerTest, TheEighteenthLiveSoundIsRefusedByNameAndByClip) {
  Boot();
  // Each name is different, so the limit on duplicates cannot refuse one first. None is preloaded,
  // which shows that sounds still loading count as live.
  for (int i = 0; i < SoundManager::MAX_SOUNDS; ++i) EXPECT_TRUE(manager->PlaySound("S" + std::to_string(i))->IsValid);
  LogCapture log;
  auto byName = manager->PlaySound("S17");
  auto byClip = manager->PlaySoundUI(testsupport::SineClip("Made", 1.f));
  EXPECT_FALSE(byName->IsValid);
  EXPECT_FALSE(byClip->IsValid);
  EXPECT_EQ(byClip->Name, "Made");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Too much sounds", "Too much sounds"}));
  EXPECT_EQ(Live(), size_t(SoundManager::MAX_SOUNDS));

  // Operations on a refused handle touch only the handle.
  byName->SetVolume(0.3f).SetLooped(true).Set3D(true).AttachToObject(&manager->transform()).Stop();
  // With no source to pass them to, the handle still stores the values it is given, and each
  // setter returns the handle so that calls can be chained.
  EXPECT_FLOAT_EQ(byName->GetVolume(), 0.3f);
  EXPECT_TRUE(byName->IsAttachedToObject);
}

TEST_P(SoundManagerTest, EmptyNamesAndMissingClipsAreRefused) {
  Boot();
  LogCapture log;
  EXPECT_FALSE(manager->PlaySoundUI("")->IsValid);
  // The typed empty pointer selects the overload that takes a clip instead of a name.
  EXPECT_FALSE(manager->PlaySound(std::shared_ptr<engine::AudioClip>())->IsValid);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Sound null or empty", "Sound null or empty"}));
  EXPECT_EQ(Live(), 0u);
}

TEST_P(SoundManagerTest, FinishedSoundsAreSweptOnePerFrameInTheOrderTheyStarted) {
  Boot();
  manager->LoadSound("Short");
  std::vector<std::shared_ptr<SMSound>> sounds;
  for (int i = 0; i < 3; ++i) sounds.push_back(manager->PlaySoundUI("Short"));
  auto longer = manager->PlaySoundUI("S0");  // not preloaded: loads, then plays a second
  EXPECT_TRUE(Playing(*sounds[0]));

  // The cap of 100 frames keeps the loop from running forever should the sound never be swept.
  int frames = 0;
  while (sounds[0]->IsValid && frames < 100) Frames(), ++frames;
  EXPECT_NEAR(frames * kDt, 0.1f, kDt + 1e-4f);
  EXPECT_TRUE(sounds[1]->IsValid);
  EXPECT_FALSE(sounds[0]->Source);  // its object went at the end of that frame
  // All three ended together, but with one sweep per frame the second goes one frame after the
  // first and the third two frames after.
  Frames();
  EXPECT_FALSE(sounds[1]->IsValid);
  EXPECT_TRUE(sounds[2]->IsValid);
  Frames();
  EXPECT_FALSE(sounds[2]->IsValid);
  EXPECT_EQ(Live(), 1u);
  EXPECT_TRUE(Playing(*longer));
  EXPECT_EQ(manager->transform().childCount(), 1u);
}

TEST_P(SoundManagerTest, NamesNotPreloadedLoadOneAfterAnother) {
  Boot();
  auto first = manager->PlaySoundUI("S0");
  auto second = manager->PlaySoundUI("S1");
  // Both sounds wait for a clip, but only the one holding the single loading slot has
  // IsPossessedLoading set.
  EXPECT_TRUE(first->IsLoading && first->IsPossessedLoading);
  EXPECT_TRUE(second->IsLoading && !second->IsPossessedLoading);
  EXPECT_TRUE(manager->IsLoadingInProgress());
  EXPECT_FALSE(Playing(*first));

  // One frame completes the first load, starts its sound and passes the slot on; the second load
  // completes a frame later.
  Frames();
  EXPECT_TRUE(Playing(*first));
  EXPECT_FALSE(first->IsLoading);
  EXPECT_TRUE(second->IsPossessedLoading);
  EXPECT_FALSE(Playing(*second));
  Frames();
  EXPECT_TRUE(Playing(*second));
  EXPECT_FALSE(manager->IsLoadingInProgress());

  // The clip is not kept: the next play of the name loads again.
  EXPECT_FALSE(manager->FindPreloadedClip("S0"));
  EXPECT_TRUE(manager->PlaySoundUI("S0")->IsLoading);
}

TEST_P(SoundManagerTest, StoppingALoadingSoundCancelsItAndFreesTheSlot) {
  Boot();
  auto holder = manager->PlaySoundUI("S0");
  auto waiter = manager->PlaySoundUI("S1");
  auto later = manager->PlaySoundUI("S2");
  // Stopping a sound that only waits leaves the slot with its holder, so loading is still in
  // progress. Stopping the holder frees the slot at once, and the next frame gives it to the sound
  // still waiting.
  waiter->Stop();
  EXPECT_FALSE(waiter->IsLoading);
  EXPECT_TRUE(manager->IsLoadingInProgress());
  holder->Stop();
  EXPECT_FALSE(holder->IsLoading);
  EXPECT_FALSE(holder->IsPossessedLoading);
  EXPECT_FALSE(manager->IsLoadingInProgress());

  Frames();  // the slot is free: the third load starts; the first cancelled sound is swept
  EXPECT_TRUE(later->IsPossessedLoading);
  // The sweep follows the order of starting, not of stopping: the holder was stopped last but goes
  // first, and the waiter a frame later.
  EXPECT_FALSE(holder->IsValid);
  Frames();
  EXPECT_FALSE(waiter->IsValid);
  EXPECT_TRUE(Playing(*later));
  Frames(5);
  EXPECT_EQ(Live(), 1u);
  EXPECT_FALSE(holder->Source);
}

TEST_P(SoundManagerTest, ClipsThatCannotBeLoadedAreLoggedAndSwept) {
  Boot();
  LogCapture log;
  auto missing = manager->PlaySoundUI("Nothing");
  auto broken = manager->PlaySoundUI("Broken");
  Frames();
  EXPECT_THAT(log.lines, Contains("Sound not loaded: Nothing"));
  // The second name gets its turn only after the first has failed and given up the slot, and each
  // failed sound then needs a sweep of its own.
  Frames(3);
  EXPECT_THAT(log.lines, Contains("Sound not loaded: Broken"));
  EXPECT_THAT(log.lines, Contains(engine::Resources::FullPath(Sounds("Broken"), "wav") + ": no RIFF header"));
  EXPECT_FALSE(missing->IsValid);
  EXPECT_FALSE(broken->IsValid);
  EXPECT_EQ(Live(), 0u);
}

TEST_P(SoundManagerTest, BundleClipsComeFromTheBundleUnlessPreloaded) {
  // The bundle's S0 lasts 3 s and the one in the resources 1 s, so the clip's length tells which
  // of them was played.
  testsupport::WriteWav(dir.path(), "Bundles/Extra/S0", 3.f);
  testsupport::WriteWav(dir.path(), "Bundles/Extra/OnlyHere", 1.f);
  auto bundle = engine::AudioBundle::LoadFromFile("Bundles/Extra");
  ASSERT_TRUE(bundle);
  Boot();
  auto fromBundle = manager->PlaySoundUI("OnlyHere", bundle);
  Frames();
  EXPECT_TRUE(Playing(*fromBundle));

  auto s0 = manager->PlaySound("S0", bundle);
  Frames();
  ASSERT_TRUE(Playing(*s0));
  EXPECT_FLOAT_EQ(s0->Source->clip()->length(), 3.f);
  manager->LoadSound("S0");
  auto preloaded = manager->PlaySound("S0", bundle);
  ASSERT_TRUE(Playing(*preloaded));
  EXPECT_FLOAT_EQ(preloaded->Source->clip()->length(), 1.f);  // the resources' clip, at once

  LogCapture log;
  // With a bundle given and the clip not preloaded, the bundle alone is searched; there is no fall
  // back to the resources.
  manager->PlaySoundUI("Short", bundle);  // in the resources, but not in this bundle
  Frames();
  EXPECT_THAT(log.lines, Contains("Sound not loaded: Short"));
}

TEST_P(SoundManagerTest, DelayedPlaysCountGameTimeWhenPausableAndRealTimeOtherwise) {
  Boot();
  manager->LoadSound("S0");
  manager->LoadSound("S1");
  manager->PlaySoundWithDelay("S0", 0.f, true);
  EXPECT_EQ(Live(), 1u);  // no delay: at once

  engine::Time::SetTimeScale(0.f);
  // At time scale 0 the pausable play makes no progress, while the other counts real time and
  // starts within the 0.2 s run, which takes the live count from 1 to 2.
  manager->PlaySoundWithDelay("S0", 0.1f, true);
  manager->PlaySoundWithDelay("S1", 0.1f, false);
  Run(0.2f);
  ASSERT_EQ(Live(), 2u);
  EXPECT_EQ(manager->GetSounds()[1]->Name, "S1");
  EXPECT_TRUE(manager->GetSounds()[1]->Source->ignoreListenerPause());
  auto countS0 = [&] {
    return std::count_if(manager->GetSounds().begin(), manager->GetSounds().end(),
                         [](auto& s) { return s->Name == "S0"; });
  };
  // The S0 counted afterwards is the undelayed one: the pause holds it, so two more seconds do not
  // bring its 1 s clip to an end.
  Run(2.f);
  EXPECT_EQ(countS0(), 1);  // the pausable one still waits while the game is stopped

  engine::Time::SetTimeScale(1.f);
  // Enough game time for the 0.1 s delay, yet too little for the first S0 to finish, so both are
  // live.
  Run(0.2f);
  EXPECT_EQ(countS0(), 2);
}

TEST_P(SoundManagerTest, StopAllPausableSoundsLeavesInterfaceSoundsPlaying) {
  Boot();
  manager->LoadSound("Long");
  auto game = manager->PlaySound("Long");
  auto ui = manager->PlaySoundUI("Long");
  auto loading = manager->PlaySound("S3");
  // Sounds from PlaySound are pausable and those from PlaySoundUI are not, so this reaches the
  // playing "Long" and also S3, whose load is cancelled and its slot freed.
  manager->StopAllPausableSounds();
  EXPECT_FALSE(Playing(*game));
  EXPECT_TRUE(Playing(*ui));
  EXPECT_FALSE(loading->IsLoading);
  EXPECT_FALSE(manager->IsLoadingInProgress());
  Frames(3);
  EXPECT_EQ(Live(), 1u);
  EXPECT_EQ(manager->GetSounds()[0], ui);
}

TEST_P(SoundManagerTest, HandlesConfigureTheirSourceAndAttachedSoundsFollow) {
  Boot();
  manager->LoadSound("Long");
  auto sound = manager->PlaySound("Long");
  // The source holds the opposite of pausable: false here means the sound stops with the listener,
  // and SetPausable(false) turns it to true.
  EXPECT_FALSE(sound->Source->ignoreListenerPause());
  sound->SetLooped(true).SetPausable(false).Set3D(true).SetPosition({1, 2, 3});
  EXPECT_TRUE(sound->Source->loop());
  EXPECT_TRUE(sound->Source->ignoreListenerPause());
  EXPECT_EQ(sound->Source->spatialBlend(), 1.f);
  EXPECT_EQ(sound->Source->transform().position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(sound->Source->priority(), SoundManager::SOUND_PRIORITY);
  EXPECT_EQ(sound->Source->gameObject()->name(), "Sound: Long");
  EXPECT_EQ(sound->Source->transform().parent(), &manager->transform());

  auto* runner = engine::GameObject::Create("Runner");
  runner->transform().SetPosition({5, 0, 0});
  // Attaching moves the sound to its target at once; later moves of the target are picked up by
  // the next frame.
  sound->AttachToObject(&runner->transform());
  EXPECT_EQ(sound->Source->transform().position(), engine::Vector3(5, 0, 0));
  runner->transform().SetPosition({6, 1, 0});
  Frames();
  EXPECT_EQ(sound->Source->transform().position(), engine::Vector3(6, 1, 0));
  // With its target gone, the sound stays at the last position it followed to.
  engine::Object::DestroyImmediate(runner);
  Frames();
  EXPECT_EQ(sound->Source->transform().position(), engine::Vector3(6, 1, 0));

  // Stopped and swept, the handle lets go of its source.
  sound->Stop();
  Frames();
  EXPECT_FALSE(sound->IsValid);
  // Setters may still be called on a swept handle; its source stays empty.
  sound->SetLooped(false);
  Frames();
  EXPECT_FALSE(sound->Source);
}

INSTANTIATE_TEST_SUITE_P(Output, SoundManagerTest, ::testing::Values(AudioOutput::Device, AudioOutput::Silent),
                         OutputName);

}  // namespace
}  // namespace soundtest
