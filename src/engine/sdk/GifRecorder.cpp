#include "engine/sdk/GifRecorder.h"

#include <algorithm>

#include <ctime>
#include <filesystem>

#include "engine/object/World.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/SafeFiles.h"
#include "engine/platform/Screen.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserPage.h"
#endif
#include "engine/render/Gl.h"
#include "engine/render/ScaledReadback.h"
#include "engine/time/Time.h"

namespace engine::sdk {

namespace {

// Only a window's GL context has a back buffer to read.
bool HasBackBuffer() {
  return World::Current() && World::Current()->IsDrawEnabled() && GlContextCurrent() && Screen::width() > 0 &&
         Screen::height() > 0;
}

// "" (one log line) when the data dir's gifs folder cannot be used, a link included.
std::string NewReplayPath(int id) {
  const std::string dir = DataDir::File("gifs");
  if (const std::string why = SafeFiles::MakeDir(dir); !why.empty()) {
    Log::Error("GifRecorder: " + dir + " " + why + "; replay not saved");
    return "";
  }
  return dir + "/replay-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(id) + ".gif";
}

}  // namespace

GifRecorder::~GifRecorder() {
  JoinFinishedWorkers(true);
  if (_readback && !GlContextCurrent()) static_cast<void>(_readback.release());
}

void GifRecorder::Setup(const Settings& settings) {
  _settings = settings;
  _width = std::max(1, settings.Width);
  _height = std::max(1, settings.Height);
  // The camera draws the whole screen, so its view has the screen's aspect.
  if (settings.AutoAspect && Screen::width() > 0 && Screen::height() > 0)
    _height = std::max(1, int(float(_width) * float(Screen::height()) / float(Screen::width()) + 0.5f));
  _capacity = size_t(std::max(1, int(float(std::max(1, settings.FramesPerSecond)) * std::max(0.f, settings.BufferSeconds) + 0.5f)));
  // A new size makes the old frames useless; a save in progress keeps its own references.
  _frames.clear();
}

void GifRecorder::Record() {
  _recording = true;
  _firstCapture = true;
  EnsureDrawHook();
}

void GifRecorder::Pause() {
  _recording = false;
  RemoveDrawHook();
}

// Captured in the draw phase, after the renderer, while the back buffer holds this frame.
void GifRecorder::EnsureDrawHook() {
  if (_drawHook >= 0 || !World::Current()) return;
  _drawHook = World::Current()->AddSystem(FramePhase::Draw, [this] { CaptureIfDue(); });
}

void GifRecorder::RemoveDrawHook() {
  if (_drawHook >= 0 && World::Current()) World::Current()->RemoveSystem(_drawHook);
  _drawHook = -1;
}

void GifRecorder::CaptureIfDue() {
  if (!_recording) return;
  const double now = Time::unscaledTime();
  // A quarter of a 60 fps frame of slack, so frame times summed in floats keep the rhythm.
  if (!_firstCapture && now + 0.004 < _nextCaptureTime) return;
  const double interval = 1.0 / std::max(1, _settings.FramesPerSecond);
  // Keep the rhythm, but after a stall start over instead of catching up.
  _nextCaptureTime = _firstCapture ? now + interval : std::max(_nextCaptureTime + interval, now);
  _firstCapture = false;
  if (_source) {
    if (_source(_scratch)) CaptureFrame(_scratch);
    return;
  }
  if (!HasBackBuffer()) return;
  // The GPU scales the frame down; only the small picture is read back.
  if (!_readback) _readback = std::make_unique<ScaledReadback>();
  std::shared_ptr<Image> frame = NextSlot();
  if (_readback->Read(Screen::width(), Screen::height(), _width, _height, *frame)) _frames.push_back(std::move(frame));
}

std::shared_ptr<Image> GifRecorder::NextSlot() {
  std::shared_ptr<Image> slot;
  if (_frames.size() >= _capacity) {
    slot = std::move(_frames.front());
    _frames.pop_front();
  }
  // A frame a save is still writing stays untouched; anything else is reused as it is.
  if (!slot || slot.use_count() > 1 || slot->width() != _width || slot->height() != _height)
    slot = std::make_shared<Image>(_width, _height);
  return slot;
}

void GifRecorder::BuildColumnTable(int sourceWidth) {
  _columns.resize(size_t(_width));
  for (int x = 0; x < _width; ++x) _columns[size_t(x)] = std::min(sourceWidth - 1, int((x + 0.5) * sourceWidth / _width)) * 4;
  _columnsFor = sourceWidth;
}

void GifRecorder::CaptureFrame(const Image& source) {
  if (source.empty()) return;
  if (_columnsFor != source.width() || int(_columns.size()) != _width) BuildColumnTable(source.width());
  std::shared_ptr<Image> frame = NextSlot();
  const std::uint8_t* from = source.pixels().data();
  std::uint8_t* to = frame->pixels().data();
  const size_t sourceStride = size_t(source.width()) * 4;
  for (int y = 0; y < _height; ++y) {
    const std::uint8_t* row = from + size_t(std::min(source.height() - 1, int((y + 0.5) * source.height() / _height))) * sourceStride;
    for (int x = 0; x < _width; ++x, to += 4) {
      const std::uint8_t* p = row + _columns[size_t(x)];
      to[0] = p[0], to[1] = p[1], to[2] = p[2], to[3] = 255;
    }
  }
  _frames.push_back(std::move(frame));
}

int GifRecorder::Save(const std::string& path) {
  const int id = ++_nextId;
  const std::string target = path.empty() ? NewReplayPath(id) : path;
  if (target.empty()) {
    std::lock_guard lock(_doneMutex);
    _done.push_back(Done{id, std::string()});
    return id;
  }
  GifEncoder::Options options;
  options.FramesPerSecond = _settings.FramesPerSecond;
  options.Repeat = _settings.Repeat;
  options.Quality = _settings.Quality;
  options.FramesPerColorSample = _settings.FramesPerColorSample;
  auto finished = std::make_shared<bool>(false);
  ++_saving;
  JoinFinishedWorkers(false);
  auto encode = [this, id, target, options, finished, frames = GetFrames()] {
    std::string error;
    const bool ok = GifEncoder::Write(frames, options, target, error);
    if (!ok) Log::Error("GifRecorder: cannot save " + target + ": " + error);
    std::lock_guard lock(_doneMutex);
    _done.push_back(Done{id, ok ? target : std::string()});
    *finished = true;
  };
#ifdef __EMSCRIPTEN__
  // The page has no worker threads: encode at once, reported at the next update as on the desktop.
  encode();
  _workers.push_back(Worker{std::thread(), finished});
#else
  _workers.push_back(Worker{std::thread(std::move(encode)), finished});
#endif
  return id;
}

bool GifRecorder::IsSaving() const { return _saving > 0; }

void GifRecorder::Update() {
  std::vector<Done> done;
  {
    std::lock_guard lock(_doneMutex);
    done.swap(_done);
  }
  for (const Done& d : done) {
    --_saving;
#ifdef __EMSCRIPTEN__
    if (!d.path.empty()) BrowserPage::Download(d.path);  // the page's files vanish with the tab
#endif
    OnFileSaved.Invoke(d.id, d.path);
  }
  if (!done.empty()) JoinFinishedWorkers(false);
}

void GifRecorder::JoinFinishedWorkers(bool all) {
  for (auto it = _workers.begin(); it != _workers.end();) {
    bool finished;
    {
      std::lock_guard lock(_doneMutex);
      finished = *it->finished;
    }
    if (finished || all) {
      if (it->thread.joinable()) it->thread.join();
      it = _workers.erase(it);
    } else {
      ++it;
    }
  }
}

void GifRecorder::OnDestroy() {
  RemoveDrawHook();
  JoinFinishedWorkers(true);
  // Its GL objects go with the context; without one there is nothing left to delete.
  if (_readback && !GlContextCurrent()) static_cast<void>(_readback.release());
  _readback.reset();
}

}  // namespace engine::sdk
