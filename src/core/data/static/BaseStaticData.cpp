/*
 * Turns a record's derived keys and paths into texts, template and icon. Both texts go through one
 * helper that prefers the registry's localization manager and otherwise asks the engine's tables;
 * template and icon go straight to the engine's loaders.
 */
#include "core/data/static/BaseStaticData.h"

#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "engine/localization/Localization.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

namespace core {

namespace {

// Records are also read by tools and tests that run without a registry.
std::string Translate(const std::string& key) {
  if (GameManager* registry = GameManager::instance(); registry && registry->HasManager<LocalizationManager>())
    return registry->GetManager<LocalizationManager>()->GetTranslation(key);
  std::string text;
  // The key stands in for a missing text, so a resource "Gold" without a translation shows as
  // "Resources.Gold.Name".
  return engine::Localization::GetTranslation(key, text) ? text : key;
}

}  // namespace

std::string BaseStaticData::Name() const { return Translate(NameKey()); }

std::string BaseStaticData::Description() const { return Translate(DescriptionKey()); }

std::shared_ptr<const nlohmann::json> BaseStaticData::Template() const { return engine::Resources::LoadJson(Path()); }

std::shared_ptr<engine::Texture> BaseStaticData::Icon() const { return engine::Texture::Load(IconPath()); }

}  // namespace core
