/*
 * Finds files below one root directory, reads them as text or parsed JSON, and caches the parsed
 * documents by resource path. The root, the cache and the use counter sit in one state object
 * behind one mutex, which is released while a file is read and parsed. Callers share ownership of
 * the documents, and ReleaseUnused relies on that to tell which are still in use. Failed loads are
 * not cached, so the next call tries the disk again.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/platform/BoundedJson.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Together with the transparent equal_to, lets the cache be searched by string_view without
// building a std::string first.
struct PathHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct ResourceState {
  std::mutex mutex;
  std::string explicitRoot;  // set by SetRoot; empty: environment or default
  std::string root;          // the root in use; empty until first chosen
  struct Entry {
    std::shared_ptr<const nlohmann::json> json;
    size_t fileBytes = 0;
    // Value of the use counter at the last load; higher means more recent.
    std::uint64_t lastUse = 0;
  };
  // Keyed by resource path; SetRoot empties it, so one root never answers with another's file.
  std::unordered_map<std::string, Entry, PathHash, std::equal_to<>> cache;
  std::uint64_t uses = 0;
};

ResourceState& State() {
  static ResourceState s;
  return s;
}

// Called with the mutex held. The environment is read when the root is chosen, not per load.
const std::string& CurrentRoot(ResourceState& s) {
  if (s.root.empty()) {
    const char* env = std::getenv("HF_ASSETS_DIR");
    // An explicit root wins, then a non-empty environment variable, then the built-in default.
    s.root = !s.explicitRoot.empty() ? s.explicitRoot : (env && *env) ? env : HF_DEFAULT_ASSETS_DIR;
  }
  return s.root;
}

std::optional<std::string> ReadFile(const std::string& fullPath) {
  std::error_code ec;
  // A missing file gives nullopt, while an empty one gives an empty string.
  if (!std::filesystem::is_regular_file(fullPath, ec)) return std::nullopt;
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string Resources::Root() {
  std::lock_guard lock(State().mutex);
  return CurrentRoot(State());
}

void Resources::SetRoot(std::string dir) {
  std::lock_guard lock(State().mutex);
  State().explicitRoot = std::move(dir);
  // The next use chooses the root again, so an empty dir goes back to the environment or the
  // default.
  State().root.clear();
  State().cache.clear();
}

std::string Resources::FullPath(std::string_view path, std::string_view ext) {
  // Root takes the mutex, which is not recursive, so this must not be called with it held.
  std::string full = Root();
  full += '/';
  full += path;
  if (!ext.empty()) {
    // Both "txt" and ".txt" give "name.txt"; with an empty ext the path is used as it stands.
    if (ext.front() != '.') full += '.';
    full += ext;
  }
  return full;
}

bool Resources::Exists(std::string_view path, std::string_view ext) {
  std::error_code ec;
  return std::filesystem::is_regular_file(FullPath(path, ext), ec);
}

std::shared_ptr<const nlohmann::json> Resources::TryLoadJson(std::string_view path, std::string& error) {
  std::string full;
  {
    std::lock_guard lock(State().mutex);
    if (auto it = State().cache.find(path); it != State().cache.end()) {
      it->second.lastUse = ++State().uses;
      return it->second.json;
    }
    full = CurrentRoot(State());
  }
  full += '/';
  full += path;
  full += ".json";
  auto text = ReadFile(full);
  if (!text) {
    error = "file not found at " + full;
    return nullptr;
  }
  nlohmann::json parsed = BoundedJson::Parse(*text, &error);
  if (parsed.is_discarded()) return nullptr;
  auto shared = std::make_shared<const nlohmann::json>(std::move(parsed));
  std::lock_guard lock(State().mutex);
  // Another thread may have parsed it meanwhile: everyone shares the first copy.
  ResourceState::Entry entry{std::move(shared), text->size(), ++State().uses};
  return State().cache.emplace(std::string(path), std::move(entry)).first->second.json;
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
  std::string error;
  auto json = TryLoadJson(path, error);
  if (!json) Log::Error(std::string(path) + ": " + error);
  return json;
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view ext) {
  const std::string full = FullPath(path, ext);
  auto text = ReadFile(full);
  if (!text) Log::Error(std::string(path) + ": file not found at " + full);
  return text;
}

// Documents that callers still hold stay alive, but the next load of the same path parses a
// separate copy.
void Resources::ClearCache() {
  std::lock_guard lock(State().mutex);
  State().cache.clear();
}

size_t Resources::ReleaseUnused(size_t keepFileBytes) {
  std::lock_guard lock(State().mutex);
  auto& cache = State().cache;
  // Erasing from an unordered_map invalidates only iterators to the erased entry, so the others
  // collected here stay usable.
  std::vector<decltype(cache.begin())> unused;
  for (auto it = cache.begin(); it != cache.end(); ++it)
    if (it->second.json.use_count() == 1) unused.push_back(it);
  // Most recently used first, so those get the first claim on the space to keep.
  std::sort(unused.begin(), unused.end(), [](auto a, auto b) { return a->second.lastUse > b->second.lastUse; });
  size_t kept = 0, released = 0;
  for (auto it : unused) {
    // A file that does not fit is released, but older, smaller ones may still be kept: with a
    // limit of 256 and sizes 100, 200 and 50, the 200 goes and the other two stay.
    if (kept + it->second.fileBytes <= keepFileBytes) {
      kept += it->second.fileBytes;
      continue;
    }
    cache.erase(it);
    ++released;
  }
  return released;
}

size_t Resources::cachedCount() {
  std::lock_guard lock(State().mutex);
  return State().cache.size();
}

}  // namespace engine
