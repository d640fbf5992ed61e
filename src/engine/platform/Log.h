#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The diagnostic log: plain text lines to a file in the data dir and, from warnings up, to stderr.
// The file rolls over at a fixed size: the full one becomes "<file>.1" (one old file is kept).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  // An info line the terminal shows too: the runners' own lines (what was written, how long).
  static void Announce(std::string_view line) { Write(LogLevel::Info, line, true); }
  static void Write(LogLevel level, std::string_view line, bool toTerminal = false);

  static constexpr long long DEFAULT_MAX_FILE_BYTES = 4 << 20;
  // What a record dump in the log is cut to.
  static constexpr size_t RECORD_CHARS = 300;

  // Lines below this level are dropped (Info by default).
  static void SetLevel(LogLevel level);
  // Of the lines kept, those below this level stay off stderr (Warning by default).
  static void SetStderrLevel(LogLevel level);
  static void SetStderrEnabled(bool enabled);
  // Appends every line to `path` (empty closes the file), rolling over past `maxBytes`. The file
  // is opened without following a link and is not inherited by programs the game starts.
  static bool OpenFile(const std::string& path, long long maxBytes = DEFAULT_MAX_FILE_BYTES);
  // `text` cut to `maxChars`, saying how long it was.
  static std::string Shortened(std::string_view text, size_t maxChars = RECORD_CHARS);
  // Extra receivers, e.g. for tests; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

}  // namespace engine
