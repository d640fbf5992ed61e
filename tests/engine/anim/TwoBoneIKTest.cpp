// Two-bone IK: exact reach, straight reach for what is too far, the bend toward the pole, weights,
// its place after the clips in the frame, and chains with bones missing.
#include <nlohmann/json.hpp>

#include "engine/anim/AnimFixture.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/ObjectScope.h"
#include "engine/scene/Instantiate.h"

namespace {

using namespace animtest;
using B = HumanBone;

// Builds the smallest chain the solver needs, with no Animator, so each frame's pose comes from
// the solver alone or from rotations a test sets. With both bones 0.3 long, the hand can be
// anywhere from 0 to 0.6 from the shoulder.
class TwoBoneIKTest : public AnimFixture {
 protected:
  // A body with one arm: shoulder at (0, 1.4, 0), upper and lower arm 0.3 each, hanging down.
  void SetUp() override {
    body = &GameObject::Create("Body")->transform();
    upper = &GameObject::Create("UpperArm", body)->transform();
    upper->SetLocalPosition({0, 1.4f, 0});
    lower = &GameObject::Create("LowerArm", upper)->transform();
    lower->SetLocalPosition({0, -0.3f, 0});
    hand = &GameObject::Create("Hand", lower)->transform();
    hand->SetLocalPosition({0, -0.3f, 0});
    target = &GameObject::Create("Target")->transform();
    ik = body->gameObject()->AddComponent<TwoBoneIK>();
    // The bones go in from shoulder to hand, followed by the object that serves as the chain's
    // root.
    ik->SetChain(upper, lower, hand, body);
    ik->SetTarget(target);
  }

  // The solver may only rotate bones. A solution that moved a joint to reach the target would
  // change one of these distances.
  void ExpectLengthsKept() {
    EXPECT_NEAR(glm::length(lower->position() - upper->position()), 0.3f, 1e-4f);
    EXPECT_NEAR(glm::length(hand->position() - lower->position()), 0.3f, 1e-4f);
  }

  Transform* body = nullptr;
  Transform* upper = nullptr;
  Transform* lower = nullptr;
  Transform* hand = nullptr;
  Transform* target = nullptr;
  TwoBoneIK* ik = nullptr;
};

TEST_F(TwoBoneIKTest, ReachesEveryReachableTargetExactly) {
  const Vector3 shoulder{0, 1.4f, 0};
  // The offsets span the reach: about 0.07 is almost folded, 0.59 almost straight, and 0.6
  // straight down is the full length and also the rest pose.
  for (const Vector3& offset : {Vector3{0, 0, 0.5f}, Vector3{0.3f, 0.3f, 0.2f}, Vector3{-0.4f, -0.1f, 0.1f},
                                Vector3{0, 0.59f, 0}, Vector3{0.05f, 0, 0.05f}, Vector3{0, -0.6f, 0}}) {
    target->SetPosition(shoulder + offset);
    Frames(1);
    ExpectNear(hand->position(), shoulder + offset);
    ExpectLengthsKept();
  }
  // Moving the body moves the answer with it.
  body->SetPosition({3, 0, -2});
  body->SetRotation(math::Euler(0, 70, 0));
  // The offset is given in the body's own frame, so it stays within reach after the move and turn.
  target->SetPosition(body->TransformPoint(shoulder + Vector3{0.1f, 0, 0.4f}));
  Frames(1);
  ExpectNear(hand->position(), target->position());

  // A twist bone between the forearm and the hand, as some rigs have.
  Transform* twist = &GameObject::Create("Twist", lower)->transform();
  twist->SetLocalPosition({0, -0.15f, 0});
  twist->SetLocalRotation(math::Euler(0, 30, 0));
  // Keeping the world position leaves the hand 0.3 from the elbow, but it is no longer a direct
  // child of the forearm. The solver has to work from joint positions, not from the hand's local
  // offset.
  hand->SetParent(twist, true);
  target->SetPosition(body->TransformPoint(shoulder + Vector3{-0.2f, 0.1f, 0.3f}));
  Frames(1);
  ExpectNear(hand->position(), target->position());
}

TEST_F(TwoBoneIKTest, PointsStraightAtATargetOutOfReach) {
  target->SetPosition({1, 2.4f, 1});
  Frames(1);
  const Vector3 shoulder{0, 1.4f, 0};
  // The target is (1, 1, 1) from the shoulder, about 1.73 away against a reach of 0.6. The hand
  // should therefore stop about 0.35 along each axis.
  const Vector3 dir = glm::normalize(target->position() - shoulder);
  ExpectNear(lower->position(), shoulder + dir * 0.3f);
  ExpectNear(hand->position(), shoulder + dir * 0.6f);

  // Too close to the shoulder: as close as the bones allow, folded.
  target->SetPosition(shoulder);
  Frames(1);
  ExpectLengthsKept();
  EXPECT_LT(glm::length(hand->position() - shoulder), 1e-3f);
}

TEST_F(TwoBoneIKTest, BendsTheElbowTowardTheHint) {
  const Vector3 shoulder{0, 1.4f, 0};
  Transform* hint = &GameObject::Create("Hint")->transform();
  ik->Hint = hint->gameObject();
  target->SetPosition(shoulder + Vector3{0, 0, 0.4f});
  for (const Vector3& side : {Vector3{-1, 0, 0}, Vector3{1, 0, 0}, Vector3{0, -1, 0}, Vector3{0, 1, 0.2f}}) {
    // The hint sits beside the reach line, which runs along z. Only its offset across that line
    // can pick the side, so the last case, with a little extra z, still means up.
    hint->SetPosition(shoulder + side + Vector3{0, 0, 0.2f});
    Frames(1);
    ExpectNear(hand->position(), target->position());
    const Vector3 elbow = lower->position() - shoulder;
    // In the plane of shoulder, target and hint, on the hint's side of the reach line.
    const Vector3 normal = glm::normalize(glm::cross(target->position() - shoulder, hint->position() - shoulder));
    EXPECT_NEAR(glm::dot(elbow, normal), 0, 1e-4f);
    // With the target 0.4 away, the elbow sits sqrt(0.3² - 0.2²), about 0.22, off the reach line,
    // which leaves room above 0.15.
    EXPECT_GT(glm::dot(elbow, side), 0.15f);
  }
}

TEST_F(TwoBoneIKTest, WithoutAHintKeepsThePosesBendOrBendsDown) {
  const Vector3 shoulder{0, 1.4f, 0};
  // Sets the pose the solver finds at the start of the next frame, standing in for what a clip
  // would write.
  auto pose = [&](const Vector3& upperEuler, const Vector3& lowerEuler) {
    upper->SetLocalRotation(math::Euler(upperEuler));
    lower->SetLocalRotation(math::Euler(lowerEuler));
  };
  // Elbow out to the left in the pose it starts from: it stays out to the left.
  pose({0, 0, -40}, {0, 0, 80});
  target->SetPosition(shoulder + Vector3{0, -0.1f, 0.4f});
  Frames(1);
  ExpectNear(hand->position(), target->position());
  EXPECT_LT(lower->position().x, -0.1f);

  // A straight arm reaching forward bends the elbow down; reaching straight down, back.
  pose({0, 0, 0}, {0, 0, 0});
  Frames(1);
  ExpectNear(hand->position(), target->position());
  EXPECT_LT(lower->position().y, shoulder.y - 0.2f);
  pose({0, 0, 0}, {0, 0, 0});
  // Down is now the reach direction itself and cannot define a bend, so the elbow has to go
  // backward, toward negative z.
  target->SetPosition(shoulder + Vector3{0, -0.4f, 0});
  Frames(1);
  ExpectNear(hand->position(), target->position());
  EXPECT_LT(lower->position().z, -0.1f);
}

TEST_F(TwoBoneIKTest, PartialWeightStartsFromTheFoundPoseEveryFrame) {
  target->SetPosition({0, 1.4f, 0.5f});
  ik->Weight = 0.5f;
  Frames(1);
  const Vector3 halfway = hand->position();
  // The hanging hand is at height 0.8, which is 1.4 less the two bones, and so about 0.78 from the
  // target.
  const float before = glm::length(Vector3{0, 0.8f, 0} - target->position());
  const float now = glm::length(halfway - target->position());
  EXPECT_GT(now, 0.05f);
  EXPECT_LT(now, before - 0.1f);
  Frames(10);  // nothing else poses this arm: no creeping toward the target
  // Had each frame started from the last solved pose, half weight would have closed part of the
  // remaining gap every time.
  ExpectNear(hand->position(), halfway);

  ik->Weight = 0;
  Frames(1);
  ExpectNear(hand->position(), {0, 0.8f, 0});
  ik->Weight = 1;
  Frames(1);
  ik->SetEnabled(false);  // hands the found pose back
  // Checked without another frame, so disabling has to restore the rotations at once.
  EXPECT_EQ(upper->localRotation(), math::kIdentity);
  EXPECT_EQ(lower->localRotation(), math::kIdentity);
}

TEST_F(TwoBoneIKTest, IncompleteChainIsReportedOnceAndDoesNothing) {
  ik->SetChain(upper, nullptr, hand, body);
  target->SetPosition({0, 1.4f, 0.5f});
  Frames(3);
  ExpectNear(hand->position(), {0, 0.8f, 0});
  // Three frames ran with the broken chain, yet there is one message.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "TwoBoneIK: \"Body\" has no complete bone chain");

  // A complete chain works again; a destroyed bone or target leaves it idle, without a crash.
  ik->SetChain(upper, lower, hand, body);
  Frames(1);
  ExpectNear(hand->position(), target->position());
  Object::DestroyImmediate(target->gameObject());
  Frames(1);
  Object::DestroyImmediate(lower->gameObject());
  // Gives the solver a live target again, so the missing bone is what keeps it idle.
  ik->SetTarget(upper);
  Frames(2);
  // One message more than before, although two frames ran without the bone: setting a chain allows
  // a new report, which is again made once.
  EXPECT_EQ(log.lines.size(), 2u);
}

// --- on a posed rig

class RigIKTest : public AnimFixture {
 protected:
  // Both arms of a walking rig reaching for two points on something held in front of the chest.
  void Hold(Animator& a, TwoBoneIK& left, TwoBoneIK& right) {
    // Hanging the held object on the spine makes the targets move with the clip, so a solver that
    // ran before the clip would aim at old positions.
    Transform* spine = a.GetBoneTransform(B::Spine);
    Transform* held = &GameObject::Create("Bomb", spine)->transform();
    // In the rest pose each target is about 0.52 from its shoulder, within the 0.56 arm, which
    // leaves some slack for the walk's movement.
    held->SetLocalPosition({0, 0.5f, 0.5f});
    Transform* l = &GameObject::Create("LeftHandTarget", held)->transform();
    l->SetLocalPosition({-0.15f, 0, 0});
    Transform* r = &GameObject::Create("RightHandTarget", held)->transform();
    r->SetLocalPosition({0.15f, 0, 0});
    left.SetChain(a.GetBoneTransform(B::LeftUpperArm), a.GetBoneTransform(B::LeftLowerArm),
                  a.GetBoneTransform(B::LeftHand), &a.transform());
    left.SetTarget(l);
    right.SetChain(a.GetBoneTransform(B::RightUpperArm), a.GetBoneTransform(B::RightLowerArm),
                   a.GetBoneTransform(B::RightHand), &a.transform());
    right.SetTarget(r);
  }
};

TEST_F(RigIKTest, HandsReachTheirTargetsAfterTheClipsEveryFrame) {
  Animator* a = BuildRig();
  a->SetBool(Animator::IS_WALKING, true);
  auto* left = a->gameObject()->AddComponent<TwoBoneIK>();
  auto* right = a->gameObject()->AddComponent<TwoBoneIK>();
  Hold(*a, *left, *right);
  for (int i = 0; i < 40; ++i) {
    Frames(1);  // the walk moves the spine and so the targets, every frame
    ExpectNear(a->GetBoneTransform(B::LeftHand)->position(), left->target()->position());
    ExpectNear(a->GetBoneTransform(B::RightHand)->position(), right->target()->position());
  }
}

TEST_F(RigIKTest, WeightZeroLeavesTheClipPose) {
  Animator* plain = BuildRig();
  Animator* held = BuildRig();
  for (Animator* a : {plain, held}) a->SetBool(Animator::IS_WALKING, true);
  auto* left = held->gameObject()->AddComponent<TwoBoneIK>();
  auto* right = held->gameObject()->AddComponent<TwoBoneIK>();
  Hold(*held, *left, *right);
  // The solvers stay enabled with valid chains and targets, so this tests the weight and not an
  // idle solver.
  left->Weight = right->Weight = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    // Both rigs run the same clip in step, so the rotations must match exactly, with no tolerance.
    for (B bone : {B::LeftUpperArm, B::LeftLowerArm, B::RightUpperArm, B::RightLowerArm})
      EXPECT_EQ(held->GetBoneTransform(bone)->localRotation(), plain->GetBoneTransform(bone)->localRotation());
  }
}

TEST_F(RigIKTest, CulledRigKeepsItsStatesButLeavesItsBonesAlone) {
  Animator* culled = BuildRig();
  Animator* always = BuildRig();
  culled->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  auto* left = culled->gameObject()->AddComponent<TwoBoneIK>();
  auto* right = culled->gameObject()->AddComponent<TwoBoneIK>();
  Hold(*culled, *left, *right);
  // Taken before the first frame, while the bone still has its built rest rotation.
  const Quaternion rest = culled->GetBoneTransform(B::LeftUpperArm)->localRotation();

  // With drawing off, the rig set to cull skips posing, while the other keeps its default mode and
  // shows that the walk would have moved this bone.
  world.SetDrawEnabled(false);  // headless
  for (Animator* a : {culled, always}) a->SetBool(Animator::IS_WALKING, true);
  Frames(10);
  EXPECT_EQ(culled->state(), AnimatorState::Walk);
  // State time keeps running while posing is skipped, so the rig can rejoin its clip at the right
  // moment.
  EXPECT_NEAR(culled->secondsInState(), 10 * kDt, 1e-5f);
  EXPECT_EQ(culled->GetBoneTransform(B::LeftUpperArm)->localRotation(), rest) << "neither clip nor solver";
  EXPECT_NE(always->GetBoneTransform(B::LeftUpperArm)->localRotation(), rest);

  world.SetDrawEnabled(true);
  Frames(1);
  EXPECT_FALSE(culled->IsInTransition()) << "shown again, it takes its state's pose at once";
  // The solver resumes in the same frame as the clip, so the hand is on its target straight away.
  ExpectNear(culled->GetBoneTransform(B::LeftHand)->position(), left->target()->position());
}

TEST_F(RigIKTest, SolversLoadFromTemplateData) {
  RegisterEngineComponents();
  const auto node = nlohmann::json::parse(R"({
    "name": "Character",
    "children": [
      { "name": "Model", "template": "Prefabs/Characters/Rig" },
      { "name": "Grip", "position": [-0.1, 1.3, 0.4] }
    ],
    "components": [
      { "type": "TwoBoneIK", "Root": "Character", "Upper": "LeftUpperArm", "Lower": "LeftLowerArm",
        "End": "LeftHand", "Target": "Grip", "Weight": 1 },
      { "type": "TwoBoneIK", "enabled": false, "Upper": "RightUpperArm", "Lower": "RightLowerArm",
        "End": "RightHand", "Target": "Grip" }
    ]
  })");
  // The solvers name their bones as strings, and those bones come from the nested rig template, so
  // the names must be resolved across the whole character, children included.
  GameObject* character = Instantiate(node);
  ASSERT_NE(character, nullptr);
  Frames(2);
  auto* a = character->GetComponentInChildren<Animator>();
  const Vector3 grip = ObjectScope::FindDescendant(character, "Grip")->transform().position();
  ExpectNear(a->GetBoneTransform(B::LeftHand)->position(), grip);
  // The right solver has the same target but is loaded disabled, so its hand stays with the clip.
  EXPECT_GT(glm::length(a->GetBoneTransform(B::RightHand)->position() - grip), 0.3f) << "a disabled solver";
  // The message operand is evaluated only when the check fails, so an empty list is never indexed.
  EXPECT_TRUE(log.lines.empty()) << log.lines[0];
}

}  // namespace
