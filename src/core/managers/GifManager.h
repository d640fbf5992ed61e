#pragma once
#include <string>

#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/sdk/GifRecorder.h"

namespace core {

// Keeps the last seconds of play from the main camera and saves them as an animated GIF on
// request. Placed by design data; its operations are entry points for scene controls (no other
// code calls them) and it is not in the manager registry.
class GifManager : public engine::Component, public IBaseManager {
 public:
  static constexpr int FRAMES_PER_SECOND = 12;
  static constexpr float BUFFER_SECONDS = 5.f;
  static constexpr int REPEAT = 0;
  static constexpr int QUALITY = 100;
  static constexpr int FRAMES_PER_COLOR_SAMPLE = 12;
  static constexpr double SHARE_DELAY = 0.1;  // seconds of game time after the file is written
  static constexpr const char* SHARE_LAST_SAVED_GIF = "ShareLastSavedGif";
  static constexpr const char* SHARE_WAIT_TERM = "TarvoCore.Gif.Share.Wait";

  // The GIF is saved; listeners hand LastSavedGifName() to the platform's sharing.
  engine::Event<> OnGifSavedAndShared;

  std::string Material;  // resource path of the material for captured frames
  bool AutoAspect = false;
  int GifWidth = 400;
  int GifHeight = 400;
  bool RecordOnStart = false;  // start recording as soon as the recorder exists

  void Start() override;

  void StartGif();
  void StopGif();
  void SaveAndShareGif();
  void OnGifSaved(int id, const std::string& fileName);
  void ShareLastSavedGif();

  // The recorder's frames; empty without a recorder.
  engine::sdk::GifRecorder::Frames LastGifFrames() const;
  const std::string& LastSavedGifName() const { return _lastSavedGifName; }
  engine::sdk::GifRecorder* Recorder() const { return _currentRecorder.Get(); }

 private:
  engine::Ref<engine::sdk::GifRecorder> _currentRecorder;
  std::string _lastSavedGifName;
  engine::EventToken _savedToken = 0;
};

}  // namespace core
