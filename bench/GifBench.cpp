// Replay GIFs: what recording costs the main thread per captured frame (scaling into the rolling
// buffer, and with a window the read-back before it), and what encoding 5 s costs the worker.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScaledReadback.h"
#include "engine/sdk/GifEncoder.h"
#include "engine/sdk/GifRecorder.h"

using namespace engine;

namespace {

constexpr int SCREEN_W = 720, SCREEN_H = 1280;

// A frame with some structure, so palette building and LZW see realistic data.
Image Scene(int width, int height, int phase) {
  Image image(width, height);
  auto& px = image.pixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &px[(size_t(y) * width + x) * 4];
      const bool cell = ((x + phase) / 48 + y / 48) % 2;
      p[0] = std::uint8_t(cell ? 230 : 90 + y * 100 / height);
      p[1] = std::uint8_t(cell ? 200 : 150);
      p[2] = std::uint8_t((x * 255) / width);
      p[3] = 255;
    }
  return image;
}

sdk::GifRecorder* FullRecorder(World&) {
  Log::SetStderrEnabled(false);
  auto* recorder = GameObject::Create("Gif")->AddComponent<sdk::GifRecorder>();
  sdk::GifRecorder::Settings settings;
  settings.AutoAspect = false;
  recorder->Setup(settings);  // 400×400, 12 fps, 5 s
  const Image screen = Scene(SCREEN_W, SCREEN_H, 0);
  for (size_t i = 0; i < recorder->Capacity(); ++i) recorder->CaptureFrame(screen);
  return recorder;
}

// Scaling one 720×1280 frame into a full 400×400 buffer (the oldest frame's pixels are reused).
void BM_GifCaptureFrame400(benchmark::State& state) {
  World world;
  sdk::GifRecorder* recorder = FullRecorder(world);
  const Image screen = Scene(SCREEN_W, SCREEN_H, 7);
  for (auto _ : state) recorder->CaptureFrame(screen);
  state.counters["frames"] = double(recorder->GetFrames().size());
}
BENCHMARK(BM_GifCaptureFrame400)->Unit(benchmark::kMicrosecond);

Window* SharedWindow() {
  static std::unique_ptr<Window> window = [] {
    Log::SetStderrEnabled(false);
    WindowSettings s;
    s.visible = false;
    auto w = Window::Create(s);
    if (!w) std::fprintf(stderr, "GifBench: no display or no OpenGL context; read-back skipped\n");
    return w;
  }();
  return window.get();
}

// With a window: the GPU scales the drawn 720×1280 frame to 400×400 and only that is read back
// (what recording does per captured frame), against reading the whole frame and scaling on the CPU.
void BM_GifReadBackScaled400(benchmark::State& state) {
  if (!SharedWindow()) {
    state.SkipWithError("no display");
    return;
  }
  RenderTarget target(SCREEN_W, SCREEN_H);
  target.Bind();
  glClearColor(0.3f, 0.5f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  // The top half red (GL counts rows from the bottom), so the frame must come out red on top.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, SCREEN_H / 2, SCREEN_W, SCREEN_H / 2);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  ScaledReadback readback;
  Image frame;
  for (auto _ : state) readback.Read(SCREEN_W, SCREEN_H, 400, 400, frame);
  RenderTarget::Unbind();
  if (frame.GetPixel(200, 10).r < 0.9f || frame.GetPixel(200, 390).r > 0.5f) state.SkipWithError("frame upside down");
}
BENCHMARK(BM_GifReadBackScaled400)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GifReadBackFullThenCapture400(benchmark::State& state) {
  if (!SharedWindow()) {
    state.SkipWithError("no display");
    return;
  }
  World world;
  sdk::GifRecorder* recorder = FullRecorder(world);
  RenderTarget target(SCREEN_W, SCREEN_H);
  target.Bind();
  glClearColor(0.3f, 0.5f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  for (auto _ : state) recorder->CaptureFrame(Renderer::ReadPixels(SCREEN_W, SCREEN_H));
  RenderTarget::Unbind();
}
BENCHMARK(BM_GifReadBackFullThenCapture400)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The worker's share: 5 s at 12 fps (60 frames of 400×400) to a file.
void BM_GifEncodeFiveSeconds(benchmark::State& state) {
  sdk::GifEncoder::Frames frames;
  for (int i = 0; i < 60; ++i) frames.push_back(std::make_shared<Image>(Scene(400, 400, i * 4)));
  const std::string path = "/tmp/hotfuse-gifbench-" + std::to_string(::getpid()) + ".gif";
  std::string error;
  for (auto _ : state)
    if (!sdk::GifEncoder::Write(frames, {}, path, error)) state.SkipWithError(error.c_str());
  std::remove(path.c_str());
}
BENCHMARK(BM_GifEncodeFiveSeconds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
