/*
 * Describes the two localisation components to the component registry: the name a type is
 * registered under, the member behind its field and the value given as default.
 */
#include "engine/localization/LocalizationComponents.h"

#include "engine/localization/LocalizationParamsManager.h"
#include "engine/localization/Localize.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterLocalizationComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<Localize>("Localize").Field("Term", &Localize::Term, std::string());
  registry.Register<LocalizationParamsManager>("LocalizationParamsManager")
      .Field("IsGlobal", &LocalizationParamsManager::IsGlobal, false);
}

}  // namespace engine
