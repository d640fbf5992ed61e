/*
 * Checks where the sound manager's configuration comes from and how it takes effect. User volumes
 * and mutes live in Prefs and are rewritten by the setters, while a settings asset supplies volume
 * corrections, fade time, mixer groups and clips to preload. A manager takes both in as it is
 * created, so tests put the values in place first and use a further World with a new manager to
 * read them again. The volume of a playing source is the user volume times the correction, times
 * the handle's own volume for sounds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SoundManagerTestSupport.h"
#include "engine/audio/AudioMixerGroup.h"
#include "support/LogCapture.h"

namespace soundtest {
namespace {

using ::testing::Contains;
using engine::Prefs;
using testsupport::LogCapture;

class SoundManagerSettingsTest : public SoundManagerFixture {};

TEST_P(SoundManagerSettingsTest, UserSettingsAreStoredUnderTheirKeysAndReadBack) {
  Boot();
  EXPECT_EQ(manager->GetMusicVolume(), 1.f);
  EXPECT_EQ(manager->GetSoundVolume(), 1.f);
  EXPECT_FALSE(manager->GetMusicMuted());
  EXPECT_FALSE(manager->GetSoundMuted());

  manager->SetMusicVolume(0.25f);
  manager->SetSoundVolume(0.5f);
  manager->SetMusicMuted(true);
  EXPECT_EQ(Prefs::GetFloat("SM_MusicVolume"), 0.25f);
  EXPECT_EQ(Prefs::GetFloat("SM_SoundVolume"), 0.5f);
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(Prefs::GetInt("SM_MusicMute", -1), 1);
  EXPECT_EQ(Prefs::GetInt("SM_SoundMute", -1), 0);  // every setter writes all four
  manager->SetSoundMuted(true);
  EXPECT_EQ(Prefs::GetInt("SM_SoundMute", -1), 1);

  // A second world gets its own manager, so the values it reports come from Prefs and not from the
  // fields of the first one.
  engine::World next;
  auto* again = engine::GameObject::Create("GameManager")->AddComponent<SoundManager>();
  EXPECT_EQ(again->GetMusicVolume(), 0.25f);
  EXPECT_EQ(again->GetSoundVolume(), 0.5f);
  EXPECT_TRUE(again->GetMusicMuted());
  EXPECT_TRUE(again->GetSoundMuted());
}

TEST_P(SoundManagerSettingsTest, StoredValuesAreReadStrictly) {
  struct Case {
    const char* name;
    int soundMute;
    float soundVolume;
    bool muted;
    float volume;
  };
  // Only a stored 1 reads as muted here; 2 and -1 do not. Volumes are clamped to the range 0 to 1,
  // so 1.7 becomes 1 and -0.5 becomes 0.
  for (const Case& c : {Case{"mute 1", 1, 0.3f, true, 0.3f}, Case{"mute 2 is not muted", 2, 0.3f, false, 0.3f},
                        Case{"mute -1", -1, 0.f, false, 0.f}, Case{"volume above 1", 0, 1.7f, false, 1.f},
                        Case{"volume below 0", 0, -0.5f, false, 0.f}}) {
    SCOPED_TRACE(c.name);
    // Leaves just the two keys set below, so nothing stored by the case before can leak in.
    Prefs::DeleteAll();
    Prefs::SetInt("SM_SoundMute", c.soundMute);
    Prefs::SetFloat("SM_SoundVolume", c.soundVolume);
    engine::World own;
    auto* m = engine::GameObject::Create("GameManager")->AddComponent<SoundManager>();
    EXPECT_EQ(m->GetSoundMuted(), c.muted);
    EXPECT_EQ(m->GetSoundVolume(), c.volume);
  }
  // A key of another type reads as its default.
  Prefs::DeleteAll();
  Prefs::SetString("SM_MusicVolume", "loud");
  // The float 1 would look like "muted" if it were converted; under a key read as an integer it
  // counts as absent, so the music is not muted.
  Prefs::SetFloat("SM_MusicMute", 1.f);
  engine::World own;
  auto* m = engine::GameObject::Create("GameManager")->AddComponent<SoundManager>();
  EXPECT_EQ(m->GetMusicVolume(), 1.f);
  EXPECT_FALSE(m->GetMusicMuted());
}

TEST_P(SoundManagerSettingsTest, LiveSoundsAndMusicFollowVolumeAndMuteChanges) {
  WriteSettings(R"({"SoundVolumeCorrection": 0.8, "MusicVolumeCorrection": 0.5})");
  Boot();
  manager->LoadSound("Long");
  auto full = manager->PlaySoundUI("Long");
  auto half = manager->PlaySoundUI("Long");
  // The handle's volume multiplies with the others: 0.5 x 1 x 0.8 = 0.4 now, and 0.5 x 0.5 x 0.8 =
  // 0.2 once the user volume is halved.
  half->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(full->Source->volume(), 0.8f);
  EXPECT_FLOAT_EQ(half->Source->volume(), 0.4f);
  manager->PlayMusic("ThemeA");

  manager->SetSoundVolume(0.5f);
  EXPECT_FLOAT_EQ(full->Source->volume(), 0.4f);
  EXPECT_FLOAT_EQ(half->Source->volume(), 0.2f);
  EXPECT_FLOAT_EQ(manager->GetSettings().GetSoundVolumeCorrected(), 0.4f);

  manager->SetSoundMuted(true);
  EXPECT_TRUE(full->Source->mute());
  EXPECT_TRUE(half->Source->mute());
  // The two mutes are independent: each setter reaches its own kind of source and leaves the other
  // alone.
  EXPECT_FALSE(manager->GetMusic()->Source->mute());
  EXPECT_TRUE(manager->PlaySoundUI("Long")->Source->mute());  // new sounds start muted too
  manager->SetMusicMuted(true);
  EXPECT_TRUE(manager->GetMusic()->Source->mute());
  manager->SetSoundMuted(false);
  EXPECT_FALSE(full->Source->mute());
  EXPECT_TRUE(manager->GetMusic()->Source->mute());
  // Back at 0.5 x 0.8, so muting and unmuting left the volume itself unchanged.
  EXPECT_EQ(full->Source->GetOutputGain(), 0.4f);
}

TEST_P(SoundManagerSettingsTest, AMissingAssetMeansDefaultsWithAWarning) {
  // Must exist before Boot(), because the warning is logged while the manager comes up.
  LogCapture log;
  Boot();
  // An ASSERT, so that levels[0] is read only when a line was logged.
  ASSERT_EQ(log.lines, std::vector<std::string>{"SoundManagerSettings not founded resources. Using default settings"});
  EXPECT_EQ(log.levels[0], engine::LogLevel::Warning);
  const auto& s = manager->GetSettings();
  EXPECT_TRUE(s.AutoPause);
  EXPECT_EQ(s.MusicVolumeCorrection, 1.f);
  EXPECT_EQ(s.SoundVolumeCorrection, 1.f);
  EXPECT_EQ(s.MusicFadeTime, 2.f);
  EXPECT_FALSE(s.MusicAudioMixerGroup);
  EXPECT_FALSE(s.SoundAudioMixerGroup);
  EXPECT_TRUE(s.PreloadedLoadedClips.empty());
}

TEST_P(SoundManagerSettingsTest, TheAssetSetsGroupsAndPreloadedClips) {
  // Mixes good and bad entries on purpose: one clip does not exist and one correction is not a
  // number. Each costs a single log line and only itself; the other values still apply.
  WriteSettings(R"({"AutoPause": false, "MusicFadeTime": 0.5,
                    "MusicAudioMixerGroup": "SettingsTest.Music", "SoundAudioMixerGroup": "SettingsTest.Sounds",
                    "PreloadedLoadedClips": ["SoundManager/Sounds/S4", "SoundManager/Sounds/Gone"],
                    "SoundVolumeCorrection": "loud"})");
  LogCapture log;
  Boot();
  EXPECT_THAT(log.lines, Contains("SoundManagerSettings.PreloadedLoadedClips: no clip at SoundManager/Sounds/Gone"));
  EXPECT_THAT(log.lines, Contains("SoundManagerSettings.SoundVolumeCorrection: expected a number"));
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_FALSE(manager->GetSettings().AutoPause);
  EXPECT_EQ(manager->GetSettings().MusicFadeTime, 0.5f);
  EXPECT_EQ(manager->GetSettings().SoundVolumeCorrection, 1.f);

  const core::PreloadedClip* s4 = manager->FindPreloadedClip("S4");
  ASSERT_TRUE(s4);
  // A clip listed in the asset starts at level 1, the same as after one LoadSound.
  EXPECT_EQ(s4->level, 1);
  auto sound = manager->PlaySoundUI("S4");
  EXPECT_TRUE(Playing(*sound));  // preloaded: at once
  EXPECT_EQ(sound->Source->outputAudioMixerGroup(), engine::AudioMixerGroup::Find("SettingsTest.Sounds"));
  manager->PlayMusic("ThemeA");
  EXPECT_EQ(manager->GetMusic()->Source->outputAudioMixerGroup()->name(), "SettingsTest.Music");

  // A malformed asset is reported and the defaults stand.
  WriteSettings("{ not json");
  // Drops what was loaded for the first manager, so that the new text is read.
  engine::Resources::ClearCache();
  engine::World own;
  LogCapture second;
  auto* other = engine::GameObject::Create("GameManager")->AddComponent<SoundManager>();
  EXPECT_TRUE(other->GetSettings().AutoPause);
  // One line for the malformed text and one for the fall back to defaults.
  EXPECT_EQ(second.lines.size(), 2u);
  EXPECT_THAT(second.lines, Contains("SoundManagerSettings not founded resources. Using default settings"));
}

TEST_P(SoundManagerSettingsTest, PreloadLevelsCountLoadsUntilForcedOut) {
  Boot();
  manager->LoadSound("S5");
  manager->LoadSound("S5");
  EXPECT_EQ(manager->FindPreloadedClip("S5")->level, 2);
  // At level 2 an unforced unload changes nothing, not even the count, while the forced one below
  // drops the clip outright. At level 1, as with S6, the unforced call is enough.
  manager->UnloadSound("S5", false);
  ASSERT_TRUE(manager->FindPreloadedClip("S5"));
  EXPECT_EQ(manager->FindPreloadedClip("S5")->level, 2);  // a later load still wants it
  manager->UnloadSound("S5", true);
  EXPECT_FALSE(manager->FindPreloadedClip("S5"));

  manager->LoadSound("S6");
  manager->UnloadSound("S6", false);
  EXPECT_FALSE(manager->FindPreloadedClip("S6"));
  // A name without a clip gets no entry, and unloading it afterwards, even forced, has to pass
  // quietly.
  manager->LoadSound("Nothing");
  EXPECT_FALSE(manager->FindPreloadedClip("Nothing"));
  manager->UnloadSound("Nothing", true);
}

INSTANTIATE_TEST_SUITE_P(Output, SoundManagerSettingsTest,
                         ::testing::Values(AudioOutput::Device, AudioOutput::Silent), OutputName);

}  // namespace
}  // namespace soundtest
