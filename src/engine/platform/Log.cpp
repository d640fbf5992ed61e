/*
 * Sends each line that passes the level to stderr, an optional file and the registered sinks. One
 * mutex guards the shared state, and the file helpers expect it to be held. The file's size is
 * tracked in memory, starting from its size on disk, so a line that would exceed the limit first
 * moves the file aside.
 */
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>

#include "engine/platform/SafeFiles.h"

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  LogLevel stderrLevel = LogLevel::Warning;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::string path;
  long long fileBytes = 0;
  long long maxFileBytes = Log::DEFAULT_MAX_FILE_BYTES;
  std::map<int, Log::Sink> sinks;
  int nextSink = 0;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}

// Appending, never through a link, and not handed to programs the game starts.
std::FILE* OpenAppend(const std::string& path, long long& bytes) {
  const int fd = SafeFiles::OpenForWriting(path, O_WRONLY | O_CREAT | O_APPEND);
  if (fd < 0) return nullptr;
  struct stat st{};
  bytes = ::fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
  std::FILE* file = ::fdopen(fd, "a");
  // A successful fdopen takes over the descriptor; after a failure it must be closed here.
  if (!file) ::close(fd);
  return file;
}

// The full file becomes "<path>.1" (replacing the older one) and a new file starts.
void RollOver(LogState& s) {
  std::fclose(s.file);
  s.file = nullptr;
  const std::string old = s.path + ".1";
  ::rename(s.path.c_str(), old.c_str());
  // If this fails, s.file stays null and file logging is off until the next OpenFile.
  s.file = OpenAppend(s.path, s.fileBytes);
}

void WriteToFile(LogState& s, LogLevel level, std::string_view line) {
  const long long bytes = static_cast<long long>(std::char_traits<char>::length(Prefix(level)) + line.size() + 1);
  // An empty file never rolls, so a line longer than the limit still gets written. With a limit of
  // 100 and 90 bytes used, a 5-byte error takes 8 + 5 + 1 = 14 and rolls first.
  if (s.fileBytes > 0 && s.fileBytes + bytes > s.maxFileBytes) RollOver(s);
  if (!s.file) return;
  std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
  std::fflush(s.file);
  s.fileBytes += bytes;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line, bool toTerminal) {
  auto& s = State();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level < s.level) return;
    if (s.toStderr && (toTerminal || level >= s.stderrLevel))
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    if (s.file) WriteToFile(s, level, line);
    // Copied so that sinks run unlocked: one that adds or removes a sink would otherwise block on
    // this mutex. A sink removed meanwhile may still get this line.
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().stderrLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().toStderr = enabled;
}

bool Log::OpenFile(const std::string& path, long long maxBytes) {
  std::lock_guard lock(State().mutex);
  auto& s = State();
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path = path;
  s.maxFileBytes = maxBytes;
  if (path.empty()) return true;
  s.file = OpenAppend(path, s.fileBytes);
  return s.file != nullptr;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  // Ids count up from 1 and aren't reused, so a stale one removes nothing.
  int id = ++State().nextSink;
  State().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}

std::string Log::Shortened(std::string_view text, size_t maxChars) {
  if (text.size() <= maxChars) return std::string(text);
  // The note comes on top of the cut: 500 bytes at 300 give the first 300, then "... (500 bytes)".
  return std::string(text.substr(0, maxChars)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
