#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/data/dynamic/PrivacyStatus.h"
#include "engine/object/Event.h"

namespace core {

class JsonFieldReader;

// The stored privacy consent state. OnChanged is raised when the status changes (and the record
// is saved on it); loading raises nothing.
class PrivacyData {
 public:
  PrivacyData() = default;
  PrivacyData(const PrivacyData&) = delete;
  PrivacyData& operator=(const PrivacyData&) = delete;

  engine::Event<> OnChanged;

  PrivacyStatus Status() const { return _status; }
  void SetStatus(PrivacyStatus status) {
    if (status == _status) return;
    _status = status;
    OnChanged.Invoke();
  }

  // {"_status": number}
  nlohmann::ordered_json ToJson() const;
  void ReadJson(JsonFieldReader& reader);
  // "" or the problems found; see UserData::FromJson.
  std::string FromJson(const nlohmann::json& json, std::string_view record = "privacy");

 private:
  PrivacyStatus _status = PrivacyStatus::NotChecked;
};

}  // namespace core
