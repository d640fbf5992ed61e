/*
 * Registers a sink with the engine's log on construction and removes it by id on destruction,
 * copying the lines that arrive in between so a test can search them.
 */
#pragma once
// Records log lines while it lives.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture() {
    _id = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
      lines.emplace_back(line);
      levels.push_back(level);
    });
  }
  ~LogCapture() { engine::Log::RemoveSink(_id); }
  // The sink captures this object, and a copy's destructor would remove the original's sink.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  std::vector<std::string> lines;
  std::vector<engine::LogLevel> levels;

 private:
  int _id = 0;
};

}  // namespace testsupport
