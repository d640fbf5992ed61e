/*
 * Registers the surface component, whose layer mask defaults to bit 8 alone (256).
 */
#include "engine/nav/NavComponents.h"

#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterNavComponents() {
  ComponentRegistry::Instance().Register<NavMeshSurface>("NavMeshSurface").Field("LayerMask", &NavMeshSurface::LayerMask, 1 << 8);
}

}  // namespace engine
