#pragma once
#include <future>
#include <memory>
#include <string>

#include "engine/audio/WavDecoder.h"

namespace engine {

class AudioClip;

// An asynchronous clip load. The file is read and decoded on a worker thread; the request is
// done from the frame after it was made, when the clip (or none) is handed over on the main
// thread. Poll isDone once per frame.
class AudioClipRequest {
 public:
  AudioClipRequest(const AudioClipRequest&) = delete;
  AudioClipRequest& operator=(const AudioClipRequest&) = delete;
  ~AudioClipRequest();

  bool isDone();
  // The loaded clip once done; none when nothing could be loaded (or not done yet).
  std::shared_ptr<AudioClip> asset() const { return _done ? _clip : nullptr; }

  // What the worker thread read: whether the file exists, and its samples or why not.
  struct Result {
    bool found = false;
    bool ok = false;
    WavData data;
    std::string error;
  };

 private:
  friend class AudioLoader;

  AudioClipRequest(std::string path, std::string name);
  void Finish();

  std::string _path;
  std::string _name;
  long _startFrame = 0;
  bool _done = false;
  std::future<Result> _pending;
  std::shared_ptr<AudioClip> _clip;
};

}  // namespace engine
