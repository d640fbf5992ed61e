/*
 * Enters five component types in the engine's shared registry under fixed names, one of them
 * together with its tunable fields.
 */
#include "core/managers/ServicesComponents.h"

#include "core/managers/FPSDisplay.h"
#include "core/managers/InternetManager.h"
#include "core/managers/PerformanceManager.h"
#include "core/managers/QualityManager.h"
#include "core/managers/TutorialManager.h"
#include "engine/scene/ComponentRegistry.h"

namespace core {

void RegisterServicesComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<InternetManager>("InternetManager");
  registry.Register<TutorialManager>("TutorialManager");
  registry.Register<PerformanceManager>("PerformanceManager");
  // Each name is paired with a pointer to a public member. Renaming a member stops the pointer
  // from compiling, but the string beside it would stay as it was and needs its own decision.
  registry.Register<QualityManager>("QualityManager")
      .Field("SecondsToWaitBetweenCalculations", &QualityManager::SecondsToWaitBetweenCalculations)
      .Field("IterationsWithoutChangesToStop", &QualityManager::IterationsWithoutChangesToStop)
      .Field("LowerFpsThreshold", &QualityManager::LowerFpsThreshold)
      .Field("UpperFpsThreshold", &QualityManager::UpperFpsThreshold);
  registry.Register<FPSDisplay>("FPSDisplay");
}

}  // namespace core
