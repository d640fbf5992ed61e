/*
 * Maps clip names to WAV files in one folder and hands the reading to AudioLoader. Finding the
 * bundle checks only that the folder exists. Lookups and loads go through FileOf, which turns a
 * clip name into a path or an empty string, and names are listed from the disk at each call.
 */
#include "engine/audio/AudioBundle.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioLoader.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace fs = std::filesystem;

std::shared_ptr<AudioBundle> AudioBundle::LoadFromFile(const std::string& folder) {
  fs::path path(folder);
  if (path.is_relative()) path = fs::path(Resources::Root()) / path;
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    Log::Error("AudioBundle: no bundle folder at " + path.string());
    return nullptr;
  }
  std::string name = path.lexically_normal().filename().string();
  // A trailing slash leaves filename() empty, so the name comes from the parent: "Packs/Voices/"
  // gives "Voices", the same as "Packs/Voices".
  if (name.empty()) name = path.lexically_normal().parent_path().filename().string();
  return std::make_shared<AudioBundle>(std::move(name), path.string());
}

std::string AudioBundle::FileOf(std::string_view clipName) const {
  // An empty result means the name is refused. Contains tests for it, while the load methods pass
  // it on, where it matches no regular file and so yields no clip.
  if (!AudioLoader::IsSafeName(clipName) || clipName.find('/') != std::string_view::npos) return {};
  return (fs::path(_folder) / (std::string(clipName) + ".wav")).string();
}

bool AudioBundle::Contains(std::string_view clipName) const {
  std::error_code ec;
  const std::string file = FileOf(clipName);
  return !file.empty() && fs::is_regular_file(file, ec);
}

std::vector<std::string> AudioBundle::GetAllClipNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a folder that can no longer be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(_folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".wav") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::shared_ptr<AudioClip> AudioBundle::LoadClip(std::string_view clipName) const {
  return AudioLoader::Load(FileOf(clipName), std::string(clipName));
}

std::shared_ptr<AudioClipRequest> AudioBundle::LoadClipAsync(std::string_view clipName) const {
  return AudioLoader::LoadAsync(FileOf(clipName), std::string(clipName));
}

}  // namespace engine
