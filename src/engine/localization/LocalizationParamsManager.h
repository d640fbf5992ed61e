#pragma once
#include <map>
#include <string>

#include "engine/object/Component.h"

namespace engine {

// Holds named values that localised texts embed as "{[name]}". A manager marked global is
// registered with the package while it is enabled, so every Localize component sees it.
class LocalizationParamsManager : public Component {
 public:
  bool IsGlobal = false;

  // Sets `name`; re-localises every text when `localize` and this manager is global.
  void SetParameter(const std::string& name, const std::string& value, bool localize = true);
  bool GetParameterValue(const std::string& name, std::string& out) const;
  const std::map<std::string, std::string>& Parameters() const { return _params; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::map<std::string, std::string> _params;
};

}  // namespace engine
