#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/platform/BoundedJson.h"

namespace core {

// The stored text form of a player record: compact JSON, member names and order as the record's
// ToJson gives them. A record is any class with
//   nlohmann::ordered_json ToJson() const;
//   std::string FromJson(const nlohmann::json&, std::string_view record);  // "" or the problems
class StoredRecord {
 public:
  enum class Outcome {
    Loaded,              // every member present was read
    LoadedWithProblems,  // read, but members of the wrong type kept their values (see problems)
    Unreadable,          // not a JSON object: the record is untouched
  };
  struct Result {
    Outcome outcome = Outcome::Unreadable;
    std::string problems;  // what was wrong, for the log
  };

  // Overwrites the record's fields present in `text`; missing members keep their values and
  // unknown members are ignored. Never throws.
  template <class Record>
  static Result Read(std::string_view text, Record& record, std::string_view key) {
    std::string why;
    const nlohmann::json json = engine::BoundedJson::Parse(text, &why);
    if (json.is_discarded()) return {Outcome::Unreadable, "is not usable JSON (" + why + ")"};
    if (!json.is_object()) return {Outcome::Unreadable, "is not a JSON object"};
    std::string problems = record.FromJson(json, key);
    if (problems.empty()) return {Outcome::Loaded, {}};
    return {Outcome::LoadedWithProblems, std::move(problems)};
  }

  // Text that is not valid UTF-8 (a hand-typed name) is written with U+FFFD rather than thrown on.
  template <class Record>
  static std::string Write(const Record& record) {
    return record.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
};

}  // namespace core
