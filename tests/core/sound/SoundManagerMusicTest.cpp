/*
 * Checks the sound manager's music: fading in and out, replacing and stopping tracks, ducking
 * under jingles, and pausing. Each test body runs once per audio output. Settings have to be
 * written before the test calls Boot; after that, running frames moves the fades on, and volumes
 * are read from the audio sources. With a correction of 0.8 a track at full volume settles at 0.8,
 * and a one-second fade passes 0.4 half way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SoundManagerTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "support/LogCapture.h"

namespace soundtest {
namespace {

using engine::AudioListener;
using engine::Time;
using testsupport::LogCapture;

// Music fades over one real second here.
class SoundManagerMusicTest : public SoundManagerFixture {
 protected:
  // Runs before the test body, so a test can still write other settings ahead of its own Boot
  // call.
  SoundManagerMusicTest() { WriteSettings(R"({"MusicFadeTime": 1.0, "MusicVolumeCorrection": 0.8})"); }
  // Needs a current track: after StopMusic there is none to read from.
  float MusicVolume() const { return manager->GetMusic()->Source->volume(); }
};

TEST_P(SoundManagerMusicTest, MusicFadesInAndAReplacedTrackFadesOutInRealTime) {
  Boot();
  manager->PlayMusic("ThemeA");
  ASSERT_TRUE(manager->GetMusic());
  // Kept because GetMusic moves on to the next track. The pointer is good only until the fade-out
  // ends, when the object is destroyed.
  engine::AudioSource* a = manager->GetMusic()->Source.Get();
  EXPECT_EQ(a->gameObject()->name(), "Music: ThemeA");
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(a->loop());
  EXPECT_TRUE(a->ignoreListenerPause());
  EXPECT_EQ(a->priority(), SoundManager::MUSIC_PRIORITY);
  EXPECT_EQ(a->volume(), 0.f);

  Time::SetTimeScale(0.f);  // fades count real time
  Run(0.5f);
  EXPECT_NEAR(MusicVolume(), 0.4f, 1e-4f);
  // 1.1 s in all, just past the one-second fade, so the volume must have stopped at its target.
  Run(0.6f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
  EXPECT_FALSE(manager->GetMusic()->FadingIn);

  manager->PlayMusic("ThemeB");
  EXPECT_EQ(manager->GetCurrentMusicName(), "ThemeB");
  ASSERT_EQ(manager->GetMusicFadingsOut().size(), 1u);
  // The fade-out starts from the volume the track had reached.
  EXPECT_FLOAT_EQ(manager->GetMusicFadingsOut()[0].StartVolume, 0.8f);
  // Half way through the crossfade both tracks meet at 0.4, one coming down from 0.8 and the other
  // up from 0.
  Run(0.5f);
  EXPECT_NEAR(a->volume(), 0.4f, 1e-4f);
  EXPECT_NEAR(MusicVolume(), 0.4f, 1e-4f);
  Run(0.6f);
  EXPECT_TRUE(manager->GetMusicFadingsOut().empty());
  EXPECT_EQ(manager->transform().childCount(), 1u);  // ThemeA's object is gone
}

TEST_P(SoundManagerMusicTest, StoppingFadesTheTrackAndEveryNameRuleHolds) {
  Boot();
  LogCapture log;
  manager->PlayMusic("");
  manager->StopMusic();  // nothing playing: only the name is cleared
  EXPECT_TRUE(manager->GetMusicFadingsOut().empty());
  manager->PlayMusic("ThemeA");
  manager->PlayMusic("ThemeA");
  // Comparing the whole list also shows that stopping with nothing playing logs nothing.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Music empty or null", "Music already playing: ThemeA"}));
  EXPECT_TRUE(manager->GetMusic()->FadingIn);

  manager->StopMusic();
  EXPECT_FALSE(manager->GetMusic());
  EXPECT_EQ(manager->GetCurrentMusicName(), "");
  ASSERT_EQ(manager->GetMusicFadingsOut().size(), 1u);
  Run(1.2f);
  EXPECT_TRUE(manager->GetMusicFadingsOut().empty());
  EXPECT_EQ(manager->transform().childCount(), 0u);

  // Once stopped, the same name starts again; a track that does not exist plays nothing.
  manager->PlayMusic("ThemeA");
  EXPECT_TRUE(manager->GetMusic()->Source->isPlaying());
  // A missing track still replaces the current one: "ThemeA" starts to fade out, and the new entry
  // has a source that is not playing.
  manager->PlayMusic("NoSuchTrack");
  EXPECT_FALSE(manager->GetMusic()->Source->isPlaying());
  EXPECT_EQ(manager->GetMusicFadingsOut().size(), 1u);
}

TEST_P(SoundManagerMusicTest, AVolumeChangeDuringTheFadeInEndsItAtTheNewVolume) {
  Boot();
  manager->PlayMusic("ThemeA");
  Run(0.3f);
  // At 0.3 s the fade has reached about 0.24. The change drops the rest of the ramp and goes
  // straight to the new level.
  manager->SetMusicVolume(0.5f);
  EXPECT_FALSE(manager->GetMusic()->FadingIn);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);  // 0.5 x 0.8
  Run(1.f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);

  // A fading-out track keeps its own curve.
  manager->PlayMusic("ThemeB");
  Run(0.5f);
  const float fadingOut = manager->GetMusicFadingsOut()[0].Source->volume();
  manager->SetMusicVolume(1.f);
  // No frame runs between the two readings, so any difference would come from the volume change
  // and not from the fade.
  EXPECT_FLOAT_EQ(manager->GetMusicFadingsOut()[0].Source->volume(), fadingOut);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
}

TEST_P(SoundManagerMusicTest, AJingleDucksTheMusicUntilItIsSweptAndOverlappingJinglesHoldItDown) {
  // Ducking multiplies the normal music level, so the expected floor is the product of the two.
  constexpr float steady = 0.8f, ducked = 0.8f * SoundManager::MUSIC_DUCK_VOLUME;
  Boot();
  manager->PlayMusic("ThemeA");
  Run(1.1f);
  ASSERT_FLOAT_EQ(MusicVolume(), steady);

  manager->LoadSound("Short");
  manager->DuckMusicUnder(manager->PlaySoundUI(""));  // refused: ducks nothing
  Frames();
  EXPECT_FLOAT_EQ(MusicVolume(), steady);

  auto first = manager->PlaySoundUI("Short");  // 0.1 s
  auto second = manager->PlaySoundUI("S0");    // 1 s, still loading its clip
  manager->DuckMusicUnder(first);
  // Both jingles hold the music down at once, and the level may rise only after the last of them
  // is swept.
  manager->DuckMusicUnder(second);
  Frames();
  // A ramp, never a step: a gain jump on a playing track clicks.
  EXPECT_LT(MusicVolume(), steady);
  EXPECT_GT(MusicVolume(), ducked);
  Run(SoundManager::MUSIC_DUCK_TIME);
  EXPECT_FLOAT_EQ(MusicVolume(), ducked);

  Run(0.4f);
  EXPECT_FALSE(first->IsValid);
  EXPECT_FLOAT_EQ(MusicVolume(), ducked) << "the longer jingle still plays";

  // A track started under the jingle fades in to the ducked level.
  manager->PlayMusic("ThemeB");
  Run(1.1f);
  ASSERT_FALSE(second->IsValid);
  // The way back up is a ramp as well; the extra 0.05 s makes sure it has ended.
  Run(SoundManager::MUSIC_DUCK_TIME + 0.05f);
  EXPECT_FLOAT_EQ(MusicVolume(), steady);
  EXPECT_FLOAT_EQ(manager->GetMusicDuck(), 1.f);
}

TEST_P(SoundManagerMusicTest, AutoPauseHoldsPausableSoundsWhileTheGameAlmostStops) {
  Boot();
  manager->LoadSound("Long");
  auto game = manager->PlaySound("Long");
  auto ui = manager->PlaySoundUI("Long");
  manager->PlayMusic("ThemeA");
  Frames();

  Time::SetTimeScale(0.05f);
  // Changing the time scale does not pause by itself; the manager reacts in the next frame.
  EXPECT_FALSE(AudioListener::pause());
  Frames();
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_FALSE(Playing(*game));
  EXPECT_TRUE(Playing(*ui));
  EXPECT_TRUE(manager->GetMusic()->Source->isPlaying());
  manager->UnPause();  // the time scale owns the pause while AutoPause is on
  EXPECT_TRUE(AudioListener::pause());
  Run(1.f);
  EXPECT_TRUE(game->IsValid);  // held, not finished: never swept

  // The pause holds at 0.05 and is lifted at 0.1, so the limit lies above the first and no higher
  // than the second.
  Time::SetTimeScale(0.1f);
  Frames();
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(Playing(*game));
  // The game sound resumed where it was held, while the UI sound played on through the pause.
  EXPECT_LT(game->Source->time(), ui->Source->time());
}

TEST_P(SoundManagerMusicTest, WithoutAutoPauseCallersPauseByHand) {
  // Has to come before Boot, like the settings from the constructor.
  WriteSettings(R"({"AutoPause": false})");
  Boot();
  manager->LoadSound("Long");
  auto game = manager->PlaySound("Long");
  Time::SetTimeScale(0.f);
  Frames();
  // Even a fully stopped clock leaves the listener alone when AutoPause is off.
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(Playing(*game));
  manager->Pause();
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_FALSE(Playing(*game));
  manager->UnPause();
  EXPECT_FALSE(AudioListener::pause());
}

// Without this the parameterised bodies would not run; with it each must hold for both outputs.
INSTANTIATE_TEST_SUITE_P(Output, SoundManagerMusicTest, ::testing::Values(AudioOutput::Device, AudioOutput::Silent),
                         OutputName);

}  // namespace
}  // namespace soundtest
