#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named bool and trigger parameters of one animation controller. Names are declared up
// front; using an undeclared name, or a bool as a trigger, is one log line per name and has no
// effect, so a misspelt parameter shows up instead of silently doing nothing.
class AnimatorParameters {
 public:
  enum class Type { Bool, Trigger };

  // `owner` names the controller in log lines.
  void SetOwnerName(std::string owner) { _owner = std::move(owner); }
  void Declare(std::string name, Type type, bool defaultValue = false);
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  void SetBool(std::string_view name, bool value);
  // False for an unknown name.
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Whether the trigger is set; a set trigger stays set until a transition takes it.
  bool IsTriggerSet(std::string_view name) const;
  // Clears the trigger and answers whether it was set.
  bool ConsumeTrigger(std::string_view name);

 private:
  struct Parameter {
    std::string name;
    Type type;
    bool value;
  };

  const Parameter* Find(std::string_view name) const;
  Parameter* Find(std::string_view name);
  Parameter* FindTyped(std::string_view name, Type type, const char* use);
  void ReportOnce(std::string_view name, const std::string& why);

  std::vector<Parameter> _params;
  std::vector<std::string> _reported;
  std::string _owner;
};

}  // namespace engine
