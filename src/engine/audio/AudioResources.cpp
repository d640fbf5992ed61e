/*
 * Turns resource paths into file paths and clip names, then leaves the loading to AudioLoader.
 * Load, LoadAsync and Exists all go through FileOf, so they agree on which file a path means.
 */
#include "engine/audio/AudioResources.h"

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioLoader.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {
constexpr std::string_view EXTENSION = "wav";
// "Music/Theme" gives "Theme"; a path without a slash is used whole.
std::string ClipName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
// Unsafe paths point at a file that never exists, so they load as missing everywhere.
std::string FileOf(std::string_view path) {
  return AudioLoader::IsSafeName(path) ? Resources::FullPath(path, EXTENSION) : std::string();
}
}  // namespace

std::shared_ptr<AudioClip> AudioResources::Load(std::string_view path) {
  return AudioLoader::Load(FileOf(path), ClipName(path));
}

std::shared_ptr<AudioClipRequest> AudioResources::LoadAsync(std::string_view path) {
  return AudioLoader::LoadAsync(FileOf(path), ClipName(path));
}

bool AudioResources::Exists(std::string_view path) {
  std::error_code ec;
  const std::string file = FileOf(path);
  // With the error code argument a failed file query returns false instead of throwing.
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

}  // namespace engine
