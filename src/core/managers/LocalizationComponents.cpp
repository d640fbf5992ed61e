/*
 * Makes two localization components known by name. RandomLocalization exposes its Terms field,
 * while LocalizationManager is registered without fields.
 */
#include "core/managers/LocalizationComponents.h"

#include "core/managers/LocalizationManager.h"
#include "core/utils/RandomLocalization.h"
#include "engine/scene/ComponentRegistry.h"

namespace core {

void RegisterLocalizationComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<LocalizationManager>("LocalizationManager");
  registry.Register<RandomLocalization>("RandomLocalization").Field("Terms", &RandomLocalization::Terms);
}

}  // namespace core
