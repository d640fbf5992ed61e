/*
 * Writes generated audio files and one stub file into a temporary directory, then points the
 * resource root and the preference store at it, so a test parameterised by audio output can run a
 * sound manager inside its own world. The constructor prepares files and global settings before
 * Boot creates the component, and the destructor clears the root and re-enables the device. Boot
 * must run before Live, which reads through the manager pointer.
 */
#pragma once
// A sound manager on its own assets root and preference file, run with and without a device.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/sound/SoundManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempDir.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "support/AudioFiles.h"

namespace soundtest {

using core::SMSound;
using core::SoundManager;
using testsupport::AudioOutput;

class SoundManagerFixture : public ::testing::TestWithParam<AudioOutput> {
 protected:
  static constexpr float kDt = 0.02f;
  static constexpr int kNames = 20;  // "S0".."S19", one second each

  SoundManagerFixture() {
    testsupport::UseOutput(GetParam());
    for (int i = 0; i < kNames; ++i) testsupport::WriteWav(dir.path(), Sounds("S" + std::to_string(i)), 1.f);
    testsupport::WriteWav(dir.path(), Sounds("Short"), 0.1f);
    testsupport::WriteWav(dir.path(), Sounds("Long"), 10.f);
    // Only the four characters RIFF are written, so a file exists under this sound's name but
    // holds no audio.
    testsupport::WriteFile(dir.path(), Sounds("Broken") + ".wav", "RIFF");
    testsupport::WriteWav(dir.path(), "SoundManager/Music/ThemeA", 5.f);
    testsupport::WriteWav(dir.path(), "SoundManager/Music/ThemeB", 5.f);
    engine::Resources::SetRoot(dir.path());
    engine::Prefs::Bind(dir.File("prefs.json"));
  }
  ~SoundManagerFixture() override {
    engine::Resources::SetRoot("");
    engine::AudioDevice::SetEnabled(true);
  }

  static std::string Sounds(const std::string& name) { return "SoundManager/Sounds/" + name; }
  void WriteSettings(const std::string& json) { testsupport::WriteFile(dir.path(), "SoundManagerSettings.json", json); }

  SoundManager* Boot() {
    manager = engine::GameObject::Create("GameManager")->AddComponent<SoundManager>();
    return manager;
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Tick(kDt);
  }
  // Rounds to the nearest tick, since truncating an inexact float quotient could lose a frame;
  // Run(0.1f) makes 5 ticks.
  void Run(float seconds) { Frames(int(std::lround(seconds / kDt))); }
  size_t Live() const { return manager->GetSounds().size(); }
  static bool Playing(const SMSound& s) { return s.Source && s.Source->isPlaying(); }

  // Declared before world, so the world is destroyed while the directory object still exists.
  testutil::TempDir dir;
  engine::World world;
  SoundManager* manager = nullptr;
};

inline std::string OutputName(const ::testing::TestParamInfo<AudioOutput>& info) {
  return testsupport::OutputName(info.param);
}

}  // namespace soundtest
