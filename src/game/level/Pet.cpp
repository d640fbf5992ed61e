/*
 * Moves a companion one physics step at a time: it measures the offset to Target, teleports if
 * that is too long, turns and walks, hops when the ground ray stops hitting, and dies at the dead
 * line. Skins arrive separately: setting one rebuilds the children of SkinContainer and refreshes
 * the animator and renderer that movement and effects use. Either may be null, which skips the
 * animation or counts as not visible.
 */
#include "game/level/Pet.h"

#include "core/managers/GameManager.h"
#include "core/sound/SoundManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/anim/Animator.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "game/level/LevelEffects.h"
#include "game/level/VisibilityUtils.h"
#include "game/managers/SampleSceneCameraManager.h"

namespace game {

using engine::GameObject;
using engine::Vector3;
namespace math = engine::math;

namespace {
constexpr const char* DROP_SOUND = "Drop";
}  // namespace

bool Pet::IsCameraTarget() const {
  core::GameManager* registry = core::GameManager::instance();
  if (!registry || !registry->HasManager<SampleSceneCameraManager>()) return false;
  return registry->GetManager<SampleSceneCameraManager>()->CurrentCameraTarget() == gameObject();
}

void Pet::OnEnable() {
  auto* capsule = GetComponent<engine::CapsuleCollider>();
  // Without a capsule the height is 0 and the ground ray starts at the transform itself.
  _height = capsule ? capsule->height() : 0.f;
  _rigidbody = GetComponent<engine::Rigidbody>();
  if (!_renderer) _renderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>();
}

Vector3 Pet::Offset() const {
  // This vector has length 1, above the default DistanceToStop of 0.5, so the pet keeps walking.
  if (!Target) return transform().forward();  // owner gone: walk straight on
  return Target->transform().position() - transform().position();
}

void Pet::FixedUpdate() {
  if (!_rigidbody) return;
  Vector3 offset = Offset();
  float dist = math::Magnitude(offset);
  if (Target && dist > DistanceToTeleport) {
    TeleportBehindTarget();
    // Measured again because the old offset is stale: the pet now stands one unit from its owner.
    offset = Offset();
    dist = math::Magnitude(offset);
  }

  bool walking = false;
  if (dist > DistanceToStop) {
    // The height difference is dropped so the pet turns without tilting, though it still counts in
    // dist.
    _rigidbody->SetRotation(math::LookRotation({offset.x, 0.f, offset.z}, math::kUp));
    if (Moveable) {
      _rigidbody->MovePosition(_rigidbody->position() +
                               transform().forward() * speed * engine::Time::fixedDeltaTime());
      walking = true;
    }
  }

  const bool grounded = IsGrounded();
  // True only in the step where the ground is lost, so one fall gives one hop. _lastIsGrounded
  // starts false, so a pet created in mid-air does not hop.
  if (!grounded && _lastIsGrounded) {
    _rigidbody->AddForce({0.f, jumpSpeed, 0.f}, engine::ForceMode::VelocityChange);
    if (_animator) _animator->SetTrigger(IS_JUMPING);
    _lastGroundedY = transform().position().y;
  }
  _lastIsGrounded = grounded;
  SetFlag(IS_WALKING, walking);
  SetFlag(IS_GROUNDED, grounded);

  // Must stay last, because Die destroys this object.
  if (transform().position().y <= DeadLineY) Die();
}

bool Pet::IsGrounded() {
  // The ray starts _height above the transform and ends 0.5 below it: with height 2 at y = 0 it
  // runs from 2 down to -0.5. Only whether something was hit matters, so one result slot is
  // enough.
  return engine::Physics::RaycastNonAlloc(transform().position() + math::kUp * _height, -math::kUp, _tempRaycastHit,
                                          _height + _isGroundedDistance, GroundMask,
                                          engine::QueryTriggerInteraction::Ignore) > 0;
}

void Pet::TeleportBehindTarget() {
  const engine::Transform& owner = Target->transform();
  // Turning the owner's forward by up to 90 degrees either way and subtracting it lands the pet on
  // the half circle behind the owner; 0 degrees is straight behind.
  const float degrees = float(engine::Random::Range(-90, 90));
  const Vector3 behind = math::AngleAxis(degrees, math::kUp) * owner.forward();
  const Vector3 position = owner.position() - behind;
  // Both at once: the body for the simulation, the transform for the rest of this step.
  _rigidbody->SetPosition(position);
  transform().SetPosition(position);
  CreateStartEffect();
}

void Pet::Die() {
  if (!DeathEffect.empty() && VisibilityUtils::IsVisible(_renderer.Get())) {
    if (GameObject* effect = engine::Instantiate(DeathEffect)) {
      effect->transform().SetPosition(transform().position());
      effect->SetActive(true);
    }
    // Played only when the pet was visible and has a DeathEffect path, even if creating the effect
    // failed.
    if (IsCameraTarget())
      if (auto* sounds = core::SoundManager::Find()) sounds->PlaySoundUI(DROP_SOUND);
  }
  // Listeners run while the pet still exists; after the next line no member may be touched.
  OnDead.Invoke(this);
  engine::Object::DestroyImmediate(gameObject());
}

void Pet::SetFlag(const char* name, bool value) {
  if (_animator) _animator->SetBool(name, value);
}

void Pet::SetPetSkinResourceStaticData(std::shared_ptr<core::ResourceStaticData> skin) {
  // The same skin object again does nothing; call UpdatePetSkin directly to force a rebuild.
  if (skin == _petSkinResourceStaticData) return;
  _petSkinResourceStaticData = std::move(skin);
  UpdatePetSkin();
}

void Pet::UpdatePetSkin() {
  GameObject* container = core::SceneObjectUtils::FindDescendant(gameObject(), "SkinContainer");
  if (!container) {
    engine::Log::Warning("Pet " + gameObject()->name() + ": no SkinContainer");
    return;
  }
  // Cleared at once, so the searches below cannot pick up the old skin's animator or renderer.
  core::SceneObjectUtils::ClearImmediate(container);
  if (_petSkinResourceStaticData)
    if (auto node = _petSkinResourceStaticData->Template())
      engine::Instantiate(node, &container->transform(), _petSkinResourceStaticData->Path());
  _animator = container->GetComponentInChildren<engine::Animator>(true);
  _renderer = container->GetComponentInChildren<engine::MeshRenderer>(true);
  // Visibility is tested when the delay ends, not now.
  Invoke("CreateStartEffect", START_EFFECT_DELAY, [this] { CreateStartEffect(); });
}

void Pet::CreateStartEffect() {
  if (StartEffect.empty() || !VisibilityUtils::IsVisible(_renderer.Get())) return;
  LevelEffects::Spawn(StartEffect, transform().position());
}

}  // namespace game
