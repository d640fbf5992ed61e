/*
 * Builds one JSON line per analytics call and puts it in a file or in a list in memory. Both write
 * methods take the line's start from Begin, add the parameters and the closing brace, and pass it
 * to Append, which chooses the destination by whether _path is empty. The file is opened when the
 * first line needs it. The first failure to open or write sets _failed, and later lines are then
 * dropped without another attempt.
 */
#include "engine/sdk/AnalyticsJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/math/FloatChars.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/SafeFiles.h"
#include "engine/sdk/AnalyticsJson.h"

namespace engine {

namespace {

// nullopt: the data dir; "": memory; else a dir.
std::optional<std::string>& Binding() {
  static std::optional<std::string> binding;
  return binding;
}

// Cut to whole milliseconds before the division, so 12.3456 s is reported as 12.345.
double WallSeconds() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return static_cast<double>(ms) / 1000.0;
}

}  // namespace

void AnalyticsJournal::Bind(const std::string& dir) { Binding() = dir; }
void AnalyticsJournal::BindDataDir() { Binding().reset(); }

// The binding is read once, here, so a later Bind does not move this journal. An empty binding
// leaves _path empty, which selects memory. With Bind("/tmp/x") the service "attribution" writes
// to "/tmp/x/attribution.jsonl".
AnalyticsJournal::AnalyticsJournal(std::string service) : _service(std::move(service)) {
  const std::optional<std::string>& binding = Binding();
  if (binding && binding->empty()) return;
  const std::string dir = binding ? *binding : DataDir::File(FOLDER);
  _path = dir + "/" + _service + EXTENSION;
}

AnalyticsJournal::~AnalyticsJournal() {
  if (_fd >= 0) ::close(_fd);
}

void AnalyticsJournal::Write(std::string_view call, std::string_view name, const nlohmann::ordered_json& parameters) {
  std::string line = Begin(call, name);
  if (parameters.is_null())
    line += "{}";
  else
    // Names and values come from game data: bytes that are not UTF-8 must not stop the report.
    line += parameters.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Closes the outer object that Begin opened.
  line += '}';
  Append(std::move(line));
}

void AnalyticsJournal::WriteReport(std::string_view call, std::string_view name, const AnalyticsDictionary& parameters) {
  std::string line = Begin(call, name);
  AnalyticsJson::AppendObject(line, parameters);
  line += '}';
  Append(std::move(line));
}

// The text stops right after "parameters":, so the caller must append exactly one JSON value and
// then '}' for the line to be valid.
std::string AnalyticsJournal::Begin(std::string_view call, std::string_view name) const {
  std::string line;
  line.reserve(256);
  line += "{\"time\":";
  char time[32];
  line.append(time, FloatToChars(time, time + sizeof time, WallSeconds()).ptr);
  line += ",\"service\":";
  AnalyticsJson::AppendString(line, _service);
  line += ",\"call\":";
  AnalyticsJson::AppendString(line, call);
  line += ",\"name\":";
  if (name.empty())
    line += "null";
  else
    AnalyticsJson::AppendString(line, name);
  line += ",\"parameters\":";
  return line;
}

// Both outcomes stick: an open descriptor is reused, and after a failure nothing is retried, so
// the warning is logged once.
bool AnalyticsJournal::Open() {
  if (_fd >= 0) return true;
  if (_failed) return false;
  const std::string dir = std::filesystem::path(_path).parent_path().string();
  // An empty result from MakeDir counts as success; any other text is the reason for the log.
  if (const std::string why = dir.empty() ? "" : SafeFiles::MakeDir(dir); !why.empty()) {
    _failed = true;
    Log::Warning("AnalyticsJournal: cannot open " + _path + ": " + dir + " " + why + "; calls of " + _service +
                 " go unrecorded");
    return false;
  }
  _fd = SafeFiles::OpenForWriting(_path, O_WRONLY | O_CREAT | O_APPEND);
  if (_fd < 0) {
    _failed = true;
    Log::Warning("AnalyticsJournal: cannot open " + _path + ": " + std::strerror(errno) +
                 "; calls of " + _service + " go unrecorded");
    return false;
  }
  return true;
}

void AnalyticsJournal::Append(std::string line) {
  if (_path.empty()) {
    _lines.push_back(std::move(line));
    return;
  }
  if (!Open()) return;
  std::string text = std::move(line);
  text += '\n';
  // O_APPEND and the whole line in one write (a short write, rare, continues it).
  const char* data = text.data();
  size_t left = text.size();
  // If 60 of 100 bytes are taken, data moves on by 60 and the other 40 go in the next round. EINTR
  // repeats the call with nothing consumed.
  while (left > 0) {
    const ssize_t written = ::write(_fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      Log::Warning("AnalyticsJournal: cannot write " + _path + ": " + std::strerror(errno) +
                   "; calls of " + _service + " go unrecorded");
      ::close(_fd);
      _fd = -1;
      // The failed line may be cut off in the file; giving up here keeps this journal from adding
      // another line to its end.
      _failed = true;
      return;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
}

}  // namespace engine
