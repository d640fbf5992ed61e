#include "engine/scene/TemplateSources.h"

#include "engine/object/GameObject.h"

namespace engine {

void TemplateSources::Remember(GameObject& go, std::shared_ptr<const TemplateFile> file, const nlohmann::json& node) {
  go.SetOrigin(GameObject::Origin{std::move(file), &node});
}

std::optional<TemplateSource> TemplateSources::Find(const GameObject& go) {
  const GameObject::Origin& origin = go.origin();
  if (!origin.file) return std::nullopt;
  // Only the scene module sets an origin, always from a TemplateFile.
  return TemplateSource{std::static_pointer_cast<const TemplateFile>(origin.file),
                        static_cast<const nlohmann::json*>(origin.node)};
}

}  // namespace engine
