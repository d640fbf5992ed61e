#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/sound/MusicType.h"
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

// How rough the loop is where its end meets its start, against the roughest spot of the 10 ms on
// either side: the larger of the first and of the second difference, each seam value over its
// neighbourhood's largest. Above 1 the seam is heard as a click (a step, or a corner).
float SeamRoughness(const std::vector<std::int16_t>& s, int rate) {
  const int n = int(s.size());
  auto at = [&](int i) { return float(s[size_t(((i % n) + n) % n)]); };
  auto step = [&](int i) { return std::abs(at(i) - at(i - 1)); };
  auto corner = [&](int i) { return std::abs(at(i + 1) - 2.f * at(i) + at(i - 1)); };
  const int around = rate / 100;
  float steps = 1.f, corners = 1.f;  // one quantisation step: a silent neighbourhood still allows it
  for (int i = 2; i <= around; ++i)
    for (int j : {i, -i}) {
      steps = std::max(steps, step(j));
      corners = std::max(corners, corner(j));
    }
  return std::max({step(0) / steps, std::max(corner(-1), corner(0)) / corners});
}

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

TEST(SoundAssetsTest, EachMusicLoopIsSmallCleanSteadyAndJoinsWithoutAClick) {
  for (const char* name : {core::MusicType::Menu, core::MusicType::Match}) {
    SCOPED_TRACE(name);
    auto clip = engine::AudioResources::Load(std::string("SoundManager/Music/") + name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_LE(clip->frequency(), 22050);  // small files: the loops hold nothing high
    EXPECT_GT(clip->length(), 4.f);
    EXPECT_LT(clip->length(), 12.f);
    const auto& s = clip->data();
    ASSERT_FALSE(s.empty());
    int peak = 0;
    double energy = 0;
    for (std::int16_t v : s) {
      peak = std::max(peak, std::abs(int(v)));
      energy += double(v) * v;
    }
    EXPECT_LE(Db(peak / 32767.f), -0.9f);
    const float rms = Db(float(std::sqrt(energy / double(s.size()))) / 32767.f);
    EXPECT_GT(rms, -26.f);  // about -20 LUFS over the loop
    EXPECT_LT(rms, -14.f);
    EXPECT_LE(SeamRoughness(s, clip->frequency()), 1.f);
    // The same measure finds the click of a loop cut a little short.
    std::vector<std::int16_t> cut(s.begin(), s.end() - clip->frequency() / 8);
    EXPECT_GT(SeamRoughness(cut, clip->frequency()), 1.f);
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
  EXPECT_EQ(s.MusicVolumeCorrection, 0.5f);  // music sits 6 dB under the effects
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
