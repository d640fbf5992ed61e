/*
 * Puts a pet and its owner into small scenes and checks how the pet follows: teleporting,
 * stopping, walking off a ledge, carrying on without an owner and dying at its dead line. SpawnPet
 * builds the pet by hand and gives it its target; the tests then step the world and read its
 * position, velocity and animator flags. Scenes without a floor use Float where the pet's height
 * has to stay put.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/utils/SceneObjectUtils.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game/level/CharacterFixture.h"
#include "game/level/Pet.h"
#include "game/level/TemplateDirFixture.h"

namespace pettest {

using namespace engine;
using game::Pet;
using hf_test::CharacterFixture;

constexpr float GRAVITY = 9.81f;

class PetTest : public CharacterFixture {
 protected:
  // A pet as its template makes it: body, capsule, a skin with its controller.
  Pet* SpawnPet(Vector3 feet, GameObject* target, Vector3 facing = {0, 0, 1}) {
    GameObject* go = GameObject::Create("Pet");
    go->transform().SetPosition(feet);
    go->transform().SetRotation(math::LookRotation(facing));
    go->AddComponent<Rigidbody>()->SetFreezeRotation(true);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.2f);
    capsule->SetHeight(0.5f);
    // Half the height of 0.5, so the capsule's bottom is at local y = 0 and the object's position
    // is at its feet.
    capsule->SetCenter({0, 0.25f, 0});
    GameObject::Create("SkinContainer", &go->transform());
    auto* pet = go->AddComponent<Pet>();
    pet->GroundMask = 1 << core::Layers::CELL;
    pet->Target = target;
    pet->SetPetSkinResourceStaticData(_skin);
    return pet;
  }
  GameObject* Owner(Vector3 at, Vector3 facing = {0, 0, 1}) {
    GameObject* go = GameObject::Create("Owner");
    go->transform().SetPosition(at);
    go->transform().SetRotation(math::LookRotation(facing));
    return go;
  }
  static void Float(Pet* pet) { pet->rigidbody()->SetUseGravity(false); }

  hf_test::TemplateDir data;

 private:
  // Members initialize in declaration order, so data, declared above, is already built when Item
  // writes the template here.
  std::shared_ptr<core::ResourceStaticData> _skin = data.Item(
      "Cat", {{"name", "CatModel"}, {"components", nlohmann::json::array({{{"type", "Animator"}}, {{"type", "MeshRenderer"}}})}});
};

TEST_F(PetTest, TeleportsOneUnitBehindItsOwnerOnlyBeyondTheTeleportDistance) {
  struct Case {
    float distance;
    bool teleports;
  } cases[] = {{10.f, false}, {10.01f, true}};
  for (const Case& k : cases) {
    // The spot behind the owner is random, so twelve seeds sample it; the case without a teleport
    // has nothing random to sample and breaks out after one.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(k.distance);
      World local;
      local.SetDrawEnabled(false);
      Random::InitState(seed);
      GameObject* owner = Owner({0, 0, 0}, {1, 0, 0});
      Pet* pet = SpawnPet({0, 0, k.distance}, owner);
      Float(pet);
      pet->Moveable = false;  // turns only, so the placement shows as it was made
      Steps(1);
      const Vector3 offset = pet->transform().position() - owner->transform().position();
      if (!k.teleports) {
        EXPECT_NEAR(glm::length(offset), k.distance, 1e-4f);
        break;
      }
      EXPECT_NEAR(glm::length(offset), 1.f, 1e-4f);
      // The owner faces +x: an offset of (-1, 0, 0) gives -1, one straight to the side gives 0,
      // and one ahead of the owner gives a positive value and fails.
      EXPECT_LE(glm::dot(offset, owner->transform().forward()), 1e-4f) << "behind, within a quarter turn";
    }
  }
}

TEST_F(PetTest, TeleportShowsTheAppearanceEffectWhenOnScreen) {
  data.Write("Prefabs/Effects/PetStart", {{"name", "PetStartFx"}});
  world.SetDrawEnabled(true);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag(Camera::MAIN_CAMERA_TAG);
  cam->transform().SetPosition({0, 3, -10});
  cam->AddComponent<Camera>();
  GameObject* owner = Owner({0, 0, 0});
  Pet* pet = SpawnPet({0, 0, 30}, owner);
  Float(pet);
  pet->StartEffect = "Prefabs/Effects/PetStart";
  Steps(1);
  EXPECT_NE(core::SceneObjectUtils::FindByRootPath("PetStartFx"), nullptr);
}

TEST_F(PetTest, StandsStillWithinTheStopDistance) {
  Floor(-5, 5);
  GameObject* owner = Owner({0, 0, 0.4f});
  Pet* pet = SpawnPet({0, 0, 0}, owner);
  Steps(10);
  EXPECT_NEAR(pet->transform().position().z, 0.f, 1e-3f);
  EXPECT_FALSE(pet->animator()->GetBool(Pet::IS_WALKING));
  EXPECT_TRUE(pet->animator()->GetBool(Pet::IS_GROUNDED));
}

TEST_F(PetTest, WalkingOffALedgeHopsOnceAddingJumpSpeed) {
  Floor(-5, 0);
  GameObject* owner = Owner({6, 0, 0});
  Pet* pet = SpawnPet({-3, 0, 0}, owner, {1, 0, 0});
  float last = 0;
  int hops = 0;
  float rise = 0;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    const float vy = pet->rigidbody()->velocity().y;
    // Gravity lowers vy by about 0.2 in a step of 0.02 s, so a gain above 1 marks the hop. The
    // floor ends at x = 0, so no landing adds a second gain.
    if (vy > last + 1.f) {
      ++hops;
      rise = vy - last;
    }
    last = vy;
  }
  EXPECT_EQ(hops, 1);
  // Added to the speed it had, which the step before had already bent by gravity.
  EXPECT_NEAR(rise, pet->jumpSpeed - GRAVITY * DT, 0.05f);
}

TEST_F(PetTest, PetSpawnedInTheAirDoesNotHop) {
  GameObject* owner = Owner({0, 5, 0});
  Pet* pet = SpawnPet({0, 5, 1}, owner);
  Steps(1);
  EXPECT_LT(pet->rigidbody()->velocity().y, 0.f);
}

TEST_F(PetTest, PetWhoseOwnerIsGoneWalksStraightAlongItsFacing) {
  GameObject* owner = Owner({0, 0, 0});
  Pet* pet = SpawnPet({0, 0, 3}, owner, {1, 0, 0});
  Float(pet);
  // Destroyed before the first step, so the pet has no owner to turn to and keeps its facing of +x
  // while z stays at 3.
  Object::DestroyImmediate(owner);
  Steps(51);
  EXPECT_NEAR(pet->transform().position().x, pet->speed * DT * 51, 0.02f);
  EXPECT_NEAR(pet->transform().position().z, 3.f, 1e-3f);
}

TEST_F(PetTest, DiesAtItsDeadLine) {
  GameObject* owner = Owner({0, 0, 0});
  Pet* pet = SpawnPet({0, -2, 0}, owner);
  pet->DeadLineY = -2;
  Ref<GameObject> object = pet->gameObject();
  int deaths = 0;
  pet->OnDead.Subscribe([&](Pet* dead) {
    EXPECT_EQ(dead, pet);
    ++deaths;
  });
  Steps(1);
  EXPECT_EQ(deaths, 1);
  // The Ref turns empty when the object is destroyed, which makes this readable where the raw pet
  // pointer no longer is.
  EXPECT_FALSE(object);
}

}  // namespace pettest
