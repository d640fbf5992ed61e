#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The diagnostic log: plain text lines to stderr and to a file in the data dir.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Lines below this level are dropped (Info by default).
  static void SetLevel(LogLevel level);
  static void SetStderrEnabled(bool enabled);
  // Appends every line to `path` (empty closes the file).
  static bool OpenFile(const std::string& path);
  // Extra receivers, e.g. for tests; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

}  // namespace engine
