/*
 * Builds a short reward label, resolving a resource identifier to its static record and then to a
 * translated name.
 */
#include "core/utils/ChestUtils.h"

#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"

namespace core {

std::string ChestUtils::GetFirstItemDescription(const ChestStaticData& chest) {
  if (chest.ConstantReward().empty()) return "";
  const ChestPartItem& part = *chest.ConstantReward().front();
  return part.StringAmount() + GetDisplayName(part.Ident);
}

std::string ChestUtils::GetDisplayName(const std::string& ident) {
  GameManager* registry = GameManager::instance();
  // Each missing step falls back to the best text so far: the identifier without a record, the
  // untranslated name key without localization.
  if (!registry || !registry->HasManager<StaticDataContainer>()) return ident;
  auto resource = registry->GetManager<StaticDataContainer>()->GetResourceByIdent(ident);
  if (!resource) return ident;
  if (!registry->HasManager<LocalizationManager>()) return resource->NameKey();
  return registry->GetManager<LocalizationManager>()->GetTranslation(resource->NameKey());
}

}  // namespace core
