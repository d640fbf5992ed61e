/*
 * Records play and carries a finished GIF to its listeners. Start attaches a recorder to this
 * object, and StartGif configures it and sets it recording. SaveAndShareGif begins a save and puts
 * up a waiting window; the recorder's saved event then leads to OnGifSaved, which schedules
 * ShareLastSavedGif to notify listeners and close the window. Without a recorder, as before Start,
 * the recording and saving calls do nothing.
 */
#include "core/managers/GifManager.h"

#include "core/analytics/AnalyticsEvent.h"
#include "core/analytics/AnalyticsManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "core/ui/BlockWindow.h"
#include "core/ui/UiManager.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace core {

namespace {
void Report(const char* name) {
  GameManager* registry = GameManager::instance();
  // Analytics is optional: without a registry or an AnalyticsManager the event is dropped.
  // HasManager is asked first because GetManager throws when nothing matches.
  if (registry && registry->HasManager<AnalyticsManager>()) registry->GetManager<AnalyticsManager>()->SendEvent(AnalyticsEvent(name));
}
UiManager* Ui() {
  GameManager* registry = GameManager::instance();
  return registry && registry->HasManager<UiManager>() ? registry->GetManager<UiManager>() : nullptr;
}
}  // namespace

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
  // At 12 frames per second over 5 seconds, the settings ask for about 60 frames of history.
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
  Report("share:replay:started");
  recorder->Save();
  // The token keeps this to one subscription. Without the check, a second save would add another
  // handler and each finished file would be handled twice.
  if (!_savedToken)
    _savedToken = recorder->OnFileSaved.Subscribe(this, [this](int id, const std::string& file) { OnGifSaved(id, file); });
  UiManager* ui = Ui();
  // The save has already been requested by now, so a missing UI costs only the waiting window.
  if (!ui) return;
  if (engine::GameObject* window = ui->OpenWindow<BlockWindow>())
    if (auto* block = window->GetComponent<BlockWindow>())
      block->SetDescriptionText(GameManager::instance()->GetManager<LocalizationManager>()->GetTranslation(SHARE_WAIT_TERM));
}

void GifManager::OnGifSaved(int /*id*/, const std::string& fileName) {
  // A file that could not be written was logged by the recorder: nothing to share, but the
  // player must not be left behind the waiting window.
  if (fileName.empty()) {
    if (UiManager* ui = Ui()) ui->CloseWindow<BlockWindow>();
    return;
  }
  // The delayed call carries no file name; ShareLastSavedGif and the listeners read it from this
  // field.
  _lastSavedGifName = fileName;
  Invoke(SHARE_LAST_SAVED_GIF, SHARE_DELAY, [this] { ShareLastSavedGif(); });
}

void GifManager::ShareLastSavedGif() {
  engine::Log::Info("GifManager: replay saved to " + _lastSavedGifName);
  // Listeners run while the waiting window is still open.
  OnGifSavedAndShared.Invoke();
  if (UiManager* ui = Ui()) ui->CloseWindow<BlockWindow>();
  Report("share:replay:completed");
}

engine::sdk::GifRecorder::Frames GifManager::LastGifFrames() const {
  engine::sdk::GifRecorder* recorder = _currentRecorder.Get();
  return recorder ? recorder->GetFrames() : engine::sdk::GifRecorder::Frames{};
}

}  // namespace core
