#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/render/Image.h"
#include "engine/render/ScaledReadback.h"
#include "engine/sdk/GifEncoder.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace engine::sdk {

// Records the last seconds of what the screen shows into a rolling buffer of small frames and
// saves them as an animated GIF. Capturing runs on the main thread (a scaled copy of the frame
// just drawn); encoding and writing run on a worker thread whose completion is handed back to
// the main thread at this component's next update.
class GifRecorder : public Component {
 public:
  struct Settings {
    Camera* camera = nullptr;      // its view's aspect gives the height under AutoAspect
    Material* material = nullptr;  // kept for the caller; frames are taken as drawn
    bool AutoAspect = true;
    int Width = 400;
    int Height = 400;
    int FramesPerSecond = 12;
    float BufferSeconds = 5;
    int Repeat = 0;
    int Quality = 100;
    int FramesPerColorSample = 12;
  };
  using Frames = GifEncoder::Frames;
  // The frame just drawn at full size; false when there is none (no window).
  using FrameSource = std::function<bool(Image&)>;

  // After a Save(): its id and the written file, or an empty path when writing failed (logged).
  Event<int, const std::string&> OnFileSaved;

  ~GifRecorder() override;

  void Setup(const Settings& settings);
  const Settings& settings() const { return _settings; }
  // Frame size after AutoAspect.
  int FrameWidth() const { return _width; }
  int FrameHeight() const { return _height; }

  void Record();
  void Pause();
  bool IsRecording() const { return _recording; }

  // Starts writing the buffered frames to "<data-dir>/gifs/replay-<n>.gif" (or `path`) on the
  // worker; returns the save's id. Recording may go on meanwhile.
  int Save(const std::string& path = {});
  bool IsSaving() const;

  // Oldest first; shared with any save still writing them.
  Frames GetFrames() const { return Frames(_frames.begin(), _frames.end()); }
  size_t Capacity() const { return _capacity; }

  // Scales `source` into the buffer (dropping the oldest frame once it is full). The per-frame
  // cost of recording on the main thread.
  void CaptureFrame(const Image& source);
  // Where frames come from; by default the window's back buffer, scaled down on the GPU.
  void SetFrameSource(FrameSource source) { _source = std::move(source); }

  void Update() override;
  void OnDestroy() override;

 private:
  struct Done {
    int id;
    std::string path;
  };
  void CaptureIfDue();
  void EnsureDrawHook();
  void RemoveDrawHook();
  std::shared_ptr<Image> NextSlot();
  void BuildColumnTable(int sourceWidth);
  void JoinFinishedWorkers(bool all);

  Settings _settings;
  int _width = 400, _height = 400;
  size_t _capacity = 60;
  bool _recording = false;
  double _nextCaptureTime = 0;
  bool _firstCapture = true;
  std::deque<std::shared_ptr<Image>> _frames;
  FrameSource _source;
  Image _scratch;
  std::unique_ptr<ScaledReadback> _readback;
  std::vector<int> _columns;
  int _columnsFor = -1;
  int _drawHook = -1;
  int _nextId = 0;

  struct Worker {
    std::thread thread;
    std::shared_ptr<bool> finished;
  };
  std::vector<Worker> _workers;
  mutable std::mutex _doneMutex;
  std::vector<Done> _done;
  int _saving = 0;
};

}  // namespace engine::sdk
