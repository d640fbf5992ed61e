// Sound manager upkeep per frame: 17 live sounds (the cap), one of them following a moving
// object, with two music tracks fading out and one fading in; and a burst of ten preloaded plays
// in one frame (every bot jumping at once), both as bare plays and as the arena's positional jumps
// of ten characters through the match sounds. Argument: 0 without an output device, 1 with the
// machine's device (OpenAL Soft's null driver under ALSOFT_DRIVERS=null).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/managers/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavDecoder.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/level/Character.h"
#include "game/managers/SampleSceneCameraManager.h"
#include "game/managers/SampleSceneSoundManager.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

WavData Sine(float seconds) {
  WavData d;
  d.channels = 1;
  d.frequency = 22050;
  d.frames = int(seconds * 22050);
  for (int i = 0; i < d.frames; ++i) d.samples.push_back(std::int16_t(6000 * std::sin(0.1 * i)));
  return d;
}

// An assets root of its own: music to fade, a jump to burst, settings with endless fades.
class BenchAssets {
 public:
  BenchAssets() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hf-audio-bench-XXXXXX").string();
    _dir = mkdtemp(tmpl.data());
    for (const char* track : {"Music/ThemeA", "Music/ThemeB", "Music/ThemeC"}) Write(track, 4.f);
    Write("Sounds/Jump1", 0.2f);
    std::ofstream(_dir + "/SoundManagerSettings.json") << R"({"MusicFadeTime": 1000000})";
    Resources::SetRoot(_dir);
    Prefs::Bind(_dir + "/prefs.json");
  }
  ~BenchAssets() {
    Resources::SetRoot("");
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }

 private:
  void Write(const std::string& name, float seconds) {
    const auto path = std::filesystem::path(_dir) / "SoundManager" / (name + ".wav");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << WavDecoder::Encode(Sine(seconds));
  }
  std::string _dir;
};

core::SoundManager* Boot(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  AudioDevice::SetEnabled(state.range(0) != 0);
  auto* manager = GameObject::Create("GameManager")->AddComponent<core::SoundManager>();
  return manager;
}

void BM_SoundManagerUpkeep(benchmark::State& state) {
  BenchAssets assets;
  World world;
  world.SetDrawEnabled(false);
  core::SoundManager* manager = Boot(state);
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (int i = 0; i < core::SoundManager::MAX_SOUNDS; ++i)
    clips.push_back(AudioClip::Create("Loop" + std::to_string(i), Sine(1.f)));
  for (auto& clip : clips) manager->PlaySoundUI(clip)->SetLooped(true).Set3D(true);
  Transform& runner = GameObject::Create("Runner")->transform();
  manager->GetSounds()[0]->AttachToObject(&runner);
  for (const char* track : {"ThemeA", "ThemeB", "ThemeC"}) manager->PlayMusic(track);
  for (int i = 0; i < 3; ++i) world.Tick(kDt);
  if (manager->GetSounds().size() != size_t(core::SoundManager::MAX_SOUNDS) || manager->GetMusicFadingsOut().size() != 2)
    state.SkipWithError("the scene did not hold 17 sounds and two fading tracks");

  float x = 0;
  for (auto _ : state) {
    runner.SetPosition({x += 0.01f, 0, 0});
    world.Tick(kDt);
  }
  state.counters["voices"] = AudioDevice::VoicesInUse();
}
BENCHMARK(BM_SoundManagerUpkeep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frame with nothing in it, to tell the frame loop from the audio work.
void BM_EmptyFrame(benchmark::State& state) {
  World world;
  world.SetDrawEnabled(false);
  GameObject::Create("Nothing");
  for (auto _ : state) world.Tick(kDt);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_BurstOfTenPlays(benchmark::State& state) {
  BenchAssets assets;
  World world;
  world.SetDrawEnabled(false);
  core::SoundManager* manager = Boot(state);
  manager->LoadSound("Jump1");
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) manager->PlaySoundUI("Jump1")->Set3D(true).SetPosition({float(i), 0, 0});
    world.Tick(kDt);
    state.PauseTiming();
    for (const auto& s : manager->GetSounds()) s->Stop();
    for (int i = 0; i < 10; ++i) world.Tick(kDt);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BurstOfTenPlays)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The arena with only its listener.
class ListenerScene : public SceneSource {
 public:
  int BuildIndexOf(const std::string& name) const override { return name == "SampleScene" ? 0 : -1; }
  void Build(Scene&) override {
    GameObject::Create(game::SampleSceneSoundManager::AUDIO_LISTENER)->AddComponent<AudioListener>();
  }
};

// Ten runners within earshot jump in the same frame: skin lookup, variant, cut-off test, play of a
// preloaded clip, positional set-up, and the frame that follows. The shipped assets and settings.
void BM_BurstOfTenJumps(benchmark::State& state) {
  World world;
  world.SetDrawEnabled(false);
  world.SetSceneSource(std::make_shared<ListenerScene>());
  Log::SetStderrEnabled(false);
  AudioDevice::SetEnabled(state.range(0) != 0);
  auto* registry = GameObject::Create("GameManager")->AddComponent<core::GameManager>();
  registry->AddManager(core::StaticDataContainer::LoadAsset<game::GameStaticDataContainer>());
  core::SoundManager* sounds = registry->AddManager<core::SoundManager>();
  registry->AddManager<game::SampleSceneCameraManager>();
  auto* match = registry->AddManager<game::SampleSceneSoundManager>();
  world.LoadSceneNow("SampleScene");
  std::vector<game::Character*> runners;
  for (int i = 0; i < 10; ++i) {
    GameObject* go = GameObject::Create("Runner");
    go->transform().SetPosition({float(i % 5) - 2.f, 0, float(i / 5) * 2.f});
    runners.push_back(go->AddComponent<game::Character>());
  }
  world.Tick(kDt);
  for (game::Character* c : runners) match->PlayJump(c);
  if (sounds->GetSounds().size() != 10 || !sounds->GetSounds()[0]->Source->isPlaying())
    state.SkipWithError("the jumps did not all start at once");

  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& s : sounds->GetSounds()) s->Stop();
    for (int i = 0; i < 11; ++i) world.Tick(kDt);
    state.ResumeTiming();
    for (game::Character* c : runners) match->PlayJump(c);
    world.Tick(kDt);
  }
}
BENCHMARK(BM_BurstOfTenJumps)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
