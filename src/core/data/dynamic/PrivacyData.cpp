/*
 * Stores the consent status as its number and reads it back only within 0 to 2. A stored 3 leaves
 * the status unchanged and returns an error line, so a value outside the enum never gets in.
 */
#include "core/data/dynamic/PrivacyData.h"

#include <vector>

#include "core/data/JsonFieldReader.h"

namespace core {

nlohmann::ordered_json PrivacyData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["_status"] = static_cast<int>(_status);
  return j;
}

void PrivacyData::ReadJson(JsonFieldReader& reader) {
  reader.ReadEnum("_status", _status, PRIVACY_STATUS_COUNT);
}

std::string PrivacyData::FromJson(const nlohmann::json& json, std::string_view record) {
  std::vector<std::string> errors;
  JsonFieldReader reader(json, std::string(record), errors);
  if (reader.Valid()) ReadJson(reader);
  return JoinJsonErrors(errors);
}

}  // namespace core
