#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/sound/SoundManager.h"
#include "core/sound/SoundManagerSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempDir.h"
#include "support/LogCapture.h"

namespace {

// Every clip the game plays by name, as the shipped assets hold them.
const char* const kClips[] = {"ButtonClick", "Win",    "WinVoice", "LoseVoice",   "Teleport",
                              "Drop",        "BombAttach", "BombDeattach", "Booster", "ArrowRotate",
                              "Jump1",       "Jump2",  "Jump3",    "Fall1",       "Fall2",
                              "Fall3",       "Boom1",  "Boom2"};

float Db(float amplitude) { return 20.f * std::log10(std::max(amplitude, 1e-9f)); }

TEST(SoundAssetsTest, EveryNamedClipLoadsShortCleanAndAudible) {
  for (const char* name : kClips) {
    SCOPED_TRACE(name);
    auto clip = engine::AudioResources::Load(std::string("SoundManager/Sounds/") + name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->channels(), 1);  // mono, so the match can place it
    EXPECT_GT(clip->length(), 0.02f);
    EXPECT_LT(clip->length(), 1.5f);
    const auto& s = clip->data();
    ASSERT_FALSE(s.empty());
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_LE(Db(peak / 32767.f), -0.9f);  // headroom: never clips
    EXPECT_GE(Db(peak / 32767.f), -20.f);  // and clearly there
    // Starts and ends in silence, so no click at either edge.
    EXPECT_LE(std::abs(int(s.front())), 16);
    EXPECT_LE(std::abs(int(s.back())), 16);
  }
}

TEST(SoundAssetsTest, TheSettingsAssetHoldsTheDefaultsAndPreloadsTheArenasBursts) {
  testutil::TempDir dir;
  engine::Prefs::Bind(dir.File("prefs.json"));
  engine::World world;
  testsupport::LogCapture log;
  auto* manager = engine::GameObject::Create("GameManager")->AddComponent<core::SoundManager>();
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  const core::SoundManagerSettings& s = manager->GetSettings();
  EXPECT_TRUE(s.AutoPause);
  EXPECT_EQ(s.MusicVolumeCorrection, 1.f);
  EXPECT_EQ(s.SoundVolumeCorrection, 1.f);
  EXPECT_EQ(s.MusicFadeTime, 2.f);
  EXPECT_FALSE(s.MusicAudioMixerGroup);
  EXPECT_FALSE(s.SoundAudioMixerGroup);
  // Sounds that come in bursts (every bot landing at once, the roulette's ticks) start in the
  // frame they are asked for instead of queueing for the single loading slot.
  std::vector<std::string> preloaded;
  for (const auto& clip : s.PreloadedLoadedClips) preloaded.push_back(clip->name());
  EXPECT_EQ(preloaded, (std::vector<std::string>{"Jump1", "Jump2", "Jump3", "Fall1", "Fall2", "Fall3", "Boom1",
                                                 "Boom2", "ArrowRotate"}));
  for (const std::string& name : preloaded) {
    ASSERT_TRUE(manager->FindPreloadedClip(name));
    EXPECT_EQ(manager->FindPreloadedClip(name)->level, 1);
    EXPECT_TRUE(manager->PlaySoundUI(name)->Source->isPlaying());
  }
  EXPECT_FALSE(manager->PlaySoundUI("Win")->Source->isPlaying());  // loaded on demand
}

}  // namespace
