#include "core/vibro/VibroData.h"

#include <nlohmann/json.hpp>

namespace core {

std::string VibroData::ToJson() const { return nlohmann::json{{"Enabled", Enabled}}.dump(); }

bool VibroData::FromJson(const std::string& text, std::string& error) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return error = "not a JSON object", false;
  auto it = j.find("Enabled");
  if (it == j.end()) return true;
  if (!it->is_boolean()) return error = "Enabled: expected true or false", false;
  Enabled = it->get<bool>();
  return true;
}

}  // namespace core
