#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/data/static/ResourceStaticData.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/level/LevelEvents.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

// A cosmetic companion: walks after its owner, teleports back next to it when left far
// behind, hops off edges and dies below its dead line. Not parented to the owner and never on
// the characters' layer, so the match never sees it.
class Pet : public engine::Component {
 public:
  static constexpr const char* IS_JUMPING = "IsJumping";
  static constexpr const char* IS_WALKING = "IsWalking";
  static constexpr const char* IS_GROUNDED = "IsGrounded";
  static constexpr const char* IS_DANCING = "IsDancing";

  PetEvent OnDead;
  bool Moveable = true;  // false: turns but does not walk
  float speed = 5;
  float jumpSpeed = 8;  // added to the vertical speed by a hop
  float DeadLineY = -10;
  float DistanceToTeleport = 10;
  float DistanceToStop = 0.5f;
  std::string DeathEffect;  // template paths; empty for none
  std::string StartEffect;
  int GroundMask = 1 << 8;
  engine::Ref<engine::GameObject> Target;  // the owner; none once it is destroyed

  const std::shared_ptr<core::ResourceStaticData>& PetSkinResourceStaticData() const {
    return _petSkinResourceStaticData;
  }
  void SetPetSkinResourceStaticData(std::shared_ptr<core::ResourceStaticData> skin);
  void UpdatePetSkin();
  void CreateStartEffect();

  bool IsGrounded();
  engine::Animator* animator() const { return _animator.Get(); }
  engine::Rigidbody* rigidbody() const { return _rigidbody.Get(); }

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  static constexpr float START_EFFECT_DELAY = 0.05f;

  engine::Vector3 Offset() const;
  void TeleportBehindTarget();
  void Die();
  // Whether the match camera follows this pet.
  bool IsCameraTarget() const;
  void SetFlag(const char* name, bool value);

  bool _lastIsGrounded = false;
  float _isGroundedDistance = 0.5f;
  float _lastGroundedY = 0;
  std::array<engine::RaycastHit, 1> _tempRaycastHit{};
  float _height = 0;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::MeshRenderer> _renderer;
  std::shared_ptr<core::ResourceStaticData> _petSkinResourceStaticData;
};

}  // namespace game
