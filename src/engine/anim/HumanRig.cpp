/*
 * Binds named bones below a root and writes poses onto them as offsets from the rest pose read at
 * that moment. Bind stores each bone's local rest pose with its parent's rotation relative to the
 * root, and Apply uses these to carry offsets from rig axes into the bone's parent space. Apply
 * and RestorePose skip bones that are missing or destroyed.
 */
#include "engine/anim/HumanRig.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {

namespace {

void Collect(Transform& node, std::array<Transform*, HUMAN_BONE_COUNT>& found) {
  for (size_t i = 0; i < node.childCount(); ++i) {
    Transform& child = *node.GetChild(i);
    // A later duplicate name is ignored, but the search still goes on below it.
    if (auto bone = BoneFromName(child.gameObject()->name()); bone && !found[size_t(*bone)])
      found[size_t(*bone)] = &child;
    Collect(child, found);
  }
}

}  // namespace

std::string HumanRig::Bind(Transform& root) {
  // Without this a second Bind would take the pose on screen as the rest pose.
  if (_bound) RestorePose();
  std::array<Transform*, HUMAN_BONE_COUNT> found{};
  Collect(root, found);
  const Quaternion rigInverse = glm::inverse(root.rotation());
  std::string missing;
  for (size_t i = 0; i < HUMAN_BONE_COUNT; ++i) {
    Transform* t = found[i];
    if (!t) {
      _bones[i] = {};
      missing += (missing.empty() ? "" : ", ") + std::string(BoneName(HumanBone(i)));
      continue;
    }
    // Measured against the root, so the way the character faces while binding drops out.
    const Quaternion parent = rigInverse * (t->parent() ? t->parent()->rotation() : math::kIdentity);
    _bones[i] = {t->gameObject(), t->localRotation(), t->localPosition(), parent, glm::inverse(parent)};
  }
  _bound = true;
  return missing;
}

Transform* HumanRig::Bone(HumanBone bone) const {
  GameObject* go = _bones[size_t(bone)].object.Get();
  return go ? &go->transform() : nullptr;
}

void HumanRig::Apply(const HumanPose& pose) const {
  for (size_t i = 0; i < HUMAN_BONE_COUNT; ++i) {
    const Bound& b = _bones[i];
    GameObject* go = b.object.Get();
    if (!go) continue;
    // Read right to left: rest rotation, into rig axes, the offset, back into parent axes. An
    // identity offset leaves the rest rotation.
    go->transform().SetLocalRotation(b.rigInParent * pose.rotations[i] * b.parentInRig * b.restRotation);
  }
  if (GameObject* hips = _bones[size_t(HumanBone::Hips)].object.Get()) {
    const Bound& b = _bones[size_t(HumanBone::Hips)];
    hips->transform().SetLocalPosition(b.restPosition + b.rigInParent * pose.hipsOffset);
  }
}

void HumanRig::RestorePose() const {
  for (const Bound& b : _bones)
    if (GameObject* go = b.object.Get()) {
      go->transform().SetLocalRotation(b.restRotation);
      go->transform().SetLocalPosition(b.restPosition);
    }
}

}  // namespace engine
