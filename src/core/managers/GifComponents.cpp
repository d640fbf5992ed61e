/*
 * Binds GifManager and its five settings to names in the registry. The recording constants, such
 * as frame rate and quality, are not exposed there.
 */
#include "core/managers/GifComponents.h"

#include "core/managers/GifManager.h"
#include "engine/scene/ComponentRegistry.h"

namespace core {

void RegisterGifComponents() {
  engine::ComponentRegistry::Instance()
      .Register<GifManager>("GifManager")
      .Field("Material", &GifManager::Material)
      .Field("AutoAspect", &GifManager::AutoAspect)
      .Field("GifWidth", &GifManager::GifWidth)
      .Field("GifHeight", &GifManager::GifHeight)
      .Field("RecordOnStart", &GifManager::RecordOnStart);
}

}  // namespace core
