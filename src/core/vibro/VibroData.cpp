/*
 * Writes the haptics settings to a JSON object and reads them back, returning any problems as
 * text.
 */
#include "core/vibro/VibroData.h"

#include <vector>

#include "core/data/JsonFieldReader.h"

namespace core {

nlohmann::ordered_json VibroData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["Enabled"] = Enabled;
  return j;
}

std::string VibroData::FromJson(const nlohmann::json& json, std::string_view record) {
  std::vector<std::string> errors;
  JsonFieldReader reader(json, std::string(record), errors);
  // When the reader does not accept the JSON, the field is not read and Enabled keeps its value.
  if (reader.Valid()) reader.Read("Enabled", Enabled);
  return JoinJsonErrors(errors);
}

}  // namespace core
