/*
 * Holds preferences as a JSON object in memory, which the getters and setters work on directly.
 * Bind reads the file through Load; contents that cannot be read or are not a JSON object go to
 * SetAside, and the store stays empty. Save writes the whole object to a temp file and renames it
 * over the old one, then runs the hook shared by all stores. Prefs forwards to one process-wide
 * store that is bound on first use.
 */
#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/math/FloatChars.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/SafeFiles.h"

namespace engine {

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// The double whose shortest decimal form is the float's own shortest form, so the file reads
// "0.1" and not "0.10000000149011612"; falls back to the exact widening when that would not
// read back as the same float.
double FloatToStoredDouble(float value) {
  char buf[64];
  // One byte of the buffer is held back for the terminator that strtod needs.
  auto res = FloatToChars(buf, buf + sizeof(buf) - 1, value);
  if (res.ec == std::errc()) {
    *res.ptr = '\0';
    double d = std::strtod(buf, nullptr);
    // For 0.1f the text is "0.1"; strtod gives the double 0.1, which narrows to 0.1f again, so the
    // short form is kept.
    if (static_cast<float>(d) == value) return d;
  }
  return static_cast<double>(value);
}

bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal interrupted the call before any byte was written, so the same range is tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than asked, so the rest goes out in the next round.
    p += n;
    left -= size_t(n);
  }
  return true;
}

bool ReadAll(int fd, std::string& out) {
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof(buf));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A read of zero bytes is the end of the file; an empty file therefore succeeds with empty
    // text.
    if (n == 0) return true;
    out.append(buf, size_t(n));
  }
}

std::string ParentDir(const std::string& path) {
  auto parent = std::filesystem::path(path).parent_path();
  // A bare name such as "prefs.json" has no parent part; "." lets Save create and sync the current
  // dir like any other.
  return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

void PreferenceStore::Bind(const std::string& path) {
  _path = path;
  // Must come before Load, which leaves the values untouched when the file is absent or set aside;
  // otherwise the previous file's contents would carry over into the new one.
  _values = nlohmann::json::object();
  Load();
}

void PreferenceStore::Load() {
  if (_path.empty()) return;
  int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;  // first start: nothing stored yet
    SetAside("cannot be read (" + ErrnoText(errno) + ")");
    return;
  }
  std::string text;
  bool ok = ReadAll(fd, text);
  // close may change errno, so the read's error is kept for the message.
  int readErr = errno;
  ::close(fd);
  if (!ok) {
    SetAside("cannot be read (" + ErrnoText(readErr) + ")");
    return;
  }
  std::string why;
  auto parsed = BoundedJson::Parse(text, &why);
  if (parsed.is_discarded()) {
    SetAside("is not usable JSON (" + why + ")");
    return;
  }
  if (!parsed.is_object()) {
    SetAside("does not hold a JSON object");
    return;
  }
  _values = std::move(parsed);
}

void PreferenceStore::SetAside(const std::string& reason) {
  const std::string base = _path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = base;
  std::error_code ec;
  // Files set aside within the same second share a base name, and rename would replace the earlier
  // one. The suffix counts from "-1" up to at most "-999" in search of a free name.
  for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
  if (::rename(_path.c_str(), aside.c_str()) == 0) {
    Log::Error("PreferenceStore: " + _path + " " + reason + "; moved it to " + aside + " and started empty");
  } else {
    Log::Error("PreferenceStore: " + _path + " " + reason + "; could not move it to " + aside + " (" +
               ErrnoText(errno) + "), started empty and the next save replaces it");
  }
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end() || !it->is_string()) return defaultValue;
  return it->get<std::string>();
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { _values[key] = value; }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  // Must be tested before is_number_integer, which is also true for unsigned values. Read as
  // signed, 18446744073709551615 would turn into -1 and pass the range check below; here it
  // exceeds the int maximum and gives the default.
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    return v <= std::uint64_t(std::numeric_limits<int>::max()) ? int(v) : defaultValue;
  }
  if (it->is_number_integer()) {
    auto v = it->get<std::int64_t>();
    return (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) ? int(v) : defaultValue;
  }
  return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) { _values[key] = value; }

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = _values.find(key);
  // Whole floats still read back: 1.f is written as "1.0" and parsed as a float, while a 1 from
  // SetInt is an integer and gives the default.
  if (it == _values.end() || !it->is_number_float()) return defaultValue;
  return static_cast<float>(it->get<double>());
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    // Returning here leaves any earlier value of the key in place.
    Log::Warning("PreferenceStore: " + key + " is not a finite number, not stored");
    return;
  }
  _values[key] = FloatToStoredDouble(value);
}

bool PreferenceStore::HasKey(const std::string& key) const { return _values.contains(key); }

void PreferenceStore::DeleteKey(const std::string& key) { _values.erase(key); }

void PreferenceStore::DeleteAll() { _values = nlohmann::json::object(); }

// The replace handler matters because dump would otherwise throw on a string that is not valid
// UTF-8, and Save relies on getting text back.
std::string PreferenceStore::Serialize() const {
  // Compact: pretty-printing multiplies a file's size by its depth.
  return _values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

namespace {
// One hook for the whole process, built on first use so that it can be set during static
// initialisation; an empty one is skipped by Save.
std::function<void(const std::string&)>& AfterFlush() {
  static std::function<void(const std::string&)> hook;
  return hook;
}
}  // namespace

void PreferenceStore::SetAfterFlush(std::function<void(const std::string& path)> hook) {
  AfterFlush() = std::move(hook);
}

bool PreferenceStore::Save() {
  if (_path.empty()) return true;
  const std::string data = Serialize();
  const std::string dir = ParentDir(_path);
  const std::string tmp = _path + ".tmp";
  std::error_code ec;
  // The result is not checked here: if the dir could not be made, creating the temp file in it
  // fails and is reported below.
  std::filesystem::create_directories(dir, ec);

  // Takes the error as a value because closing the descriptor, logging or unlinking may change
  // errno. Only the temp file is removed, so the old store stays intact.
  auto fail = [&](const std::string& what, int err) {
    Log::Error("PreferenceStore: cannot save " + _path + ": " + what + " (" + ErrnoText(err) + ")");
    ::unlink(tmp.c_str());
    return false;
  };

  // Created fresh, never through whatever stands at the temp name (a planted link, a dir).
  int fd = SafeFiles::CreateFresh(tmp);
  if (fd < 0) return fail("open " + tmp, errno);
  if (!WriteAll(fd, data)) {
    int err = errno;
    ::close(fd);
    return fail("write " + tmp, err);
  }
  // The data must be on disk before the rename makes it the store, or a crash could leave the
  // new name pointing at an empty file.
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail("fsync " + tmp, err);
  }
  if (::close(fd) != 0) return fail("close " + tmp, errno);
  // rename replaces the old file in one step, but only within one file system, which is why the
  // temp file sits beside the store.
  if (::rename(tmp.c_str(), _path.c_str()) != 0) return fail("rename " + tmp, errno);
  // Makes the rename itself durable.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failing to open the dir does not fail the save, since the new file is already in place.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  if (AfterFlush()) AfterFlush()(_path);
  return true;
}

namespace {
struct PrefsState {
  PreferenceStore store;
  bool bound = false;
};
PrefsState& Global() {
  static PrefsState s;
  return s;
}
}  // namespace

PreferenceStore& Prefs::Store() {
  auto& g = Global();
  if (!g.bound) {
    g.bound = true;
    g.store.Bind(DataDir::File(DEFAULT_FILE_NAME));
  }
  return g.store;
}

void Prefs::Bind(const std::string& path) {
  auto& g = Global();
  // Marks the store as bound so that a later Store() call does not replace this choice with the
  // default file.
  g.bound = true;
  g.store.Bind(path);
}

}  // namespace engine
