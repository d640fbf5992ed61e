// A shipped level in the physics world: a character-sized capsule stands on its cells, and a
// blast that removes the cells near a bomb in its hands (the way the bomb manager does it) drops
// the capsule through the hole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "game/GameComponents.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int CELL_MASK = 1 << 8;
constexpr float BLAST_RADIUS = 2.f;  // the shipped bomb's destroy radius
constexpr float DT = 0.02f;

class LevelPhysicsTest : public ::testing::Test {
 protected:
  LevelPhysicsTest() {
    engine::Resources::SetRoot("");
    game::RegisterGameComponents();
    _world.SetDrawEnabled(false);
  }

  GameObject* Capsule(const Vector3& feet) {
    GameObject* go = GameObject::Create("Runner");
    go->SetLayer(9);
    go->transform().SetPosition(feet);
    go->AddComponent<engine::Rigidbody>()->SetFreezeRotation(true);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.f);
    capsule->SetCenter({0, 0.5f, 0});
    return go;
  }
  void StepSeconds(float seconds) {
    for (int i = 0; i < int(seconds / DT + 0.5f); ++i) _world.Tick(DT);
  }
  // The bomb manager's rule: cells on the cell layer whose origin lies within the radius.
  int Blast(const Vector3& at) {
    int destroyed = 0;
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, BLAST_RADIUS, CELL_MASK)) {
      if (glm::length(c->transform().position() - at) > BLAST_RADIUS) continue;
      engine::Object::DestroyImmediate(c->gameObject());
      ++destroyed;
    }
    return destroyed;
  }

  engine::World _world;
};

TEST_F(LevelPhysicsTest, RunnersStandOnFloorAndBlocksAndFallThroughABlastHole) {
  ASSERT_TRUE(engine::Instantiate("Prefabs/Levels/Level01"));
  GameObject* onFloor = Capsule({3, 0.3f, 0.5f});
  GameObject* onBlock = Capsule({-5.5f, 0.8f, -5.5f});  // a corner block, top at 0.5
  StepSeconds(1);
  EXPECT_NEAR(onFloor->transform().position().y, 0.f, 0.05f);
  EXPECT_NEAR(onBlock->transform().position().y, 0.5f, 0.05f);

  // A bomb held about 1.1 above the runner's feet takes the cells round it.
  EXPECT_GE(Blast(onFloor->transform().position() + Vector3{0, 1.1f, 0}), 4);
  StepSeconds(1.5f);
  EXPECT_LT(onFloor->transform().position().y, -2.f);
  EXPECT_NEAR(onBlock->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
