/*
 * Drives a character through its physics steps, from the turn toward moveDirection to its death.
 * FixedUpdate is the hub: it turns and walks, probes the ground, lets the grounded or airborne
 * step decide on jumps and the fall sound, then starts or advances a climb and finally tests the
 * death height. Yes-or-no probes go through ProbeHits, while climbing needs the hit itself and
 * uses Probe, which leaves it in the shared _tempRaycastHit. A climb takes the body away from
 * physics and sets Moveable to false until FinishClimb gives both back. Kill destroys the object,
 * so a caller touches no member after it.
 */
#include "game/level/Character.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Label.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "core/managers/GameManager.h"
#include "game/level/BoosterController.h"
#include "game/level/VisibilityUtils.h"
#include "game/managers/SampleSceneBombManager.h"
#include "game/level/bots/RaceBotHelper.h"
#include "game/managers/SampleSceneSoundManager.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

namespace {
// Plain pointers without ownership: OnEnable adds an entry and OnDisable removes it, so a loop
// that kills characters should walk a copy.
std::vector<Character*> allCharacters;
}

const std::vector<Character*>& Character::All() { return allCharacters; }

void Character::OnEnable() {
  allCharacters.push_back(this);
  // A controller already on the object is reused, and the reference is kept, so enabling again
  // does not add a second one.
  if (!_boosters) {
    BoosterController* boosters = GetComponent<BoosterController>();
    _boosters = boosters ? boosters : gameObject()->AddComponent<BoosterController>();
  }
  _boosters->SetCharacter(this);
  // Comes before the next two calls: both read _animator, and UpdateHands needs the solvers made
  // here.
  FindParts();
  UpdateEffectsContainer();
  UpdateHands();
  ScheduleStartEffect();
}

void Character::OnDisable() {
  std::erase(allCharacters, this);
  StopPlayFall(true);
}

void Character::FindParts() {
  _collider = GetComponent<engine::CapsuleCollider>();
  // Without a collider the height is 0 and the ground rays start at the character's own position.
  _height = _collider ? _collider->height() : 0.f;
  _rigidbody = GetComponent<engine::Rigidbody>();
  _textSkinContainer = Descendant("TextSkinContainer");
  if (!_effectsContainer) _effectsContainer = Descendant("EffectsContainer");
  CaptureBaseNameColor();
  if (!_animator) _animator = gameObject()->GetComponentInChildren<engine::Animator>();
  if (!_renderer) _renderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>();
  MakeMissingHands();
}

void Character::FixedUpdate() {
  if (!_rigidbody) return;
  const bool walking = TurnAndWalk();
  const bool grounded = IsGrounded();
  if (grounded)
    UpdateGroundedStep();
  else
    UpdateAirborneStep();
  // A wall still ahead after the way up is climbed on before stepping over.
  if (!_climbing && CanClimb()) StartClimb();
  if (_climbMove) AdvanceClimb();
  _lastIsGrounded = grounded;
  // The first step starts the clock even in mid-air, so a character that spawns above the ground
  // counts from there.
  if (grounded || _groundedAt < 0) _groundedAt = engine::Time::fixedTime();
  SetFlag(IS_WALKING, walking);
  SetFlag(IS_GROUNDED, grounded);
  // Last in the step because Kill destroys this object. _fell is set before it so that OnDead
  // listeners already see Fell() as true.
  if (transform().position().y <= DeadLineY && !_dead) {
    _fell = true;
    Kill(true);
  }
}

double Character::AirborneSeconds() const {
  // With the last grounded step at 12.0 and the current one at 12.5 this gives 0.5; before the
  // first step it gives 0.
  return _groundedAt < 0 || _lastIsGrounded ? 0.0 : engine::Time::fixedTime() - _groundedAt;
}

bool Character::TurnAndWalk() {
  // Shorter than about 0.00001 units there is no direction to look along, so the body keeps its
  // facing and counts as not walking.
  if (glm::dot(moveDirection, moveDirection) < 1e-10f) return false;
  // The forward axis is the transform's, which still shows the previous step's turn.
  const Vector3 forward = transform().forward();
  _rigidbody->SetRotation(math::LookRotation(moveDirection, math::kUp));
  if (!Moveable) return false;
  // The length of moveDirection plays no part: at speed 5 and a step of 0.02 s the body moves 0.1
  // units.
  _rigidbody->MovePosition(_rigidbody->position() + forward * speed * engine::Time::fixedDeltaTime());
  return true;
}

// Jumps when the ground ahead ends: the body still stands, the probe in front finds nothing, and
// the previous step's probe did. Comparing with the previous step gives one jump per edge instead
// of one per step.
void Character::UpdateGroundedStep() {
  const bool aheadGrounded = IsGroundedForJump();
  if (aheadGrounded)
    StopPlayFall(false);
  else if (_lastIsGroundedForJump)
    Jump();
  _lastIsGroundedForJump = aheadGrounded;
}

void Character::UpdateAirborneStep() {
  // Landing with a gap right ahead therefore does not jump at once; a grounded step must first see
  // ground ahead again.
  _lastIsGroundedForJump = false;
  // _lastGroundedY is written in Jump alone, so the drop counts from the last take-off: after a
  // jump at height 2 the sound starts below 0.75.
  if (!_lastFallSoundedPlayed && _lastGroundedY - transform().position().y > _isGroundedDistanceForFallSound)
    StartPlayFall();
}

void Character::Jump() {
  const float vy = _rigidbody->velocity().y;
  // Adds just the difference to jumpSpeed: falling at -2 with jumpSpeed 8, the change is +10 and
  // the body leaves at 8.
  _rigidbody->AddForce({0.f, jumpSpeed - vy, 0.f}, engine::ForceMode::VelocityChange);
  if (_animator) _animator->SetTrigger(IS_JUMPING);
  if (auto* sounds = SampleSceneSoundManager::Find()) sounds->PlayJump(this);
  _lastGroundedY = transform().position().y;
}

// On a hit, _tempRaycastHit[0] holds it until the next Probe overwrites it. Triggers do not count
// as ground.
bool Character::Probe(const Vector3& origin, const Vector3& direction, float length) {
  return engine::Physics::RaycastNonAlloc(origin, direction, _tempRaycastHit, length, GroundMask,
                                          engine::QueryTriggerInteraction::Ignore) > 0;
}

bool Character::ProbeHits(const Vector3& origin, const Vector3& direction, float length) {
  _ground.Refresh(GroundMask);
  // The grid answers without filling _tempRaycastHit, so callers that need the hit point must use
  // Probe.
  if (!_ground.Usable()) return Probe(origin, direction, length);
  engine::Physics::PrepareForQuery();
  return _ground.RayHits(origin, direction, length);
}

Vector3 Character::GetGroundedVector() const { return transform().position() + math::kUp * _height; }

// The ray starts one body height up and ends 0.1 below the position: for height 2 it is 2.1 long.
bool Character::IsGrounded() { return ProbeHits(GetGroundedVector(), -math::kUp, _height + _isGroundedDistance); }

Vector3 Character::GetGroundedVectorForJump() const {
  return GetGroundedVector() + transform().forward() * _jumpProbeAhead;
}

bool Character::IsGroundedForJump() {
  return ProbeHits(GetGroundedVectorForJump(), -math::kUp, _height + _isGroundedForJumpDistance);
}

// Measured from the body's axis: a radius of 0.5 gives 0.75, which is 0.25 past its surface.
float Character::ClimbReach() const { return (_collider ? _collider->radius() : 0.f) + _canClimbingDistance; }

bool Character::CanClimb() {
  const Vector3 position = transform().position();
  const Vector3 forward = transform().forward();
  for (float h : _canClimbingUp)
    if (ProbeHits(position + math::kUp * h, forward, ClimbReach())) return true;
  return false;
}

std::optional<engine::RaycastHit> Character::ClimbGround() {
  const float reach = ClimbReach();
  const Vector3 position = transform().position();
  const Vector3 forward = transform().forward();
  // The lower ray goes first, so its hit wins when both heights meet a wall.
  for (float h : _canClimbingUp)
    if (Probe(position + math::kUp * h, forward, reach)) return _tempRaycastHit[0];
  return std::nullopt;
}

void Character::StartClimb() {
  const std::optional<engine::RaycastHit> hit = ClimbGround();
  if (!hit) return;
  // While kinematic, gravity and forces leave the body alone, and Moveable false keeps TurnAndWalk
  // from adding a second move to that of AdvanceClimb.
  _rigidbody->SetIsKinematic(true);
  Moveable = false;
  const float radius = _collider ? _collider->radius() : 0.f;
  const Vector3 position = transform().position();
  const Vector3 forward = transform().forward();
  const Vector3 stepOver = forward * (radius * 2.f);

  // Looks down for the top edge from one unit above the hit: a hit at height 0.25 finds tops
  // between 0.25 and 1.25. With none found, the climb rises one unit.
  const bool topFound = Probe(hit->point + Vector3{0, 1, 0}, -math::kUp, 1.f);
  // Stops the body's surface at the wall: a hit at 0.7 with radius 0.5 leaves 0.2 to go.
  const float d = hit->distance - radius;
  const float y = topFound ? _tempRaycastHit[0].point.y : position.y + forward.y * d + 1.f;
  const Vector3 target{position.x + forward.x * d, y, position.z + forward.z * d};

  _climbMove = ClimbMove{position, target, CLIMB_TIME, engine::Ease::Linear, stepOver};
  SetFlag(IS_CLIMBING, true);
}

void Character::AdvanceClimb() {
  ClimbMove& move = *_climbMove;
  move.elapsed += engine::Time::fixedDeltaTime();
  // Capped at 1, so the last step lands exactly on the target instead of passing it.
  const float t = std::min(move.elapsed / move.seconds, 1.f);
  _rigidbody->MovePosition(move.from + (move.to - move.from) * engine::EaseValue(move.ease, t));
  if (t < 1.f) return;
  if (!move.stepOver) {
    FinishClimb();
    return;
  }
  // Clearing the flag lets FixedUpdate look for a wall again during the step over; a new climb
  // then replaces this move, which is how a tall wall is climbed in stages.
  SetFlag(IS_CLIMBING, false);
  const Vector3 top = move.to;
  _climbMove = ClimbMove{top, top + *move.stepOver, STEP_OVER_TIME, engine::Ease::OutQuad, std::nullopt};
}

void Character::FinishClimb() {
  _climbMove.reset();
  _rigidbody->SetIsKinematic(false);
  Moveable = true;
}

void Character::SetFlag(const char* name, bool value) {
  const std::string_view flag = name;
  // Compared by text, not by pointer, and recorded before the animator is tried, so the state
  // holds without one.
  if (flag == IS_CLIMBING) _climbing = value;
  if (flag == IS_DANCING) _dancing = value;
  if (_animator) _animator->SetBool(name, value);
}

void Character::StartPlayFall() {
  if (auto* sounds = SampleSceneSoundManager::Find()) sounds->PlayFall(this);
  _lastFallSoundedPlayed = true;
}

void Character::StopPlayFall(bool force) {
  if (!_lastFallSoundedPlayed) return;
  if (auto* sounds = SampleSceneSoundManager::Find()) sounds->StopFall(this, force);
  _lastFallSoundedPlayed = false;
}

void Character::Kill(bool withDeathEffect) {
  // A listener of OnDead may kill again (an explosion reaching a falling carrier): one death.
  if (_dead) return;
  _dead = true;
  if (withDeathEffect && !DeathEffect.empty() && VisibilityUtils::IsVisible(_renderer.Get())) {
    SpawnEffect(DeathEffect);
    if (auto* sounds = SampleSceneSoundManager::Find()) sounds->PlayBoom(this);
  }
  // Listeners run while the object still exists and can read its position and state.
  OnDead.Invoke(this);
  engine::Object::DestroyImmediate(gameObject());
}

void Character::LookAt(const Vector3& point) { RaceBotHelper::UpdateMoveDirection(*this, point); }

void Character::StartDancing() { SetFlag(IS_DANCING, true); }

void Character::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != core::Layers::CHARACTER) return;
  Character* other = collision.gameObject->GetComponent<Character>();
  if (!other) return;
  // Both sides of a touching pair report; the bomb manager's cooldown makes that one pass.
  if (auto* registry = core::GameManager::instance(); registry && registry->HasManager<SampleSceneBombManager>())
    registry->GetManager<SampleSceneBombManager>()->Check(this, other);
}

void Character::ActivateBooster(std::shared_ptr<BoosterStaticData> booster, float duration, bool showPresentation) {
  if (BoosterController* boosters = _boosters.Get()) boosters->ActivateBooster(std::move(booster), duration, showPresentation);
}

bool Character::IsBoosterActivated() const {
  const BoosterController* boosters = _boosters.Get();
  return boosters && boosters->IsActivated();
}

}  // namespace game
