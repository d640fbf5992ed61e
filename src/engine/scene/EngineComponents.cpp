#include "engine/scene/EngineComponents.h"

#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents() {
  // One line per subsystem registration function.
  RegisterRenderComponents();
}

}  // namespace engine
