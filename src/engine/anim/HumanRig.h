#pragma once
#include <array>
#include <string>

#include "engine/anim/HumanBone.h"
#include "engine/anim/HumanPose.h"
#include "engine/math/Math.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Transform;

// The bones of one humanoid rig, found by name, with the rest pose they had when bound.
// Poses are written as rest × offset, so the rig's own proportions and bone axes are kept.
class HumanRig {
 public:
  // Finds every bone among the descendants of `root` (first match in depth-first order) and
  // takes their current local pose as the rest pose. Returns the names it did not find,
  // comma-separated, or "" when the rig is complete.
  std::string Bind(Transform& root);
  bool IsBound() const { return _bound; }
  // None when the bone is missing or was destroyed.
  Transform* Bone(HumanBone bone) const;
  // Writes the pose over the rest pose of every bone that exists.
  void Apply(const HumanPose& pose) const;
  // Puts every bone back into its rest pose.
  void RestorePose() const;

 private:
  struct Bound {
    Ref<GameObject> object;
    Quaternion restRotation{1, 0, 0, 0};
    Vector3 restPosition{0.f};
    // The parent's rest rotation in the rig's axes and its inverse: offsets given in rig axes
    // are carried into the bone's parent space through them.
    Quaternion parentInRig{1, 0, 0, 0};
    Quaternion rigInParent{1, 0, 0, 0};
  };

  std::array<Bound, HUMAN_BONE_COUNT> _bones;
  bool _bound = false;
};

}  // namespace engine
