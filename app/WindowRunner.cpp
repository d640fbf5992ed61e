#include "WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/object/World.h"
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

constexpr float FIRST_FRAME_SECONDS = 1.f / 60.f;
// A stalled game clock (time scale 0) still gets its screenshot this much real time later.
constexpr double SCREENSHOT_REAL_GRACE = 5.0;
constexpr auto LIVE_LAYOUT_PERIOD = std::chrono::milliseconds(200);

// The screenshot and the layout dump are taken on the same frame.
bool CaptureDue(const AppOptions& o) {
  if (o.screenshotPath.empty() && o.layoutPath.empty()) return false;
  return engine::Time::time() >= o.screenshotAfter ||
         engine::Time::unscaledTime() >= o.screenshotAfter + SCREENSHOT_REAL_GRACE;
}

int SaveScreenshot(const engine::Image& image, const AppOptions& o) {
  if (o.screenshotPath.empty()) return 0;
  if (!image.SavePng(o.screenshotPath)) return 1;
  engine::Log::Info("Screenshot written to " + o.screenshotPath);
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

void LogFirstFrame() {
  char line[96];
  std::snprintf(line, sizeof line, "Window: first frame drawn %.0f ms after start", engine::ProcessClock::SinceStart());
  engine::Log::Info(line);
}

// With a target frame rate we pace frames ourselves; without one, vsync does.
void Pace(engine::Window& window, Clock::time_point frameStart) {
  const int target = engine::Application::targetFrameRate();
  const bool vsync = target <= 0;
  if (window.vsync() != vsync) window.SetVsync(vsync);
  if (vsync) return;
  std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / target));
}

}  // namespace

int RunWindowed(const AppOptions& options, const std::function<void()>& boot) {
  engine::World world;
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
  engine::Input::AttachTo(world);
  renderer.AttachTo(world);
  ApplySafeInsets(options);
  boot();

  bool firstFrame = true;
  Clock::time_point last = Clock::now(), lastLayout = last - LIVE_LAYOUT_PERIOD;
  while (!window->ShouldClose() && !engine::Application::IsQuitRequested()) {
    window->PollEvents();
    bool iconified = false;
    if (window->TakeIconifyChange(iconified)) world.SetApplicationPaused(iconified);
    if (window->iconified()) {  // nothing to show: wait without spinning, and do not count the gap
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = Clock::now();
      continue;
    }
    const Clock::time_point start = Clock::now();
    const float dt = firstFrame ? FIRST_FRAME_SECONDS : std::chrono::duration<float>(start - last).count();
    last = start;
    engine::FrameStats& stats = engine::FrameStats::Instance();
    stats.BeginFrame();
    world.Tick(dt);
    // The back buffer is read before the swap: afterwards its contents are undefined.
    const bool shoot = CaptureDue(options), liveShot = LiveShotWanted(options);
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
