#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;
class AudioClipRequest;

// Reads clips from WAV files. A file's clip is shared while anyone holds it, so loading it again
// meanwhile costs nothing. A missing file is none without a word (callers say what was missing
// in their own terms); a file that cannot be read as WAV is none and one log line
// "<file>: <why>". Main thread only; asynchronous loads decode on a worker thread.
class AudioLoader {
 public:
  static std::shared_ptr<AudioClip> Load(const std::string& filePath, const std::string& name);
  static std::shared_ptr<AudioClipRequest> LoadAsync(const std::string& filePath, const std::string& name);

  // Whether a resource-like name stays inside its folder: not empty, not absolute, no ".." part.
  static bool IsSafeName(std::string_view name);
  // How many times a file was read from disk; a test hook for the sharing.
  static long FileReads();
};

}  // namespace engine
