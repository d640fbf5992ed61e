/*
 * Loads WAV clips, at once or through a request, and shares them by path in a map of weak
 * pointers. Both ways run the same two steps: ReadFile reads and decodes the bytes into a Result,
 * then Adopt turns that into a clip and enters it in the map. Only the first step may leave the
 * main thread, since the map has no lock. A request reaches Adopt when isDone is polled in a later
 * frame.
 */
#include "engine/audio/AudioLoader.h"

#include <atomic>
#include <filesystem>
#include <future>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/WavDecoder.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// The page has no worker threads: its reads run when the request is finished.
#ifdef __EMSCRIPTEN__
constexpr auto READ_POLICY = std::launch::deferred;
#else
constexpr auto READ_POLICY = std::launch::async;
#endif
}  // namespace

namespace {

std::unordered_map<std::string, std::weak_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::weak_ptr<AudioClip>> cache;
  return cache;
}

std::atomic<long> fileReads{0};

std::shared_ptr<AudioClip> Cached(const std::string& path) {
  auto it = Cache().find(path);
  if (it == Cache().end()) return nullptr;
  auto clip = it->second.lock();
  // The last holder has let go, so the dead entry goes and the caller reads the file afresh.
  if (!clip) Cache().erase(it);
  return clip;
}

// Safe on a worker thread: touches nothing shared but the counter.
AudioClipRequest::Result ReadFile(const std::string& path) {
  AudioClipRequest::Result r;
  std::error_code ec;
  // The error code overload reports failure without throwing; a folder or a missing path leaves
  // `found` false, which Adopt passes over silently.
  if (!std::filesystem::is_regular_file(path, ec)) return r;
  r.found = true;
  ++fileReads;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.error = "file cannot be read";
    return r;
  }
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  r.ok = WavDecoder::Decode(bytes, r.data, r.error);
  return r;
}

long CurrentFrame() { return World::Current() ? Time::frameCount() : 0; }

}  // namespace

// The clip for a finished read, made and shared on the main thread.
static std::shared_ptr<AudioClip> Adopt(const std::string& path, const std::string& name,
                                        AudioClipRequest::Result& r) {
  if (auto clip = Cached(path)) return clip;  // another load of the file finished first
  if (!r.found) return nullptr;
  // Nothing is cached on failure, so the next load tries the file again.
  if (!r.ok) {
    Log::Error(path + ": " + r.error);
    return nullptr;
  }
  auto clip = AudioClip::FromFile(name, path, std::move(r.data), true);
  Cache()[path] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioLoader::Load(const std::string& filePath, const std::string& name) {
  if (auto clip = Cached(filePath)) return clip;
  auto result = ReadFile(filePath);
  return Adopt(filePath, name, result);
}

std::shared_ptr<AudioClipRequest> AudioLoader::LoadAsync(const std::string& filePath, const std::string& name) {
  std::shared_ptr<AudioClipRequest> request(new AudioClipRequest(filePath, name));
  request->_startFrame = CurrentFrame();
  request->_clip = Cached(filePath);  // held, so the shared clip is still there when handed over
  // With a cached clip `_pending` stays invalid, and Finish must return before touching it.
  if (!request->_clip) request->_pending = std::async(READ_POLICY, ReadFile, filePath);
  return request;
}

bool AudioLoader::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // `<=` lets a trailing slash be seen: "a/" has size 2, start becomes 2, and the empty last part
  // is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "..") return false;
    start = end + 1;
  }
  return true;
}

long AudioLoader::FileReads() { return fileReads.load(); }

AudioClipRequest::AudioClipRequest(std::string path, std::string name)
    : _path(std::move(path)), _name(std::move(name)) {}

AudioClipRequest::~AudioClipRequest() {
  // An unfinished read is waited for; the future is invalid after Finish has taken its result.
  if (_pending.valid()) _pending.wait();
}

bool AudioClipRequest::isDone() {
  // Without a world there are no frames to count, so the request finishes on the first poll.
  if (!_done && (!World::Current() || CurrentFrame() > _startFrame)) Finish();
  return _done;
}

void AudioClipRequest::Finish() {
  _done = true;
  if (_clip) return;
  // Blocks if the worker is still reading, and runs a deferred read right here. get() works only
  // once, which `_done` ensures.
  Result result = _pending.get();
  _clip = Adopt(_path, _name, result);
}

}  // namespace engine
