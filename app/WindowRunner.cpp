#include "WindowRunner.h"

#include "HeadlessRunner.h"
#include "engine/platform/Log.h"

// Until the renderer lands the windowed front end runs the headless loop.
int RunWindowed(const AppOptions& options, const std::function<void()>&) {
  engine::Log::Warning("Window front end is not available yet; running headless");
  return RunHeadless(options);
}
