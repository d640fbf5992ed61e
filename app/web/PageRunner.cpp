#include "PageRunner.h"

#include <emscripten.h>

#include <cstdio>

#include "FrameSteps.h"
#include "engine/object/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ProcessClock.h"
#include "engine/platform/web/BrowserPage.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace {

struct Page {
  engine::World world;
  engine::Renderer* renderer = nullptr;
  double lastMs = 0;
  FrameSteps steps;
  bool firstFrame = true;
  bool resumed = false;
};

// clang-format off
EM_JS(void, hf_mark_first_frame, (), { Module.hfFirstFrameAt = performance.now(); });
// The last frames' tick times (simulation and draw calls, not the browser's compositing), for
// measurements from the page.
EM_JS(void, hf_record_tick, (double ms), {
  var t = Module.hfTickMs || (Module.hfTickMs = []);
  t.push(ms);
  if (t.length > 1200) t.splice(0, t.length - 1200);
});
// clang-format on

void Frame(void* arg) {
  auto* page = static_cast<Page*>(arg);
  engine::BrowserPage::Poll();
  const double now = emscripten_get_now();
  // The gap a hidden tab leaves (it gets no animation frames) is not played as game time.
  const int due = page->firstFrame || page->resumed ? 1 : page->steps.Due((now - page->lastMs) / 1000.0);
  page->lastMs = now;
  page->resumed = false;
  // A faster display than the game's frame gets some animation frames with nothing due.
  if (due == 0) return;
  // Frames caught up after a stall are not drawn: drawing each would make the next stall longer.
  for (int i = 0; i < due; ++i) {
    page->world.SetDrawEnabled(i == due - 1);
    page->world.Tick(FRAME_SECONDS);
  }
  hf_record_tick(emscripten_get_now() - now);
  if (page->firstFrame) {
    char line[96];
    std::snprintf(line, sizeof line, "Page: first frame drawn %.0f ms after start", engine::ProcessClock::SinceStart());
    engine::Log::Info(line);
    hf_mark_first_frame();
    page->firstFrame = false;
  }
  if (engine::Application::IsQuitRequested()) emscripten_cancel_main_loop();
}

}  // namespace

int RunInPage(const AppOptions&, const std::function<void()>& boot) {
  // The page keeps running after this returns to the browser: everything lives on the heap.
  auto* page = new Page;
  if (!engine::BrowserPage::Start()) return 1;
  page->renderer = new engine::Renderer;
  if (!page->renderer->ok()) {
    engine::Log::Error("Renderer: could not start");
    return 1;
  }
  engine::Input::AttachTo(page->world);
  page->renderer->AttachTo(page->world);
  engine::BrowserPage::SetVisibilityHandler([page](bool hidden) {
    engine::Log::Info(hidden ? "Page: hidden, the game pauses" : "Page: shown, the game resumes");
    page->world.SetApplicationPaused(hidden);
    if (!hidden) page->resumed = true;
  });
  engine::PreferenceStore::SetAfterFlush([](const std::string&) { engine::BrowserPage::SyncStorage(); });
  engine::BrowserPage::ReportStorageState();
  boot();
  emscripten_set_main_loop_arg(Frame, page, 0, 1);
  return 0;
}
