#pragma once
// Remembers, on every object built from JSON, the node it was built from, so a live object can
// be instantiated again. The record lives on the object itself and dies with it.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

class GameObject;

// One source file of a build: its parsed JSON and the name log lines give it.
struct TemplateFile {
  std::shared_ptr<const nlohmann::json> json;
  std::string label;  // resource path or label
};

struct TemplateSource {
  std::shared_ptr<const TemplateFile> file;
  const nlohmann::json* node = nullptr;  // inside file->json
};

class TemplateSources {
 public:
  static void Remember(GameObject& go, std::shared_ptr<const TemplateFile> file, const nlohmann::json& node);
  // The node `go` was built from; none for objects made in code.
  static std::optional<TemplateSource> Find(const GameObject& go);
};

}  // namespace engine
