/*
 * Filters diagnostic lines by level and passes them to stderr, an appended file and registered
 * sinks. The settings live in one lazily built LogState whose mutex guards its fields, so a setter
 * may run while other threads write. Write prints under the lock, then calls the sinks after
 * releasing it.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  bool toStderr = true;
  std::FILE* file = nullptr;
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
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  auto& s = State();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level < s.level) return;
    if (s.toStderr) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    if (s.file) {
      std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
      std::fflush(s.file);
    }
    // Copied so the sinks run without the lock: the mutex is not recursive, and a sink that logs
    // or removes itself would otherwise deadlock. A sink removed meanwhile can still receive this
    // line.
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().toStderr = enabled;
}

bool Log::OpenFile(const std::string& path) {
  std::lock_guard lock(State().mutex);
  auto& s = State();
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
  return path.empty() || s.file != nullptr;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = ++State().nextSink;
  State().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}

}  // namespace engine
