#include "core/managers/GifManager.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace core {

// The analytics events "share:replay:started" / "share:replay:completed" and the blocking info
// window with "TarvoCore.Gif.Share.Wait" join SaveAndShareGif and ShareLastSavedGif once the
// analytics and window managers are in the build.

void GifManager::Start() {
  _currentRecorder = gameObject()->AddComponent<engine::sdk::GifRecorder>();
  if (RecordOnStart) StartGif();
}

void GifManager::StartGif() {
  engine::sdk::GifRecorder* recorder = _currentRecorder.Get();
  if (!recorder) return;
  engine::sdk::GifRecorder::Settings settings;
  settings.camera = engine::Camera::main();
  settings.AutoAspect = AutoAspect;
  settings.Width = GifWidth;
  settings.Height = GifHeight;
  settings.FramesPerSecond = FRAMES_PER_SECOND;
  settings.BufferSeconds = BUFFER_SECONDS;
  settings.Repeat = REPEAT;
  settings.Quality = QUALITY;
  settings.FramesPerColorSample = FRAMES_PER_COLOR_SAMPLE;
  recorder->Setup(settings);
  recorder->Record();
}

void GifManager::StopGif() {
  if (engine::sdk::GifRecorder* recorder = _currentRecorder.Get()) recorder->Pause();
}

void GifManager::SaveAndShareGif() {
  engine::sdk::GifRecorder* recorder = _currentRecorder.Get();
  if (!recorder) return;
  if (!_savedToken)
    _savedToken = recorder->OnFileSaved.Subscribe(this, [this](int id, const std::string& file) { OnGifSaved(id, file); });
  recorder->Save();
}

void GifManager::OnGifSaved(int /*id*/, const std::string& fileName) {
  // A file that could not be written was logged by the recorder; there is nothing to share (the
  // waiting window, once it exists, must close here too).
  if (fileName.empty()) return;
  _lastSavedGifName = fileName;
  Invoke(SHARE_LAST_SAVED_GIF, SHARE_DELAY, [this] { ShareLastSavedGif(); });
}

void GifManager::ShareLastSavedGif() {
  engine::Log::Info("GifManager: replay saved to " + _lastSavedGifName);
  OnGifSavedAndShared.Invoke();
}

engine::sdk::GifRecorder::Frames GifManager::LastGifFrames() const {
  engine::sdk::GifRecorder* recorder = _currentRecorder.Get();
  return recorder ? recorder->GetFrames() : engine::sdk::GifRecorder::Frames{};
}

}  // namespace core
