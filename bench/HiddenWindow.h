#pragma once
// A hidden window for the benchmarks that draw: its GL context is what they need, not its pixels.
#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/Window.h"

namespace hf_bench {

// None without a display or an OpenGL 3.3 context. The platform's own start-up lines stay off
// the terminal, so the benchmark's table reads cleanly.
inline std::unique_ptr<engine::Window> OpenHiddenWindow(int width, int height) {
  engine::Log::SetStderrEnabled(false);
  engine::WindowSettings settings;
  settings.width = width;
  settings.height = height;
  settings.visible = false;
  auto window = engine::Window::Create(settings);
  engine::Log::SetStderrEnabled(true);
  return window;
}

}  // namespace hf_bench
