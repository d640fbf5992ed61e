// What the clips show on a rig, cross-fades between them, rigs with their own rest pose and rigs
// with bones missing.
#include <algorithm>

#include "engine/anim/AnimFixture.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/Instantiate.h"

namespace {

using namespace animtest;
using B = HumanBone;
using S = AnimatorState;

class AnimatorPoseTest : public AnimFixture {
 protected:
  // Largest turn of any bone since the last call, in degrees.
  float LargestBoneTurn(Animator& a) {
    float largest = 0;
    for (size_t i = 0; i < HUMAN_BONE_COUNT; ++i) {
      Transform* t = a.GetBoneTransform(HumanBone(i));
      if (!t) continue;
      if (_last.size() == HUMAN_BONE_COUNT) largest = std::max(largest, math::Angle(_last[i], t->localRotation()));
      _last.resize(HUMAN_BONE_COUNT);
      _last[i] = t->localRotation();
    }
    return largest;
  }

  // Walks a quarter stride (legs and arms swung out), then changes state; answers the bone turn
  // of the first frame after the change and the largest over the next half second.
  std::pair<float, float> TurnsAtChange(Animator& a, const std::function<void()>& change) {
    a.SetBool(Animator::IS_WALKING, true);
    Frames(9);
    LargestBoneTurn(a);
    change();
    Frames(1);
    const float first = LargestBoneTurn(a);
    float largest = first;
    for (int i = 0; i < 32; ++i) {
      Frames(1);
      largest = std::max(largest, LargestBoneTurn(a));
    }
    return {first, largest};
  }

 private:
  std::vector<Quaternion> _last;
};

TEST_F(AnimatorPoseTest, EachClipShowsWhatItIsFor) {
  Animator* a = BuildRig();
  auto at = [&](B bone) { return JointInRig(*a, bone); };
  const Vector3 hipsRest = at(B::Hips), kneeRest = at(B::LeftLowerLeg);

  Frames(8);
  EXPECT_LT(at(B::LeftHand).y, at(B::Hips).y) << "idle: hands hang by the sides";
  EXPECT_NEAR(at(B::Hips).y, hipsRest.y, 0.02f);

  a->SetBool(Animator::IS_WALKING, true);
  a->BlendTime = 0;  // read the clips themselves
  Frames(9);         // a quarter stride
  EXPECT_GT(at(B::LeftFoot).z, at(B::RightFoot).z + 0.2f) << "walk: left foot ahead";
  EXPECT_LT(at(B::LeftHand).z, at(B::RightHand).z - 0.1f) << "walk: arms swing against the legs";
  Frames(17);  // three quarters
  EXPECT_LT(at(B::LeftFoot).z, at(B::RightFoot).z - 0.2f) << "walk: right foot ahead";

  a->SetTrigger(Animator::IS_JUMPING);
  Frames(13);
  EXPECT_EQ(a->state(), S::Jump);
  EXPECT_GT(at(B::LeftLowerLeg).y, kneeRest.y + 0.1f) << "jump: knees drawn up";
  EXPECT_GT(at(B::LeftHand).z, 0.3f) << "jump: arms thrown forward";

  for (auto [flag, state] : {std::pair{Animator::IS_CLIMBING, S::Climb}, std::pair{Animator::IS_DANCING, S::Dance}}) {
    a->SetBool(flag, true);
    Frames(5);
    ASSERT_EQ(a->state(), state);
    EXPECT_GT(at(B::LeftHand).y, at(B::Head).y) << StateName(state) << ": hands above the head";
    EXPECT_GT(at(B::RightHand).y, at(B::Head).y) << StateName(state) << ": hands above the head";
  }
  float left = 1, right = -1;  // the dance sways the hips to both sides over a beat
  for (int i = 0; i < 52; ++i, Frames(1)) {
    left = std::min(left, at(B::Hips).x);
    right = std::max(right, at(B::Hips).x);
  }
  EXPECT_LT(left, -0.05f);
  EXPECT_GT(right, 0.05f);
}

TEST_F(AnimatorPoseTest, FallingThrowsTheArmsUp) {
  Animator* a = BuildRig();
  a->BlendTime = 0;
  a->SetBool(Animator::IS_GROUNDED, false);
  Run(0.3f);
  ASSERT_EQ(a->state(), S::Fall);
  EXPECT_GT(JointInRig(*a, B::LeftHand).y, JointInRig(*a, B::LeftUpperArm).y);
  EXPECT_LT(JointInRig(*a, B::LeftHand).x, JointInRig(*a, B::LeftUpperArm).x - 0.2f) << "out to the left side";
  EXPECT_GT(JointInRig(*a, B::RightHand).x, JointInRig(*a, B::RightUpperArm).x + 0.2f) << "out to the right side";
}

TEST_F(AnimatorPoseTest, StateChangesFadeWithoutAJump) {
  const std::function<void(Animator*)> changes[] = {
      [](Animator* a) { a->SetTrigger(Animator::IS_JUMPING); },
      [](Animator* a) { a->SetBool(Animator::IS_CLIMBING, true); },
  };
  for (auto& change : changes) {
    Animator* a = BuildRig();
    const auto [first, largest] = TurnsAtChange(*a, [&] { change(a); });
    EXPECT_LT(first, 8.f) << "the first frame of the fade is close to the last walk frame";
    EXPECT_LT(largest, 40.f) << "no frame of the fade jumps";
    EXPECT_FALSE(a->IsInTransition());
  }
  // The climb without a fade swings the arms up by far more in one frame.
  Animator* hard = BuildRig();
  hard->BlendTime = 0;
  EXPECT_GT(TurnsAtChange(*hard, [&] { hard->SetBool(Animator::IS_CLIMBING, true); }).first, 90.f);
}

TEST_F(AnimatorPoseTest, ChangeInTheMiddleOfAFadeStartsFromThePoseOnScreen) {
  Animator* a = BuildRig();
  a->SetBool(Animator::IS_WALKING, true);
  Frames(9);
  LargestBoneTurn(*a);
  a->SetBool(Animator::IS_DANCING, true);
  Frames(4);
  ASSERT_TRUE(a->IsInTransition());
  LargestBoneTurn(*a);
  a->SetBool(Animator::IS_DANCING, false);
  a->SetBool(Animator::IS_CLIMBING, true);
  Frames(1);
  EXPECT_EQ(a->state(), S::Climb);
  EXPECT_LT(LargestBoneTurn(*a), 8.f);
}

TEST_F(AnimatorPoseTest, ClipsKeepTheRigsOwnRestPoseAndPlacement) {
  // The same skeleton with every bone given odd rest axes, standing turned and moved.
  Animator* plain = BuildRig();
  Animator* odd = BuildRig({}, [](HumanBone b) { return math::Euler(20.f * float(b), 90, -35.f + float(b)); });
  odd->transform().SetPosition({5, 1, -3});
  odd->transform().SetRotation(math::Euler(0, 120, 0));
  odd->Rebind();  // rest pose taken again now the rig is placed

  for (auto* flag : {Animator::IS_WALKING, Animator::IS_DANCING}) {
    plain->SetBool(flag, true);
    odd->SetBool(flag, true);
    Run(0.3f);
    for (size_t i = 0; i < HUMAN_BONE_COUNT; ++i)
      ExpectNear(JointInRig(*odd, HumanBone(i)), JointInRig(*plain, HumanBone(i)), 1e-3f);
  }
}

TEST_F(AnimatorPoseTest, MissingBonesAreReportedOnceAndTheRestStillMoves) {
  Animator* a = BuildRig({B::Neck, B::Head, B::LeftHand});
  EXPECT_EQ(a->GetBoneTransform(B::Head), nullptr);
  EXPECT_EQ(a->GetBoneTransform("LeftHand"), nullptr);
  EXPECT_EQ(a->GetBoneTransform("Tail"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Animator: \"Rig\" has no bones Neck, Head, LeftHand");

  const Quaternion before = a->GetBoneTransform(B::LeftUpperLeg)->localRotation();
  a->SetBool(Animator::IS_WALKING, true);
  Run(0.2f);
  EXPECT_NE(a->GetBoneTransform(B::LeftUpperLeg)->localRotation(), before);
  a->Rebind();
  for (auto* flag : {Animator::IS_CLIMBING, Animator::IS_DANCING}) {
    a->SetBool(flag, true);
    Run(0.2f);
  }
  // A bone destroyed under a running animator just stops being posed.
  Object::DestroyImmediate(a->GetBoneTransform(B::LeftLowerArm)->gameObject());
  Run(0.2f);
  EXPECT_EQ(a->GetBoneTransform(B::LeftLowerArm), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);

  // A model with no rig at all animates nothing and says so once.
  Animator* bare = GameObject::Create("Crate")->AddComponent<Animator>();
  Run(0.2f);
  EXPECT_EQ(bare->GetBoneTransform(B::Hips), nullptr);
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(AnimatorPoseTest, ShippedRigHasEveryBoneAndItsFieldsLoad) {
  RegisterEngineComponents();
  GameObject* rig = Instantiate("Prefabs/Characters/Rig");
  ASSERT_NE(rig, nullptr);
  auto* a = rig->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  for (size_t i = 0; i < HUMAN_BONE_COUNT; ++i) EXPECT_NE(a->GetBoneTransform(HumanBone(i)), nullptr) << i;
  EXPECT_FLOAT_EQ(a->BlendTime, 0.15f);
  EXPECT_FLOAT_EQ(a->speed, 1.f);
  EXPECT_EQ(a->cullingMode, AnimatorCullingMode::CullUpdateTransforms) << "headless matches skip posing";
  Frames(2);
  EXPECT_TRUE(log.lines.empty()) << log.lines[0];
  // Feet on the ground at the rig's origin.
  EXPECT_NEAR(JointInRig(*a, B::LeftFoot).y, 0.08f, 0.01f);
}

}  // namespace
