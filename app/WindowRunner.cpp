#include "WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "FrameSteps.h"
#include "MatchDriver.h"
#include "ReplayPlayback.h"
#include "core/managers/GameManager.h"
#include "core/managers/GifManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/sdk/GifRecorder.h"
#include "game/managers/SampleSceneManager.h"
#include "game/replay/MatchReplay.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/ProcessClock.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"
#include "engine/ui/UiLayoutDump.h"
#include "engine/ui/UiSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

// A stalled game clock (time scale 0) still gets its screenshot this much real time later.
constexpr double SCREENSHOT_REAL_GRACE = 5.0;
constexpr auto LIVE_LAYOUT_PERIOD = std::chrono::milliseconds(200);

// Counted here rather than read from the world's clock, which a replay sets back to the
// recorded match's.
struct RunClock {
  double game = 0, real = 0;
  void Add() {
    game += engine::Time::deltaTime();
    real += engine::Time::unscaledDeltaTime();
  }
};

// The screenshot and the layout dump are taken on the same frame.
bool CaptureDue(const AppOptions& o, const RunClock& clock) {
  if (o.screenshotPath.empty() && o.layoutPath.empty()) return false;
  return clock.game >= o.screenshotAfter || clock.real >= o.screenshotAfter + SCREENSHOT_REAL_GRACE;
}

int SaveScreenshot(const engine::Image& image, const AppOptions& o) {
  if (o.screenshotPath.empty()) return 0;
  if (!image.SavePng(o.screenshotPath)) return 1;
  engine::Log::Announce("Screenshot written to " + o.screenshotPath);
  return 0;
}

bool WriteLayout(const std::string& path) {
  const engine::ui::UiSystem* ui = engine::ui::UiSystem::Find();
  const engine::Vector2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
  const engine::ui::UiFrame empty;
  return engine::ui::UiLayoutDump::Write(path, ui ? ui->frame() : empty, screen, engine::Screen::safeArea());
}

int SaveLayout(const AppOptions& o) {
  if (o.layoutPath.empty()) return 0;
  if (!WriteLayout(o.layoutPath)) {
    engine::Log::Error("Layout: cannot write " + o.layoutPath);
    return 1;
  }
  engine::Log::Info("Layout written to " + o.layoutPath);
  return 0;
}

// A check driving the window asks for a screenshot with the rectangles of the same frame by
// creating FILE.want; the game answers with FILE.shot.png and FILE.shot.json.
bool LiveShotWanted(const AppOptions& o) {
  return !o.liveLayoutPath.empty() && std::filesystem::exists(o.liveLayoutPath + ".want");
}

// Written aside and renamed, so a reader never sees half a file.
void UpdateLiveLayout(const AppOptions& o, Clock::time_point& last, const engine::Image* shot) {
  if (o.liveLayoutPath.empty() || (!shot && Clock::now() - last < LIVE_LAYOUT_PERIOD)) return;
  last = Clock::now();
  const std::string aside = o.liveLayoutPath + ".part";
  if (!WriteLayout(aside) || std::rename(aside.c_str(), o.liveLayoutPath.c_str()) != 0)
    engine::Log::Error("Layout: cannot write " + o.liveLayoutPath);
  if (!shot) return;
  // The pair is written before the request goes, so the request's removal says both are there.
  const std::string png = o.liveLayoutPath + ".shot.png", json = o.liveLayoutPath + ".shot.json";
  if (!shot->SavePng(png) || !WriteLayout(json)) engine::Log::Error("Layout: cannot write " + png);
  std::error_code ignored;
  std::filesystem::remove(o.liveLayoutPath + ".want", ignored);
}

void ApplySafeInsets(const AppOptions& o) {
  if (!o.safeInsets) return;
  const auto [top, right, bottom, left] = *o.safeInsets;
  engine::Screen::SetSafeArea({float(left), float(bottom), float(engine::Screen::width() - left - right),
                               float(engine::Screen::height() - top - bottom)});
}

// A stall longer than the game clock may take in one frame: the game slows for it, and the log
// shows it next to whatever happened in the match at that moment.
void LogLongFrame(double dt) {
  if (dt <= engine::Time::kMaximumDeltaTime) return;
  char line[128];
  std::snprintf(line, sizeof line, "Window: a frame of %.2f s at game time %.2f; the game clock takes %.2f s of it", dt,
                engine::Time::time(), engine::Time::kMaximumDeltaTime);
  engine::Log::Info(line);
}

void LogFirstFrame() {
  char line[96];
  std::snprintf(line, sizeof line, "Window: first frame drawn %.0f ms after start", engine::ProcessClock::SinceStart());
  engine::Log::Announce(line);
}

// With a target frame rate we pace frames ourselves; without one, vsync does.
void Pace(engine::Window& window, Clock::time_point frameStart) {
  const int target = engine::Application::targetFrameRate();
  const bool vsync = target <= 0;
  // Vsync is switched only on a change, so the game may alter its target rate while running.
  if (window.vsync() != vsync) window.SetVsync(vsync);
  if (vsync) return;
  // Measured from the frame's start, so its work counts: at a target of 50, a frame that took 5 ms
  // waits another 15, and one over 20 ms does not wait.
  std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / target));
}

// With --gif: once the replayed match is decided, the recorder's last seconds go into the file.
class GifExport {
 public:
  explicit GifExport(std::string path) : _path(std::move(path)) {}
  bool Wanted() const { return !_path.empty(); }
  bool Done() const { return _done; }
  bool Ok() const { return _ok; }

  // The GIF ends where the match was decided.
  void StopRecording() {
    if (engine::sdk::GifRecorder* recorder = Recorder()) recorder->Pause();
  }

  void Begin() {
    if (_begun) return;
    _begun = true;
    engine::sdk::GifRecorder* recorder = Recorder();
    if (!recorder || recorder->GetFrames().empty()) return Finish(false, "the GIF recorder holds no frames");
    recorder->Pause();
    recorder->OnFileSaved.Subscribe([this](int, const std::string& file) {
      std::error_code error;
      if (!file.empty()) std::filesystem::copy_file(file, _path, std::filesystem::copy_options::overwrite_existing, error);
      Finish(!file.empty() && !error, error ? error.message() : "the recorder could not write it");
    });
    recorder->Save();
  }

 private:
  static engine::sdk::GifRecorder* Recorder() {
    engine::GameObject* holder = core::SceneObjectUtils::FindByRootPath("GifManager");
    auto* gif = holder ? holder->GetComponent<core::GifManager>() : nullptr;
    return gif ? gif->Recorder() : nullptr;
  }

  void Finish(bool ok, const std::string& why) {
    _done = true;
    _ok = ok;
    if (ok) engine::Log::Info("Replay GIF written to " + _path);
    else engine::Log::Error("Replay GIF not written: " + why);
  }

  std::string _path;
  bool _begun = false, _done = false, _ok = false;
};

bool MatchDecided() {
  core::GameManager* registry = core::GameManager::instance();
  return registry && registry->HasManager<game::SampleSceneManager>() &&
         registry->GetManager<game::SampleSceneManager>()->IsMatchOver();
}

}  // namespace

int RunWindowed(const AppOptions& options, const std::function<void()>& boot) {
  std::optional<game::ReplayFile> replayFile;
  if (!options.replay.empty() && !(replayFile = LoadReplayOrRefuse(options.replay))) return 1;
  engine::World world;
  game::MatchReplay replay(world);
  std::unique_ptr<MatchDriver> replayDriver;
  GifExport gifExport(options.gifPath);
  engine::WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  auto window = engine::Window::Create(settings);
  if (!window) return 1;
  engine::Renderer renderer;
  if (!renderer.ok()) {
    engine::Log::Error("Renderer: could not start");
    return 1;
  }
  if (replayFile) {  // the player watches: no input reaches the game
    replay.Play(*replayFile);
    replayDriver = std::make_unique<MatchDriver>(world, ReplayDriverSettings(*replayFile, replay));
    // The same line the headless runner prints, to show the window watched the same match.
    replayDriver->OnMatchRecord = [&replay](const nlohmann::json& record) { PrintMatchLine(record, replay); };
  } else {
    engine::Input::AttachTo(world);
  }
  renderer.AttachTo(world);
  ApplySafeInsets(options);
  boot();

  bool firstFrame = true;
  FrameSteps steps;
  RunClock runClock;
  Clock::time_point last = Clock::now(), lastLayout = last - LIVE_LAYOUT_PERIOD;
  while (!window->ShouldClose() && !engine::Application::IsQuitRequested()) {
    if (replayFile) {
      if (gifExport.Wanted() && MatchDecided()) gifExport.StopRecording();
      // Saved once the match's line is out, so the export reports the match it shows.
      if (gifExport.Wanted() && (replayDriver->Done() || replay.Finished())) gifExport.Begin();
      if (gifExport.Done()) return gifExport.Ok() ? 0 : 1;
      if (!gifExport.Wanted() && replay.Finished()) return 0;
    }
    window->PollEvents();
    bool iconified = false;
    if (window->TakeIconifyChange(iconified)) world.SetApplicationPaused(iconified);
    if (window->iconified()) {  // nothing to show: wait without spinning, and do not count the gap
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = Clock::now();
      continue;
    }
    Clock::time_point start = Clock::now();
    const Clock::time_point previous = last;
    int due = firstFrame ? 1 : steps.Due(std::chrono::duration<double>(start - last).count());
    // Early for the next frame: wait for it here, so the input gathered goes to exactly one frame.
    while (due == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const Clock::time_point now = Clock::now();
      due = steps.Due(std::chrono::duration<double>(now - start).count());
      start = now;
    }
    last = start;
    LogLongFrame(std::chrono::duration<double>(start - previous).count());
    engine::FrameStats& stats = engine::FrameStats::Instance();
    stats.BeginFrame();
    // Frames caught up after a stall are not drawn: drawing each would make the next stall longer.
    for (int i = 0; i < due; ++i) {
      world.SetDrawEnabled(i == due - 1);
      world.Tick(FRAME_SECONDS);
      runClock.Add();
    }
    // The back buffer is read before the swap: afterwards its contents are undefined.
    const bool shoot = CaptureDue(options, runClock), liveShot = LiveShotWanted(options);
    engine::Image shot;
    if ((shoot && !options.screenshotPath.empty()) || liveShot)
      shot = engine::Renderer::ReadPixels(engine::Screen::width(), engine::Screen::height());
    {
      engine::FrameStats::Scope timing(engine::FrameStats::Swap);
      window->SwapBuffers();
    }
    stats.EndFrame();
    if (firstFrame) LogFirstFrame();
    UpdateLiveLayout(options, lastLayout, liveShot ? &shot : nullptr);
    firstFrame = false;
    if (shoot) return std::max(SaveScreenshot(shot, options), SaveLayout(options));
    Pace(*window, start);
  }
  return 0;
}
