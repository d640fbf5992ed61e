#include "engine/scene/EngineComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/localization/LocalizationComponents.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents() {
  // One line per subsystem registration function.
  RegisterLocalizationComponents();
  RegisterAudioComponents();
}

}  // namespace engine
