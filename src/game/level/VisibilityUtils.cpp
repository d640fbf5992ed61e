/*
 * Tests whether a renderer's object projects onto the screen, trying the simple switches before
 * the projection.
 */
#include "game/level/VisibilityUtils.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace game {

bool VisibilityUtils::IsVisible(const engine::MeshRenderer* renderer) {
  if (!renderer || !renderer->isActiveAndEnabled()) return false;
  if (!engine::World::Current()->IsDrawEnabled()) return false;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  // Only the transform's position is tested, not the mesh's extent, so a large object whose origin
  // is just off screen counts as not visible.
  const engine::Vector3 p = camera->WorldToScreenPoint(renderer->transform().position());
  return p.z > camera->nearClipPlane && p.z < camera->farClipPlane && p.x >= 0 && p.y >= 0 &&
         p.x <= float(engine::Screen::width()) && p.y <= float(engine::Screen::height());
}

}  // namespace game
