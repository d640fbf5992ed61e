/*
 * Keeps a controller's parameters in a flat list that is searched by name. Writes go through a
 * typed lookup that logs a missing name or a wrong type and then changes nothing, while the
 * queries and ConsumeTrigger answer false without a log line. A trigger holds its value until it
 * is reset, consumed or declared again.
 */
#include "engine/anim/AnimatorParameters.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

void AnimatorParameters::Declare(std::string name, Type type, bool defaultValue) {
  // A repeated declaration overwrites the old entry, type and value included, so a name occurs
  // once and the first match in Find is the only one.
  for (auto& p : _params)
    if (p.name == name) {
      // The default counts for bools; a trigger starts unset even when declared with true.
      p = {std::move(name), type, type == Type::Bool && defaultValue};
      return;
    }
  _params.push_back({std::move(name), type, type == Type::Bool && defaultValue});
}

const AnimatorParameters::Parameter* AnimatorParameters::Find(std::string_view name) const {
  for (auto& p : _params)
    if (p.name == name) return &p;
  return nullptr;
}

AnimatorParameters::Parameter* AnimatorParameters::Find(std::string_view name) {
  for (auto& p : _params)
    if (p.name == name) return &p;
  return nullptr;
}

AnimatorParameters::Parameter* AnimatorParameters::FindTyped(std::string_view name, Type type, const char* use) {
  Parameter* p = Find(name);
  if (!p) {
    ReportOnce(name, "does not exist");
    return nullptr;
  }
  if (p->type != type) {
    ReportOnce(name, std::string("is not a ") + use);
    return nullptr;
  }
  return p;
}

void AnimatorParameters::ReportOnce(std::string_view name, const std::string& why) {
  // Remembered by name alone: a name logged as missing stays quiet if it is later used with the
  // wrong type.
  if (std::find(_reported.begin(), _reported.end(), name) != _reported.end()) return;
  _reported.emplace_back(name);
  Log::Warning("Animator: parameter \"" + std::string(name) + "\" " + why + " on \"" + _owner + "\"");
}

void AnimatorParameters::SetBool(std::string_view name, bool value) {
  if (auto* p = FindTyped(name, Type::Bool, "bool")) p->value = value;
}

bool AnimatorParameters::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->type == Type::Bool && p->value;
}

void AnimatorParameters::SetTrigger(std::string_view name) {
  if (auto* p = FindTyped(name, Type::Trigger, "trigger")) p->value = true;
}

void AnimatorParameters::ResetTrigger(std::string_view name) {
  if (auto* p = FindTyped(name, Type::Trigger, "trigger")) p->value = false;
}

bool AnimatorParameters::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->type == Type::Trigger && p->value;
}

bool AnimatorParameters::ConsumeTrigger(std::string_view name) {
  Parameter* p = Find(name);
  if (!p || p->type != Type::Trigger || !p->value) return false;
  // Clearing here makes a set trigger good for one true answer, however often it was set before.
  p->value = false;
  return true;
}

}  // namespace engine
