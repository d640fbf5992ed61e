/*
 * Loads the character, pet and joystick prefabs and checks that their parts are wired together and
 * work in a running world. The fixture registers the game components before a test body
 * instantiates anything. The character tests open a log capture ahead of loading, so a complaint
 * made while loading or dressing fails them, and then steer the character by hand to see it walk.
 */
#include <gtest/gtest.h>

#include "core/utils/SceneObjectUtils.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailEffect.h"
#include "engine/scene/Instantiate.h"
#include "game/GameComponents.h"
#include "game/level/CharacterFixture.h"
#include "game/level/Joystick.h"
#include "game/level/Pet.h"
#include "game/level/UserController.h"
#include "game/level/bots/BotController.h"
#include "support/LogCapture.h"

namespace charactertemplatestest {

using namespace engine;
using game::Character;
using hf_test::CharacterFixture;

class CharacterTemplatesTest : public CharacterFixture {
 protected:
  // The test framework builds a new fixture for each test, so this registration runs repeatedly in
  // one process and has to tolerate that.
  CharacterTemplatesTest() { game::RegisterGameComponents(); }
};

TEST_F(CharacterTemplatesTest, ArenaCharactersLoadWithTheirPartsAndRun) {
  struct Case {
    const char* path;
    bool user;
  } cases[] = {{"Prefabs/Characters/UserCharacter", true}, {"Prefabs/Characters/BotCharacter", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    // Must exist before Instantiate, or lines logged during loading would be missed.
    testsupport::LogCapture log;
    World local;
    local.SetDrawEnabled(false);
    Floor(-10, 10, -10, 10);
    GameObject* go = Instantiate(k.path);
    ASSERT_NE(go, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(go->layer(), core::Layers::CHARACTER);
    auto* c = go->GetComponent<Character>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(go->GetComponent<game::UserController>() != nullptr, k.user);
    // Asserted rather than expected, because the left hand is dereferenced further down.
    ASSERT_TRUE(c->LeftHand && c->RightHand);
    EXPECT_FALSE(c->HasAttachedObject());
    ASSERT_NE(c->animator(), nullptr) << "the default rig's controller";
    // Hanging under the neck, the container follows the rig's bone instead of staying at the
    // character's root.
    EXPECT_EQ(c->effectsContainer()->parent()->gameObject()->name(), "Neck");
    EXPECT_FALSE(c->PetTemplate.empty());
    // All may wear one skin: the player alone has a ring at its feet, in the player's colour.
    GameObject* marker = core::SceneObjectUtils::FindDescendant(go, "PlayerMarker");
    EXPECT_EQ(marker != nullptr, k.user);
    if (marker) {
      EXPECT_NE(marker->GetComponent<MeshRenderer>(), nullptr);
      EXPECT_EQ(marker->GetComponent<MeshFilter>()->primitive, "Ring");
      EXPECT_EQ(marker->transform().parent(), &go->transform()) << "not on the skin: a new skin keeps it";
    }

    c->SetName("Ann");
    EXPECT_EQ(core::SceneObjectUtils::FindDescendant(go, "TextSkinContainer")->GetComponentInChildren<Label>()->text(),
              "Ann");
    // The bomb brings a child named LeftHandTarget. Attaching must put the bomb under the spine
    // and aim the left hand at that child.
    GameObject* bomb = GameObject::Create("Bomb");
    GameObject::Create("LeftHandTarget", &bomb->transform());
    c->AttachObject(bomb, false);
    EXPECT_EQ(bomb->transform().parent()->gameObject()->name(), "Spine");
    EXPECT_EQ(c->LeftHand->target()->gameObject()->name(), "LeftHandTarget");

    if (auto* controller = go->GetComponent<game::UserController>()) {
      Steps(1);
      EXPECT_EQ(c->moveDirection, Vector3(0.f)) << "no joystick in this scene: the player stands";
      // Switched off before the direction is set by hand, since a controller that keeps running
      // could overwrite it. The bot's brain is disabled below for the same reason.
      controller->SetEnabled(false);
    }
    if (auto* brain = go->GetComponent<game::BotController>()) brain->SetEnabled(false);  // steered by hand here
    c->moveDirection = {0, 0, 1};
    StepSeconds(1);
    // One second at full speed. The figure relies on the prefab starting at z = 0, and the
    // tolerance leaves room for getting under way.
    EXPECT_NEAR(c->transform().position().z, c->speed * 1.f, 0.15f);
    EXPECT_NEAR(c->transform().position().y, 0.f, 0.02f) << "standing on the floor";
  }
}

TEST_F(CharacterTemplatesTest, ShippedItemsDressTheArenaCharacter) {
  testsupport::LogCapture log;
  Floor(-10, 10, -10, 10);
  GameObject* go = Instantiate("Prefabs/Characters/BotCharacter");
  auto* c = go->GetComponent<Character>();
  // Every item is built the same way, so it is the setter it is passed to that decides which part
  // of the character it dresses.
  auto item = [](const char* ident) { return std::make_shared<core::ResourceStaticData>(ident, "Skin"); };
  c->SetSkinResourceStaticData(item("Skin_Rookie"));
  c->SetTextSkinResourceStaticData(item("TextSkin_Gold"));
  c->SetPetSkinResourceStaticData(item("Pet_Kitten"));
  c->SetTrailSkinResourceStaticData(item("Trail_Flames"));
  c->SetName("Ann");
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();

  ASSERT_NE(c->animator(), nullptr);
  EXPECT_NE(c->animator()->GetBoneTransform(HumanBone::LeftHand), nullptr);
  EXPECT_EQ(c->effectsContainer()->parent()->gameObject()->name(), "Neck");
  // Looked up after the text skin was set, so this is the label the character now wears, and it
  // must show the name.
  Label* label = core::SceneObjectUtils::FindDescendant(go, "TextSkinContainer")->GetComponentInChildren<Label>();
  EXPECT_EQ(label->text(), "Ann");
  ASSERT_NE(c->pet(), nullptr);
  EXPECT_EQ(c->pet()->Target.Get(), go);
  auto* trail = go->GetComponentInChildren<TrailEffect>();
  ASSERT_NE(trail, nullptr) << "the shipped trails carry the effect";
  EXPECT_TRUE(trail->enabled());
  // The effect must point at the renderer of the skin now worn, not merely at the character's
  // root.
  EXPECT_EQ(trail->Target.Get(), c->skinRenderer()->gameObject());
  EXPECT_EQ(trail->RampStart->name(), "TrailStart");
  EXPECT_EQ(trail->RampEnd->name(), "TrailEnd");

  if (auto* brain = go->GetComponent<game::BotController>()) brain->SetEnabled(false);  // steered by hand here
  c->moveDirection = {1, 0, 0};
  world.SetDrawEnabled(true);  // the ribbon is built only when drawn
  StepSeconds(1);
  EXPECT_GT(c->transform().position().x, 4.f);
  // Also guards the indexing below, which needs at least one point for the newest pair.
  EXPECT_GT(trail->points().size(), 10u);
  EXPECT_LT(math::Distance(c->pet()->transform().position(), c->transform().position()), 3.f) << "the pet keeps up";

  // The ribbon runs between the character's own ramp anchors, behind it; sparks are left on the way.
  ASSERT_NE(trail->ribbon(), nullptr);
  const Mesh* ribbon = trail->ribbon()->GetComponent<MeshFilter>()->drawMesh();
  ASSERT_NE(ribbon, nullptr);
  const auto& v = ribbon->vertices();
  // The first 2n vertices are pairs, one per trail point from oldest to newest, with the bottom at
  // the even index and the top at the odd one. With 11 points there are 44 vertices, and the
  // newest pair is at 20 and 21. Heights are compared directly with the anchors' world positions.
  const size_t n = trail->points().size();
  ASSERT_EQ(v.size(), 4 * n);
  const float top = trail->RampStart->transform().position().y, bottom = trail->RampEnd->transform().position().y;
  for (size_t i = 0; i < n; ++i) ASSERT_NEAR(v[2 * i + 1].y - v[2 * i].y, top - bottom, 1e-4f);
  EXPECT_NEAR(v[2 * n - 1].y, top, 0.05f) << "the newest end sits on the anchors";
  EXPECT_NEAR(v[2 * n - 2].y, bottom, 0.05f);
  // The character runs toward +x, so behind it means a smaller x: the ribbon must stretch back at
  // least 2 units.
  EXPECT_LT(ribbon->boundsMin().x, c->transform().position().x - 2.f);
  auto* sparks = core::SceneObjectUtils::FindDescendant(go, "Sparks")->GetComponent<ParticleSystem>();
  ASSERT_FALSE(sparks->particles().empty());
  float behind = 0;
  // Takes the spark furthest behind. Sparks carried along with the character would not fall back
  // by a whole unit.
  for (const auto& p : sparks->particles()) behind = std::max(behind, c->transform().position().x - p.position.x);
  EXPECT_GT(behind, 1.f) << "sparks stay where they fell";
}

TEST_F(CharacterTemplatesTest, PetTemplateStaysOffTheCharactersLayer) {
  GameObject* go = Instantiate("Prefabs/Characters/Pet");
  ASSERT_NE(go, nullptr);
  EXPECT_NE(go->layer(), core::Layers::CHARACTER);
  auto* pet = go->GetComponent<game::Pet>();
  ASSERT_NE(pet, nullptr);
  // Equality, not a bit test: a mask that also held the character layer would fail, so a pet
  // cannot take a character for ground.
  EXPECT_EQ(pet->GroundMask, 1 << core::Layers::CELL);
  EXPECT_NE(core::SceneObjectUtils::FindDescendant(go, "SkinContainer"), nullptr);
}

TEST_F(CharacterTemplatesTest, JoystickTemplateDrivesThePlayerFromUnderTheJoystickRoot) {
  // The joystick is set up under its root before the player is instantiated, because the player's
  // controller is expected to hold it right after loading, with no step in between.
  GameObject* root = GameObject::Create("Joystick");
  GameObject* control = Instantiate("Prefabs/UI/Joystick", &root->transform());
  ASSERT_NE(control, nullptr);
  auto* joystick = control->GetComponent<game::Joystick>();
  ASSERT_NE(joystick, nullptr);
  EXPECT_TRUE(joystick->center && joystick->knob);
  GameObject* player = Instantiate("Prefabs/Characters/UserCharacter");
  EXPECT_EQ(player->GetComponent<game::UserController>()->Joystick.Get(), joystick);
  joystick->Press({100, 100});
  // The drag is (0, 60): straight up on the screen becomes +z in the world, and the expected
  // length of 1 shows that 60 units already give full deflection.
  joystick->Hold({100, 160});
  Steps(1);
  EXPECT_EQ(player->GetComponent<Character>()->moveDirection, Vector3(0, 0, 1));
}

}  // namespace charactertemplatestest
