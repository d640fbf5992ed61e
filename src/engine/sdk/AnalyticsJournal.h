#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AnalyticsValue.h"

namespace engine {

// What one analytics service stand-in was asked to do: one JSON line per call,
//   {"time": <unix seconds, ms>, "service": ..., "call": ..., "name": ..., "parameters": {...}}
// appended to "<dir>/<service>.jsonl" with a single write, so a line is in the file as soon as
// the call returns and lines of one call never interleave with another's.
//
// By default <dir> is "<data dir>/analytics", read when the journal is created. Bind("") keeps
// the lines of journals created afterwards in memory instead (tests); Bind(dir) writes under dir.
// A file that cannot be opened or written is logged once; the calls go on unrecorded.
//
// Main thread only.
class AnalyticsJournal {
 public:
  static constexpr const char* FOLDER = "analytics";
  static constexpr const char* EXTENSION = ".jsonl";

  explicit AnalyticsJournal(std::string service);
  ~AnalyticsJournal();
  AnalyticsJournal(const AnalyticsJournal&) = delete;
  AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

  // `name` empty writes null; `parameters` null writes an empty object.
  void Write(std::string_view call, std::string_view name, const nlohmann::ordered_json& parameters = nullptr);
  // The same for a report's own parameters, without a JSON tree in between.
  void WriteReport(std::string_view call, std::string_view name, const AnalyticsDictionary& parameters);

  const std::string& Service() const { return _service; }
  // The file written to; empty when the lines stay in memory.
  const std::string& Path() const { return _path; }
  // Every line written, in order, when the lines stay in memory; empty otherwise.
  const std::vector<std::string>& Lines() const { return _lines; }

  // Where journals created from now on write: "" keeps lines in memory, anything else is a dir.
  static void Bind(const std::string& dir);
  // Back to "<data dir>/analytics".
  static void BindDataDir();

 private:
  // The line up to the parameters' value.
  std::string Begin(std::string_view call, std::string_view name) const;
  bool Open();
  void Append(std::string line);

  std::string _service;
  std::string _path;
  std::vector<std::string> _lines;
  int _fd = -1;
  bool _failed = false;
};

}  // namespace engine
