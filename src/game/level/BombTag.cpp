/*
 * Each frame writes the bomb manager's remaining share times 360 into the ring's material, so a
 * share of 0.25 gives 90; the material is the shared one, so another renderer using it shows the
 * same arc.
 */
#include "game/level/BombTag.h"

#include "core/managers/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/managers/SampleSceneBombManager.h"

namespace game {

void BombTag::Awake() {
  if (!Renderer) Renderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
}

void BombTag::Update() {
  auto* registry = core::GameManager::instance();
  engine::MeshRenderer* renderer = Renderer.Get();
  if (!registry || !renderer || !registry->HasManager<SampleSceneBombManager>() || !renderer->sharedMaterial()) return;
  renderer->sharedMaterial()->SetFloat(ARC_PROPERTY, registry->GetManager<SampleSceneBombManager>()->GetRemainPercent() * 360.f);
}

}  // namespace game
