#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/FloorGrid.h"
#include "core/constants/Layers.h"
#include "core/data/static/ResourceStaticData.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/tween/Ease.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/level/LevelEvents.h"

namespace engine {
class Animator;
class CapsuleCollider;
class GameObject;
class MeshRenderer;
class Rigidbody;
class Transform;
class TwoBoneIK;
}  // namespace engine

namespace game {

class BoosterController;
class BoosterStaticData;
class Pet;

// Every runner of the arena, the player's and the bots'. Each physics step it turns toward
// moveDirection and walks, jumps off edges, climbs low obstacles and dies below DeadLineY.
// Controllers only write moveDirection, Moveable and speed; the looks (name, skins, held object)
// are the second half of the class, in CharacterAppearance.cpp.
class Character : public engine::Component {
 public:
  static constexpr const char* IS_JUMPING = "IsJumping";
  static constexpr const char* IS_WALKING = "IsWalking";
  static constexpr const char* IS_GROUNDED = "IsGrounded";
  static constexpr const char* IS_CLIMBING = "IsClimbing";
  static constexpr const char* IS_DANCING = "IsDancing";
  static constexpr int GroundMask = core::Layers::onlyIncluding({core::Layers::CELL});
  static constexpr float CARRIER_LABEL_LIFT = 0.7f;  // units the carrier's name rises over the bomb

  CharacterEvent OnDead;
  CharacterEvent OnInvisibleChanged;
  bool Moveable = true;     // false: the step still turns the body but does not move it
  float speed = 5;          // units per second
  float jumpSpeed = 8;      // vertical speed a jump gives, whatever the speed before
  float DeadLineY = -10;    // at or below this height the character dies
  std::string DeathEffect;  // template paths; empty for none
  std::string StartEffect;
  engine::Ref<engine::TwoBoneIK> LeftHand;  // enabled exactly while an object is held
  engine::Ref<engine::TwoBoneIK> RightHand;
  engine::Color AttachedColor{1, 0, 0, 1};
  engine::Vector3 moveDirection{0.f};  // only its direction counts
  std::string PetTemplate;

  // Every enabled character, in the order they were enabled.
  static const std::vector<Character*>& All();

  // ---- locomotion
  bool IsGrounded();
  engine::Vector3 GetGroundedVector() const;
  bool IsGroundedForJump();
  engine::Vector3 GetGroundedVectorForJump() const;
  std::optional<engine::RaycastHit> ClimbGround();
  bool CanClimb();
  void StartPlayFall();
  void StopPlayFall(bool force);
  // Raises OnDead and destroys the object at once; the death effect only shows on screen.
  void Kill(bool withDeathEffect);
  // It went below DeadLineY (off an edge, through a hole or pushed), rather than being killed.
  bool Fell() const { return _fell; }
  // Game seconds since a physics step last found ground under it; 0 while grounded.
  double AirborneSeconds() const;
  // Sets the facing the next step turns to.
  void LookAt(const engine::Vector3& point);
  void StartDancing();
  bool GetLasIsGrounded() const { return _lastIsGrounded; }
  bool IsClimbing() const { return _climbing; }
  bool IsFallSoundPlaying() const { return _lastFallSoundedPlayed; }
  engine::Rigidbody* rigidbody() const { return _rigidbody.Get(); }
  engine::Animator* animator() const { return _animator.Get(); }

  // ---- appearance
  const std::string& Name() const { return _name; }
  void SetName(const std::string& name);
  const std::shared_ptr<core::ResourceStaticData>& SkinResourceStaticData() const { return _skinResourceStaticData; }
  void SetSkinResourceStaticData(std::shared_ptr<core::ResourceStaticData> skin);
  const std::shared_ptr<core::ResourceStaticData>& TextSkinResourceStaticData() const {
    return _textSkinResourceStaticData;
  }
  void SetTextSkinResourceStaticData(std::shared_ptr<core::ResourceStaticData> skin);
  const std::shared_ptr<core::ResourceStaticData>& PetSkinResourceStaticData() const {
    return _petSkinResourceStaticData;
  }
  void SetPetSkinResourceStaticData(std::shared_ptr<core::ResourceStaticData> skin);
  const std::shared_ptr<core::ResourceStaticData>& TrailSkinResourceStaticData() const {
    return _trailSkinResourceStaticData;
  }
  void SetTrailSkinResourceStaticData(std::shared_ptr<core::ResourceStaticData> skin);
  bool Invisible() const { return _invisible; }
  void SetInvisible(bool invisible);

  void UpdateName();
  void UpdateSkin();
  void UpdateTextSkin();
  void UpdatePetSkin();
  void UpdateTrailSkin(bool tween);
  void ResetEffectsContainer();
  void UpdateEffectsContainer();
  void UpdateHands();
  void UpdateBrokenBoneDirections();
  // Holds `object` in both hands at a point before the chest; the bomb manager owns it.
  void AttachObject(engine::GameObject* object, bool tween);
  void DeattachObject();
  void UpdateAttachedColors();
  bool HasAttachedObject() const;
  bool DoNotHasAttachedObject() const { return !HasAttachedObject(); }
  void CreateStartEffect();
  // Forwarded to the character's booster controller.
  void ActivateBooster(std::shared_ptr<BoosterStaticData> booster, float duration, bool showPresentation);
  bool IsBoosterActivated() const;

  Pet* pet() const { return _pet.Get(); }
  engine::Transform* effectsContainer() const;
  engine::MeshRenderer* skinRenderer() const { return _renderer.Get(); }
  bool brokenBonesDirections() const { return _brokenBonesDirections; }
  engine::Color baseNameColor() const { return _baseNameColor; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  static constexpr float _isGroundedDistanceForFallSound = 1.25f;
  static constexpr float _isGroundedDistance = 0.1f;
  static constexpr float _isGroundedForJumpDistance = 0.1f;
  static constexpr float _canClimbingDistance = 0.25f;
  static constexpr float _jumpProbeAhead = 0.25f;
  static constexpr std::array<float, 2> _canClimbingUp{0.25f, 1.25f};
  static constexpr float CLIMB_TIME = 0.75f;
  static constexpr float STEP_OVER_TIME = 0.25f;
  static constexpr float START_EFFECT_DELAY = 0.05f;

  bool TurnAndWalk();
  void UpdateGroundedStep();
  void UpdateAirborneStep();
  void Jump();
  // One move of a climb: up the face, then over the edge. The physics steps run it, never a
  // frame: a long frame would jump the kinematic body a frame's worth within one step, and it
  // rams whatever stands there at that speed.
  struct ClimbMove {
    engine::Vector3 from, to;
    float seconds;
    engine::Ease ease;
    std::optional<engine::Vector3> stepOver;  // the move over the edge that follows, if any
    float elapsed = 0;
  };

  void StartClimb();
  void AdvanceClimb();
  void FinishClimb();
  bool Probe(const engine::Vector3& origin, const engine::Vector3& direction, float length);
  // Whether a probe finds ground, without where: from the level's cell grid when it can stand in.
  bool ProbeHits(const engine::Vector3& origin, const engine::Vector3& direction, float length);
  float ClimbReach() const;
  void SetFlag(const char* name, bool value);
  void FindParts();
  void MakeMissingHands();
  void CaptureBaseNameColor();
  void ScheduleStartEffect();
  engine::GameObject* Descendant(const char* name) const;
  engine::GameObject* SpawnTemplate(const core::ResourceStaticData& item, engine::Transform& parent) const;
  void SpawnEffect(const std::string& path) const;

  bool _lastIsGrounded = true;
  double _groundedAt = -1;  // fixed time of the last grounded step; -1 before the first
  bool _lastIsGroundedForJump = true;
  float _lastGroundedY = 0;
  bool _lastFallSoundedPlayed = false;
  std::array<engine::RaycastHit, 1> _tempRaycastHit{};
  static inline FloorGrid _ground;  // answers the yes-or-no probes where it can
  float _height = 0;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::CapsuleCollider> _collider;
  engine::Ref<engine::GameObject> _textSkinContainer;
  engine::Ref<engine::MeshRenderer> _renderer;
  bool _brokenBonesDirections = false;
  engine::Ref<Pet> _pet;
  engine::Ref<engine::GameObject> _effectsContainer;
  std::string _name;
  engine::Color _baseNameColor{0, 0, 0, 0};
  std::optional<float> _baseLabelHeight;  // the name's height as designed, taken at the first hold
  std::shared_ptr<core::ResourceStaticData> _skinResourceStaticData;
  std::shared_ptr<core::ResourceStaticData> _textSkinResourceStaticData;
  std::shared_ptr<core::ResourceStaticData> _petSkinResourceStaticData;
  std::shared_ptr<core::ResourceStaticData> _trailSkinResourceStaticData;
  engine::Ref<BoosterController> _boosters;
  bool _invisible = false;
  // The "IsClimbing" and "IsDancing" flags as last set: they guard the climb even while no
  // skin (and so no animation controller) is shown, and carry over to a new skin's controller.
  bool _climbing = false;
  std::optional<ClimbMove> _climbMove;
  bool _dancing = false;
  bool _dead = false;
  bool _fell = false;
};

}  // namespace game
