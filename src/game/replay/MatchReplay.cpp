/*
 * Records the starting state and movement input of an arena match and can play such a record back.
 * When a scene is unloaded, OnSceneBuilding saves the previous match and then either snapshots the
 * state for a new one or restores it from the replay. From then on movement input passes through
 * TakeStep, which stores or replaces it, while per-frame systems fold character positions into a
 * digest and count frames. Play only arms a replay, so it has to be called before the arena loads.
 * A recording is saved only if its match actually started.
 */
#include "game/replay/MatchReplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/ads/AdsManager.h"
#include "core/constants/Scenes.h"
#include "core/utils/TimeUtils.h"
#include "engine/time/Time.h"
#include "core/managers/GameManager.h"
#include "engine/math/Random.h"
#include "engine/object/World.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/level/Character.h"

namespace game {

namespace {

// The instance built last, through which the static entry points work. The destructor clears it
// only if it still points to itself.
MatchReplay* g_current = nullptr;

GameUserData* God() {
  core::GameManager* registry = core::GameManager::instance();
  if (!registry || !registry->HasManager<GameDynamicDataContainer>()) return nullptr;
  return &registry->GetManager<GameDynamicDataContainer>()->God();
}

// Input is clamped to -1..1 and stored as -127..127: 0.5 becomes 63.5, rounds to 64 and expands to
// about 0.504, while 2.0 is stored as 127 and comes back as 1.
std::int8_t Quantise(float v) { return std::int8_t(std::lround(std::clamp(v, -1.f, 1.f) * 127.f)); }
float Expand(std::int8_t q) { return float(q) / 127.f; }

nlohmann::json ClockOf(const engine::TimeState& t) {
  return {{"time", t.time},
          {"unscaled_time", t.unscaledTime},
          {"fixed_time", t.fixedTime},
          {"delta_time", t.deltaTime},
          {"unscaled_delta_time", t.unscaledDeltaTime},
          {"smooth_delta_time", t.smoothDeltaTime},
          {"fixed_delta_time", t.fixedDeltaTime},
          {"time_scale", t.timeScale},
          {"fixed_accumulator", t.fixedAccumulator},
          {"frame_count", t.frameCount}};
}

// The names must match those in ClockOf. A value that is missing or not a number leaves its field
// as it was.
void PutClock(const nlohmann::json& c, engine::TimeState& t) {
  auto get = [&](const char* name, auto& field) {
    if (auto it = c.find(name); it != c.end() && it->is_number()) field = it->get<std::decay_t<decltype(field)>>();
  };
  get("time", t.time);
  get("unscaled_time", t.unscaledTime);
  get("fixed_time", t.fixedTime);
  get("delta_time", t.deltaTime);
  get("unscaled_delta_time", t.unscaledDeltaTime);
  get("smooth_delta_time", t.smoothDeltaTime);
  get("fixed_delta_time", t.fixedDeltaTime);
  get("time_scale", t.timeScale);
  get("fixed_accumulator", t.fixedAccumulator);
  get("frame_count", t.frameCount);
}

// FNV-1a over raw bytes.
void Fold(std::uint64_t& h, const void* data, size_t size) {
  // Each result feeds the next, so the digest depends on the order of the bytes as well as their
  // values.
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
}

// The number of a replay named "<prefix><number>.hfreplay", or -1.
long NumberOf(const std::filesystem::path& path, const std::string& prefix) {
  const std::string name = path.filename().string();
  if (path.extension() != ReplayFile::EXTENSION || name.rfind(prefix, 0) != 0) return -1;
  const std::string digits = path.stem().string().substr(prefix.size());
  // Only plain digits count: "match-000012.hfreplay" gives 12, while "match-12a.hfreplay" and
  // "match-.hfreplay" give -1.
  if (digits.empty() || digits.size() > 12 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return -1;
  return std::stol(digits);
}

std::vector<std::pair<long, std::filesystem::path>> Numbered(const std::string& dir, const std::string& prefix) {
  std::vector<std::pair<long, std::filesystem::path>> found;
  std::error_code error;
  // With an error code instead of exceptions, a folder that does not exist simply yields an empty
  // list.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    if (long n = NumberOf(entry.path(), prefix); n >= 0 && entry.is_regular_file(error)) found.emplace_back(n, entry.path());
  // Directory order is unspecified. NextPath relies on the highest number being last, and Prune on
  // the lowest being first.
  std::sort(found.begin(), found.end());
  return found;
}

bool WriteInto(const ReplayFile& file, const std::string& dir, const std::string& prefix, std::string& path) {
  std::error_code ignored;
  // A failure here needs no handling of its own, because the write below then fails and is logged.
  std::filesystem::create_directories(dir, ignored);
  path = MatchReplay::NextPath(dir, prefix);
  std::string error;
  if (file.Write(path, error)) return true;
  engine::Log::Warning("Replay not saved: " + error);
  return false;
}

constexpr const char* MATCH_PREFIX = "match-";

}  // namespace

MatchReplay::MatchReplay(engine::World& world) : _world(world) {
  g_current = this;
  // Reported as the old scene goes, with the new one made but still empty: the moment before
  // anything of the arena draws from the generator or the clock.
  _unloadToken = _world.sceneUnloaded.Subscribe([this](engine::Scene*) { OnSceneBuilding(); });
  _fixedSystem = _world.AddSystem(engine::FramePhase::FixedStep, [this] { FoldPositions(); });
  _endOfFrameSystem = _world.AddSystem(engine::FramePhase::EndOfFrame, [this] {
    if (!_recordingArena) return;
    // The frame the match was started in: the attempt is counted as it starts.
    if (_recording.startFrame < 0 && !_playing)
      if (GameUserData* god = God(); god && god->AttemptsCount() > _recording.player.value("_attemptsCount", 0))
        _recording.startFrame = _frames;
    // Counted after the start test, so startFrame is zero-based: a match started in the 31st frame
    // gets 30, the value StartDue sees during that same frame of the playback.
    ++_frames;
  });
}

MatchReplay::~MatchReplay() {
  // Saves a match still under way. The callbacks removed next capture this object, so they must
  // not outlive it.
  FinishRecording();
  _world.sceneUnloaded.Unsubscribe(_unloadToken);
  _world.RemoveSystem(_fixedSystem);
  _world.RemoveSystem(_endOfFrameSystem);
  if (g_current == this) g_current = nullptr;
}

MatchReplay* MatchReplay::Current() { return g_current; }

engine::Vector2 MatchReplay::TakeStep(engine::Vector2 live) { return g_current ? g_current->Step(live) : live; }

engine::Vector2 MatchReplay::Step(engine::Vector2 live) {
  if (_playing) {
    // Playback ignores live input altogether: the stick reads zero before the arena begins and
    // after the recorded steps run out.
    if (!_playbackBegun || _nextStep >= _playing->steps.size()) return engine::Vector2{0.f};
    const ReplayFile::Step& s = _playing->steps[_nextStep++];
    return {Expand(s.x), Expand(s.y)};
  }
  const ReplayFile::Step s{Quantise(live.x), Quantise(live.y)};
  if (_recordingArena) _recording.steps.push_back(s);
  // The game gets the rounded value while recording too, not the live one. Otherwise the recorded
  // match would run on slightly different input than its playback.
  return {Expand(s.x), Expand(s.y)};
}

void MatchReplay::FoldPositions() {
  if (!_recordingArena && !_playbackBegun) return;
  for (const Character* c : Character::All()) {
    const engine::Vector3 p = c->transform().position();
    // Raw float bytes are folded, so two runs agree only if positions match to the last bit and
    // the characters come in the same order.
    Fold(_digest, &p.x, sizeof p.x);
    Fold(_digest, &p.y, sizeof p.y);
    Fold(_digest, &p.z, sizeof p.z);
  }
}

void MatchReplay::OnSceneBuilding() {
  const engine::Scene* next = _world.ActiveScene();
  // Must come before the flag is cleared, because Recording returns nothing once _recordingArena
  // is false.
  FinishRecording();
  _recordingArena = false;
  if (!next || next->name() != core::Scenes::SAMPLE_SCENE) return;
  if (_playing) {
    // Returning with _recordingArena still false is what makes Finished report true.
    if (_playbackBegun) return;  // the arena loads again after the match: the replay is over
    PutBack(*_playing);
    _playbackBegun = true;
    _recording = *_playing;  // frames are counted as when recording
  } else {
    BeginRecording();
  }
  _recordingArena = true;
  _frames = 0;
  _digest = 0xcbf29ce484222325ULL;
}

static core::AdsManager* Ads() {
  core::GameManager* registry = core::GameManager::instance();
  return registry && registry->HasManager<core::AdsManager>() ? registry->GetManager<core::AdsManager>() : nullptr;
}

void MatchReplay::BeginRecording() {
  _recording = ReplayFile{};
  _recording.seed = _seed;
  _recording.randomState = engine::Random::State();
  _recording.clock = ClockOf(_world.time());
  // Ad pacing reads the wall clock in whole seconds: the replay's wall clock runs on from the same
  // moment, fraction and all, and the pacing marks come back with it.
  _recording.clock["wall_ns"] = std::int64_t(
      std::chrono::duration_cast<std::chrono::nanoseconds>(core::TimeUtils::Now().time_since_epoch()).count());
  if (core::AdsManager* ads = Ads()) {
    _recording.clock["ads_session_start"] = ads->SessionStartTime();
    _recording.clock["ads_last_interstitial"] = ads->LastInterstitialShowTime();
  }
  // Going through text detaches the snapshot from the live record.
  if (GameUserData* god = God()) _recording.player = nlohmann::json::parse(god->ToJson().dump());
}

void MatchReplay::PutBack(const ReplayFile& file) {
  if (GameUserData* god = God()) {
    const std::string problems = god->FromJson(file.player);
    if (!problems.empty()) engine::Log::Warning("Replay: the player's record " + problems);
  }
  engine::Random::SetState(file.randomState);
  engine::TimeState& t = _world.time();
  PutClock(file.clock, t);
  const nlohmann::json& c = file.clock;
  if (c.contains("wall_ns") && c["wall_ns"].is_number_integer()) {
    const std::chrono::system_clock::time_point wall{std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::nanoseconds(c["wall_ns"].get<std::int64_t>()))};
    // Read after PutClock, so it is the restored time. If the recording began at 40 s, then at
    // 42.5 s the wall clock shows the recorded moment plus 2.5 s.
    const double since = t.unscaledTime;
    core::TimeUtils::SetClock([wall, since] {
      return wall + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(engine::Time::unscaledTime() - since));
    });
  }
  // The -1 default marks a replay without pacing marks, and the ads manager is then left
  // untouched.
  if (core::AdsManager* ads = Ads(); ads && c.value("ads_session_start", -1LL) >= 0)
    ads->RestorePacing(c.value("ads_session_start", 0u), c.value("ads_last_interstitial", 0u));
}

std::optional<ReplayFile> MatchReplay::Recording() const {
  // Nothing is offered during playback, outside the arena or before the match has started, so an
  // arena left without starting writes no file.
  if (_playing || !_recordingArena || _recording.startFrame < 0) return std::nullopt;
  // A copy receives the frame count, so a replay can be saved in mid-match while recording goes
  // on.
  ReplayFile file = _recording;
  file.frames = _frames;
  return file;
}

void MatchReplay::FinishRecording() {
  const std::optional<ReplayFile> file = Recording();
  if (!file) return;
  std::string path;
  // Old replays are removed only after the new one is written. The copy in _recordDir is never
  // pruned.
  if (WriteInto(*file, ReplaysDir(), MATCH_PREFIX, path)) Prune(ReplaysDir(), KEEP);
  if (!_recordDir.empty()) WriteInto(*file, _recordDir, MATCH_PREFIX, path);
}

std::string MatchReplay::SaveBesideGifs() {
  if (!g_current) return "";
  const std::optional<ReplayFile> file = g_current->Recording();
  std::string path;
  if (!file || !WriteInto(*file, engine::DataDir::File("gifs"), "replay-", path)) return "";
  engine::Log::Info("Replay saved to " + path);
  return path;
}

void MatchReplay::Play(ReplayFile file) {
  _playing = std::move(file);
  _playbackBegun = false;
  _nextStep = 0;
}

// An exact comparison, so it holds during a single frame and the caller has to ask every frame.
bool MatchReplay::StartDue() const { return _playbackBegun && _recordingArena && _frames == _playing->startFrame; }

// Leaving the arena ends the replay even if recorded frames remain.
bool MatchReplay::Finished() const { return _playbackBegun && (!_recordingArena || _frames >= _playing->frames); }

std::string MatchReplay::ReplaysDir() { return engine::DataDir::File("replays"); }

std::string MatchReplay::NextPath(const std::string& dir, const std::string& prefix) {
  const auto found = Numbered(dir, prefix);
  // One past the highest number, leaving gaps unfilled: with 3 and 7 present the next file gets
  // 000008.
  const long next = found.empty() ? 1 : found.back().first + 1;
  char number[24];
  std::snprintf(number, sizeof number, "%06ld", next);
  return dir + "/" + prefix + number + ReplayFile::EXTENSION;
}

void MatchReplay::Prune(const std::string& dir, int keep) {
  const auto found = Numbered(dir, MATCH_PREFIX);
  std::error_code ignored;
  // The list ascends, so the lowest numbers go first: 12 files with keep = 10 lose the first two.
  // Adding keep to i, rather than subtracting it from the size, avoids unsigned wrap-around when
  // there are fewer files than that.
  for (size_t i = 0; i + size_t(keep) < found.size(); ++i) std::filesystem::remove(found[i].second, ignored);
}

}  // namespace game
