#include "WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/object/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/ProcessClock.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float FIRST_FRAME_SECONDS = 1.f / 60.f;
// A stalled game clock (time scale 0) still gets its screenshot this much real time later.
constexpr double SCREENSHOT_REAL_GRACE = 5.0;

bool ScreenshotDue(const AppOptions& o) {
  if (o.screenshotPath.empty()) return false;
  return engine::Time::time() >= o.screenshotAfter ||
         engine::Time::unscaledTime() >= o.screenshotAfter + SCREENSHOT_REAL_GRACE;
}

int SaveScreenshot(const engine::Image& image, const AppOptions& o) {
  if (!image.SavePng(o.screenshotPath)) return 1;
  engine::Log::Announce("Screenshot written to " + o.screenshotPath);
  return 0;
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
  boot();

  bool firstFrame = true;
  Clock::time_point last = Clock::now();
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
    world.Tick(dt);
    // The back buffer is read before the swap: afterwards its contents are undefined.
    const bool shoot = ScreenshotDue(options);
    engine::Image shot;
    if (shoot) shot = engine::Renderer::ReadPixels(engine::Screen::width(), engine::Screen::height());
    window->SwapBuffers();
    if (firstFrame) LogFirstFrame();
    firstFrame = false;
    if (shoot) return SaveScreenshot(shot, options);
    Pace(*window, start);
  }
  return 0;
}
