#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class AudioClipRequest;

// A named pack of clips shipped apart from the resources: a folder of WAV files, each clip named
// after its file ("Voices/WinVoice.wav" is "WinVoice" in bundle "Voices").
class AudioBundle {
 public:
  // The folder `folder` (absolute, or relative to the assets root); none and one log line when
  // it is not a folder.
  static std::shared_ptr<AudioBundle> LoadFromFile(const std::string& folder);

  const std::string& name() const { return _name; }
  const std::string& folder() const { return _folder; }
  bool Contains(std::string_view clipName) const;
  // Clip names in the folder, sorted.
  std::vector<std::string> GetAllClipNames() const;
  // None when the bundle has no such clip (a name with a path in it never matches).
  std::shared_ptr<AudioClip> LoadClip(std::string_view clipName) const;
  // Done from the next frame on.
  std::shared_ptr<AudioClipRequest> LoadClipAsync(std::string_view clipName) const;

  AudioBundle(std::string name, std::string folder) : _name(std::move(name)), _folder(std::move(folder)) {}

 private:
  std::string FileOf(std::string_view clipName) const;

  std::string _name;
  std::string _folder;
};

}  // namespace engine
