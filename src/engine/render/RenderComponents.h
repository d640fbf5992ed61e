#pragma once

namespace engine {
// Registers the render component types (Camera, Light, RenderSettings, MeshFilter, MeshRenderer,
// Label, ParticleSystem, TrailEffect) with the ComponentRegistry.
void RegisterRenderComponents();
}  // namespace engine
