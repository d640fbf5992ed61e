#pragma once
// Remembers, for every object built from JSON, the node it was built from, so a live object can
// be instantiated again. Entries of destroyed objects read as absent and are swept now and then.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;

struct TemplateSource {
  std::shared_ptr<const nlohmann::json> node;  // shares ownership of the whole file's JSON
  std::shared_ptr<const std::string> file;     // resource path or label, for log lines
};

class TemplateSources {
 public:
  static void Remember(GameObject* go, TemplateSource source);
  // The node `go` was built from; nullptr for objects made in code (or destroyed).
  static const TemplateSource* Find(const GameObject* go);
};

}  // namespace engine
