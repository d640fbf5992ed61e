/*
 * Gathers component registration into one call: the engine's types first, then those of each core
 * area. It keeps no state, so whether repeated calls are harmless depends on the functions it
 * calls.
 */
#include "core/CoreComponents.h"

#include "core/managers/GifComponents.h"
#include "core/managers/LocalizationComponents.h"
#include "core/managers/ServicesComponents.h"
#include "core/ui/UiComponents.h"
#include "core/utils/UtilsComponents.h"
#include "core/vibro/VibroComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"

namespace core {

void RegisterCoreComponents() {
  engine::RegisterEngineComponents();
  // One line per core registration function.
  RegisterUtilsComponents();
  RegisterLocalizationComponents();
  RegisterVibroComponents();
  RegisterServicesComponents();
  RegisterGifComponents();
  RegisterUiComponents();
}

}  // namespace core
