#include "core/utils/ChestUtils.h"

#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"

namespace core {

std::string ChestUtils::GetFirstItemDescription(const ChestStaticData& chest) {
  if (chest.ConstantReward().empty()) return "";
  const ChestPartItem& part = *chest.ConstantReward().front();
  GameManager* registry = GameManager::instance();
  std::string name = part.Ident;
  if (registry && registry->HasManager<StaticDataContainer>()) {
    if (auto resource = registry->GetManager<StaticDataContainer>()->GetResourceByIdent(part.Ident)) {
      name = resource->NameKey();
      if (registry->HasManager<LocalizationManager>())
        name = registry->GetManager<LocalizationManager>()->GetTranslation(name);
    }
  }
  return part.StringAmount() + name;
}

}  // namespace core
