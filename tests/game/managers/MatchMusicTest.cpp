// The music the player hears around a match: the menu's loop, the match's loop once play is
// pressed, each fading over to the next, and the music stepping back under the result jingle.
#include <gtest/gtest.h>

#include "core/sound/MusicType.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "game/ui/ResultWindow.h"
#include "support/MatchFixture.h"

namespace matchmusictest {

using core::SoundManager;

class MatchMusicTest : public ::testing::Test, public testsupport::MatchWorld {
 protected:
  MatchMusicTest() {
    engine::AudioDevice::SetEnabled(false);
    sounds = registry->AddManager<SoundManager>();
  }
  ~MatchMusicTest() override { engine::AudioDevice::SetEnabled(true); }

  // The clip of the current track, loaded from the shipped assets.
  std::string CurrentClip() const {
    const core::SMMusic* music = sounds->GetMusic();
    if (!music || !music->Source || !music->Source->clip()) return "";
    return music->Source->clip()->name();
  }

  SoundManager* sounds = nullptr;
};

TEST_F(MatchMusicTest, TheMenuLoopGivesWayToTheMatchLoopAndComesBackAfterTheMatch) {
  LoadArena();
  EXPECT_EQ(sounds->GetCurrentMusicName(), core::MusicType::Menu);
  EXPECT_EQ(CurrentClip(), core::MusicType::Menu);
  EXPECT_TRUE(sounds->GetMusic()->Source->loop());

  director->StartMatch();
  EXPECT_EQ(CurrentClip(), core::MusicType::Match);
  ASSERT_EQ(sounds->GetMusicFadingsOut().size(), 1u) << "the menu loop fades out under the match loop";
  StepSeconds(sounds->GetSettings().MusicFadeTime + 0.1);
  EXPECT_TRUE(sounds->GetMusicFadingsOut().empty());
  EXPECT_FLOAT_EQ(sounds->GetMusic()->Source->volume(), sounds->GetSettings().GetMusicVolumeCorrected());

  // A reload of the arena (the menu after a match, or another level) brings the menu loop back
  // once; reloading with it already playing leaves it alone.
  LoadArena();
  EXPECT_EQ(CurrentClip(), core::MusicType::Menu);
  const engine::AudioSource* menu = sounds->GetMusic()->Source.Get();
  LoadArena();
  EXPECT_EQ(sounds->GetMusic()->Source.Get(), menu);
}

TEST_F(MatchMusicTest, TheResultJingleDucksTheMatchLoopUntilItHasPlayed) {
  LoadArena();
  StartAndRelease();
  StepSeconds(sounds->GetSettings().MusicFadeTime);
  const float steady = sounds->GetMusic()->Source->volume();
  ASSERT_GT(steady, 0.f);

  ui->OpenWindow<game::ResultWindow>();
  StepSeconds(0.5);
  EXPECT_NEAR(sounds->GetMusic()->Source->volume(), steady * SoundManager::MUSIC_DUCK_VOLUME, 1e-4f);
  StepSeconds(6);
  EXPECT_FLOAT_EQ(sounds->GetMusic()->Source->volume(), steady) << "back once the jingle is over";
}

}  // namespace matchmusictest
