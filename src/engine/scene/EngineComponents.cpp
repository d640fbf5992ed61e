#include "engine/scene/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/localization/LocalizationComponents.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents() {
  // One line per subsystem registration function.
  RegisterLocalizationComponents();
  RegisterAnimComponents();
}

}  // namespace engine
