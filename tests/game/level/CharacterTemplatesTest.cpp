#include <gtest/gtest.h>

#include "core/utils/SceneObjectUtils.h"
#include "engine/scene/Instantiate.h"
#include "game/GameComponents.h"
#include "game/level/CharacterFixture.h"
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
  CharacterTemplatesTest() { game::RegisterGameComponents(); }
};

TEST_F(CharacterTemplatesTest, ArenaCharactersLoadWithTheirPartsAndRun) {
  struct Case {
    const char* path;
    bool user;
  } cases[] = {{"Prefabs/Characters/UserCharacter", true}, {"Prefabs/Characters/BotCharacter", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    testsupport::LogCapture log;
    World local;
    local.SetDrawEnabled(false);
    Floor(-10, 10, -10, 10);
    GameObject* go = Instantiate(k.path);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(go->layer(), core::Layers::CHARACTER);
    auto* c = go->GetComponent<Character>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(go->GetComponent<game::UserController>() != nullptr, k.user);
    ASSERT_TRUE(c->LeftHand && c->RightHand);
    EXPECT_FALSE(c->HasAttachedObject());
    ASSERT_NE(c->animator(), nullptr) << "the default rig's controller";
    EXPECT_EQ(c->effectsContainer()->parent()->gameObject()->name(), "Neck");
    EXPECT_FALSE(c->PetTemplate.empty());

    c->SetName("Ann");
    EXPECT_EQ(core::SceneObjectUtils::FindDescendant(go, "TextSkinContainer")->GetComponentInChildren<Label>()->text(),
              "Ann");
    GameObject* bomb = GameObject::Create("Bomb");
    GameObject::Create("LeftHandTarget", &bomb->transform());
    c->AttachObject(bomb, false);
    EXPECT_EQ(bomb->transform().parent()->gameObject()->name(), "Spine");
    EXPECT_EQ(c->LeftHand->target()->gameObject()->name(), "LeftHandTarget");

    if (auto* controller = go->GetComponent<game::UserController>()) {
      Steps(1);
      EXPECT_EQ(c->moveDirection, Vector3(0.f)) << "no joystick in this scene: the player stands";
      controller->SetEnabled(false);
    }
    if (auto* brain = go->GetComponent<game::BotController>()) brain->SetEnabled(false);  // steered by hand here
    c->moveDirection = {0, 0, 1};
    StepSeconds(1);
    EXPECT_NEAR(c->transform().position().z, c->speed * 1.f, 0.15f);
    EXPECT_NEAR(c->transform().position().y, 0.f, 0.02f) << "standing on the floor";
  }
}

TEST_F(CharacterTemplatesTest, PetTemplateStaysOffTheCharactersLayer) {
  GameObject* go = Instantiate("Prefabs/Characters/Pet");
  ASSERT_NE(go, nullptr);
  EXPECT_NE(go->layer(), core::Layers::CHARACTER);
  auto* pet = go->GetComponent<game::Pet>();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->GroundMask, 1 << core::Layers::CELL);
  EXPECT_NE(core::SceneObjectUtils::FindDescendant(go, "SkinContainer"), nullptr);
}

}  // namespace charactertemplatestest
