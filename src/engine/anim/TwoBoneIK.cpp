#include "engine/anim/TwoBoneIK.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr float TINY = 1e-6f;

Transform* TransformOf(const Ref<GameObject>& ref) {
  GameObject* go = ref.Get();
  return go ? &go->transform() : nullptr;
}

GameObject* ObjectOf(Transform* t) { return t ? t->gameObject() : nullptr; }

// The shortest rotation taking direction `from` onto direction `to`.
Quaternion FromTo(const Vector3& from, const Vector3& to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < TINY || lt < TINY) return math::kIdentity;
  return glm::rotation(from / lf, to / lt);
}

// The unit part of `v` square to the unit direction `dir`; zero when `v` lies along it.
Vector3 Across(const Vector3& v, const Vector3& dir) {
  const Vector3 perp = v - dir * glm::dot(v, dir);
  const float len = glm::length(perp);
  return len > 1e-4f * std::max(1.f, glm::length(v)) ? perp / len : Vector3{0};
}

// Down in the chain's frame, or back when the target lies straight below.
Vector3 FallbackBend(const Quaternion& frame, const Vector3& toGoal) {
  const Vector3 down = frame * -math::kUp;
  return glm::dot(math::Normalized(toGoal), down) > 0.99f ? frame * -math::kForward : down;
}

// Joint positions and the world rotations of the bones' parents. Read with one walk up the
// tree when the bones are parent and child, as in every humanoid rig: each position() call
// walks the whole tree above it.
struct ChainPose {
  Vector3 a, b, c;
  Quaternion upperParent, lowerParent;
};

ChainPose ReadChain(const Transform& upper, const Transform& lower, const Transform& end) {
  ChainPose p;
  const Transform* parent = upper.parent();
  p.upperParent = parent ? parent->rotation() : math::kIdentity;
  if (lower.parent() == &upper && end.parent() == &lower) {
    const Matrix4 upperM = (parent ? parent->localToWorldMatrix() : Matrix4(1.f)) * upper.localMatrix();
    const Matrix4 lowerM = upperM * lower.localMatrix();
    p.a = Vector3(upperM[3]);
    p.b = Vector3(lowerM[3]);
    p.c = Vector3(lowerM * Vector4(end.localPosition(), 1.f));
    p.lowerParent = p.upperParent * upper.localRotation();
  } else {
    p.a = upper.position();
    p.b = lower.position();
    p.c = end.position();
    p.lowerParent = lower.parent() ? lower.parent()->rotation() : math::kIdentity;
  }
  return p;
}

Vector3 BendDirection(const Vector3& dir, const Vector3& hint, const Vector3& fallback) {
  for (const Vector3& v : {hint, fallback, math::kRight, math::kForward})
    if (Vector3 b = Across(v, dir); b != Vector3{0}) return b;
  return math::kUp;  // not reached: kRight and kForward cannot both lie along `dir`
}

}  // namespace

TwoBoneIK::Solution TwoBoneIK::SolvePositions(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& target,
                                              const Vector3& bendHint, const Vector3& fallbackBend) {
  const float upperLen = glm::length(b - a), lowerLen = glm::length(c - b);
  if (upperLen < TINY || lowerLen < TINY) return {b, c, false};

  const Vector3 toTarget = target - a;
  const float dist = glm::length(toTarget);
  Vector3 dir = dist > TINY ? toTarget / dist : math::Normalized(c - a);
  if (dir == Vector3{0}) dir = math::Normalized(b - a);

  const float reach = std::max(math::Clamp(dist, std::fabs(upperLen - lowerLen), upperLen + lowerLen), 1e-4f);
  const Vector3 bend = BendDirection(dir, bendHint, fallbackBend);
  // Law of cosines for the angle at the upper joint between the bone and the line to the end.
  const float cosA = math::Clamp((upperLen * upperLen + reach * reach - lowerLen * lowerLen) / (2 * upperLen * reach), -1, 1);
  const float sinA = std::sqrt(std::max(0.f, 1 - cosA * cosA));

  Solution s;
  s.lower = a + dir * (upperLen * cosA) + bend * (upperLen * sinA);
  s.end = a + dir * reach;
  s.reached = std::fabs(reach - dist) <= 1e-4f * std::max(1.f, dist);
  return s;
}

void TwoBoneIK::SetChain(Transform* upper, Transform* lower, Transform* end, Transform* root) {
  TakeBackFoundPose();
  Upper = ObjectOf(upper);
  Lower = ObjectOf(lower);
  End = ObjectOf(end);
  Root = ObjectOf(root);
  _reportedIncomplete = false;
}

void TwoBoneIK::SetTarget(Transform* target) { Target = ObjectOf(target); }

Transform* TwoBoneIK::target() const { return TransformOf(Target); }

void TwoBoneIK::OnDisable() { TakeBackFoundPose(); }

void TwoBoneIK::TakeBackFoundPose() {
  Transform* upper = TransformOf(_wroteUpper);
  Transform* lower = TransformOf(_wroteLower);
  _wroteUpper.Reset();
  _wroteLower.Reset();
  // Only when no one posed the bones since; otherwise the new pose is the one to keep.
  if (!upper || !lower || upper->localRotation() != _writtenUpper || lower->localRotation() != _writtenLower) return;
  upper->SetLocalRotation(_foundUpper);
  lower->SetLocalRotation(_foundLower);
}

void TwoBoneIK::ReportIncompleteOnce() {
  if (_reportedIncomplete) return;
  _reportedIncomplete = true;
  Log::Warning("TwoBoneIK: \"" + name() + "\" has no complete bone chain");
}

bool TwoBoneIK::IsRigCulled(GameObject& upper) {
  if (_animatorOf.Get() != &upper) {
    _animatorOf = &upper;
    _animator = upper.GetComponentInParent<Animator>();
  }
  Animator* animator = _animator.Get();
  return animator && animator->IsCulled();
}

void TwoBoneIK::Solve() {
  Transform* upper = TransformOf(Upper);
  Transform* lower = TransformOf(Lower);
  Transform* end = TransformOf(End);
  Transform* goal = TransformOf(Target);
  if (!upper || !lower || !end) {
    if (goal) ReportIncompleteOnce();
    return;
  }
  TakeBackFoundPose();
  const float weight = math::Clamp01(Weight);
  if (!goal || weight <= 0 || IsRigCulled(*upper->gameObject())) return;

  const ChainPose p = ReadChain(*upper, *lower, *end);
  const Vector3 goalPosition = goal->position();
  const Transform* frame = TransformOf(Root) ? TransformOf(Root) : upper->parent();
  const Quaternion frameRotation = frame ? frame->rotation() : math::kIdentity;
  const Vector3 hint = TransformOf(Hint) ? TransformOf(Hint)->position() - p.a : p.b - p.a;
  const Solution s = SolvePositions(p.a, p.b, p.c, goalPosition, hint, FallbackBend(frameRotation, goalPosition - p.a));

  // Turn the upper bone so the middle joint lands on its spot, then the lower bone so the end does.
  const Quaternion foundUpper = upper->localRotation(), foundLower = lower->localRotation();
  const Quaternion turnUpper = FromTo(p.b - p.a, s.lower - p.a);
  const Vector3 endAfterUpper = p.a + turnUpper * (p.c - p.a);
  const Quaternion turnLower = FromTo(endAfterUpper - s.lower, s.end - s.lower);
  const Quaternion lowerParentAfter = turnUpper * p.lowerParent;
  Quaternion upperLocal = glm::inverse(p.upperParent) * turnUpper * p.upperParent * foundUpper;
  Quaternion lowerLocal = glm::inverse(lowerParentAfter) * turnLower * lowerParentAfter * foundLower;
  if (weight < 1) {
    upperLocal = glm::slerp(foundUpper, upperLocal, weight);
    lowerLocal = glm::slerp(foundLower, lowerLocal, weight);
  }
  upper->SetLocalRotation(upperLocal);
  lower->SetLocalRotation(lowerLocal);

  _wroteUpper = upper->gameObject();
  _wroteLower = lower->gameObject();
  _foundUpper = foundUpper;
  _foundLower = foundLower;
  _writtenUpper = upper->localRotation();
  _writtenLower = lower->localRotation();
}

}  // namespace engine
