#pragma once

namespace engine {
// Registers VirtualCamera, CameraBrain, ImpulseSource and ImpulseListener with their fields.
void RegisterCameraComponents();
}  // namespace engine
