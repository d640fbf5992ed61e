/*
 * Runs the subsystems' registration functions one after another, then registers PersistentObject
 * itself, with no JSON fields.
 */
#include "engine/scene/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/localization/LocalizationComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/PersistentObject.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents() {
  // One line per subsystem registration function.
  RegisterLocalizationComponents();
  RegisterRenderComponents();
  RegisterAnimComponents();
  RegisterAudioComponents();
  RegisterPhysicsComponents();
  RegisterCameraComponents();
  ui::RegisterUiComponents();
  RegisterNavComponents();
  // Register overwrites the entry stored under the same name, so a repeated call replaces this
  // type and does not add a second one.
  ComponentRegistry::Instance().Register<PersistentObject>("PersistentObject");
}

}  // namespace engine
