#pragma once
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;
class AudioClipRequest;

// Clips by resource path: a path without extension under the assets root,
// "SoundManager/Sounds/Jump1" is <root>/SoundManager/Sounds/Jump1.wav. The clip is named after
// the last part of the path. A missing clip is none without a log line; an unreadable file is
// none and one line naming it. A path that climbs out of the root ("..") is treated as missing.
class AudioResources {
 public:
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  // Done from the next frame on.
  static std::shared_ptr<AudioClipRequest> LoadAsync(std::string_view path);
  static bool Exists(std::string_view path);
};

}  // namespace engine
