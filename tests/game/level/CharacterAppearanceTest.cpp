/*
 * Checks how a character looks and what it carries: name label, skins, trail, pet, held object,
 * visibility, and the effects at its appearance and death. The helpers build small JSON templates,
 * which the data directory turns into skin items or stores under a given path; a test hands them
 * to a spawned character and then inspects the resulting object tree. Time is stepped where
 * something needs it, such as a tween, a delayed effect or a pending destruction. Effects also
 * depend on the world being drawn with a main camera, which OnScreen sets up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/utils/SceneObjectUtils.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailEffect.h"
#include "game/level/CharacterFixture.h"
#include "game/level/Pet.h"
#include "game/level/TemplateDirFixture.h"
#include "support/LogCapture.h"

namespace characterappearancetest {

using namespace engine;
using core::SceneObjectUtils;
using game::Character;
using hf_test::CharacterFixture;
using nlohmann::json;

// A body skin: a rig with its controller, a spine turned by `spineYaw` degrees, a neck and a mesh.
json SkinRig(float spineYaw = 0, const char* part = "Body") {
  // Everything hangs below the spine, so turning the spine turns neck and mesh with it; `part`
  // names the mesh so a test can tell one skin's model from another's.
  json mesh = {{"name", part}, {"components", json::array({{{"type", "MeshFilter"}}, {{"type", "MeshRenderer"}}})}};
  json neck = {{"name", "Neck"}, {"position", {0, 0.4, 0}}};
  json spine = {{"name", "Spine"},
                {"rotation", {0, spineYaw, 0}},
                {"position", {0, 0.6, 0}},
                {"children", json::array({neck, mesh})}};
  return {{"name", "Rig"}, {"components", json::array({{{"type", "Animator"}}})}, {"children", json::array({spine})}};
}

json TextSkin(Color face) {
  json label = {{"type", "Label"}, {"color", {face.r, face.g, face.b, face.a}}};
  return {{"name", "TextSkin"}, {"components", json::array({label})}};
}

json Named(const char* name, json components = json::array()) {
  return {{"name", name}, {"components", components}};
}

class CharacterAppearanceTest : public CharacterFixture {
 protected:
  // Searches on each call because a new text skin brings a new label, so a pointer kept across
  // such a change would go stale.
  Label* NameLabel(Character* c) {
    return SceneObjectUtils::FindDescendant(c->gameObject(), "TextSkinContainer")->GetComponentInChildren<Label>();
  }
  // A camera at (0, 2, -8) looking at the origin, drawn: effects tied to visibility show.
  void OnScreen() {
    // Acts on the current world, so call it after creating the world the test means to use.
    World::Current()->SetDrawEnabled(true);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_CAMERA_TAG);
    cam->transform().SetPosition({0, 2, -8});
    cam->AddComponent<Camera>();
  }
  // Each root found is renamed so the next search can reach another of the same name. Counting
  // therefore uses the objects up: a second call reports only those created since the first.
  int CountRoots(const char* name) {
    int n = 0;
    while (GameObject* go = SceneObjectUtils::FindByRootPath(name)) {
      ++n;
      go->SetName("counted");
    }
    return n;
  }

  hf_test::TemplateDir data;
};

TEST_F(CharacterAppearanceTest, NameShowsOnTheLabelAndTheSameNameChangesNothing) {
  Character* c = SpawnCharacter({0, 0, 0});
  c->SetName("Ann");
  EXPECT_EQ(NameLabel(c)->text(), "Ann");
  // Changed behind the character's back: if the repeated SetName wrote the label again, "Ann"
  // would return.
  NameLabel(c)->set_text("edited");
  c->SetName("Ann");
  EXPECT_EQ(NameLabel(c)->text(), "edited");
  c->SetName("Bo");
  EXPECT_EQ(NameLabel(c)->text(), "Bo");
}

TEST_F(CharacterAppearanceTest, WhiteTextSkinShowsTheBaseNameColourAndAColouredOneKeepsItsOwn) {
  const Color green{0, 1, 0, 1};
  // Plain white counts as having no colour of its own and gives way to NAME_COLOR, while green is
  // kept as it is.
  struct Case {
    Color face, shown;
  } cases[] = {{{1, 1, 1, 1}, NAME_COLOR}, {green, green}};
  int n = 0;
  for (const Case& k : cases) {
    Character* c = SpawnCharacter({0, 0, 0});
    c->SetName("Ann");
    c->SetTextSkinResourceStaticData(data.Item("Text" + std::to_string(n++), TextSkin(k.face)));
    EXPECT_EQ(NameLabel(c)->style.color, k.shown);
    EXPECT_EQ(NameLabel(c)->text(), "Ann") << "the new label shows the name";
  }
}

TEST_F(CharacterAppearanceTest, HeldObjectTurnsTheNameToTheAttachedColourAndLiftsItClearUntilDetached) {
  Character* c = SpawnCharacter({0, 0, 0});
  c->SetSkinResourceStaticData(data.Item("Plain", SkinRig()));
  GameObject* bomb = GameObject::Create("Bomb");
  // Taken once before the first hold and compared in both rounds; no physics step runs here, so a
  // change in height can come only from the lift.
  const float nameHeight = NameLabel(c)->transform().position().y;
  EXPECT_FALSE(c->HasAttachedObject());
  for (int round = 0; round < 2; ++round) {  // lifted once, not once more per hold
    SCOPED_TRACE(round);
    c->AttachObject(bomb, false);
    EXPECT_TRUE(c->HasAttachedObject());
    EXPECT_EQ(NameLabel(c)->style.color, c->AttachedColor);
    EXPECT_NEAR(NameLabel(c)->transform().position().y, nameHeight + Character::CARRIER_LABEL_LIFT, 1e-4f);
    c->DeattachObject();
    EXPECT_TRUE(c->DoNotHasAttachedObject());
    EXPECT_EQ(NameLabel(c)->style.color, NAME_COLOR);
    EXPECT_NEAR(NameLabel(c)->transform().position().y, nameHeight, 1e-4f);
  }
}

TEST_F(CharacterAppearanceTest, TurnedSpineUsesTheBrokenTargetsAndAQuarterTurnBeyond45Degrees) {
  // The yaws of 44.9 and 46 sit just either side of the 45 degree limit.
  struct Case {
    float yaw;
    bool broken;
  } cases[] = {{0, false}, {44.9f, false}, {46, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.yaw);
    Character* c = SpawnCharacter({0, 0, 0});
    c->SetSkinResourceStaticData(data.Item("Yaw" + std::to_string(int(k.yaw * 10)), SkinRig(k.yaw)));
    EXPECT_EQ(c->brokenBonesDirections(), k.broken);
    GameObject* bomb = GameObject::Create("Bomb");
    // All four targets exist in each case, so the name found below shows a real choice and not a
    // fallback to the only one there.
    for (const char* t : {"LeftHandTarget", "RightHandTarget", "LeftHandTargetBroken", "RightHandTargetBroken"})
      GameObject::Create(t, &bomb->transform());
    c->AttachObject(bomb, false);
    EXPECT_EQ(c->LeftHand->target()->gameObject()->name(), k.broken ? "LeftHandTargetBroken" : "LeftHandTarget");
    EXPECT_EQ(c->RightHand->target()->gameObject()->name(), k.broken ? "RightHandTargetBroken" : "RightHandTarget");
    EXPECT_EQ(bomb->transform().parent()->gameObject()->name(), "Spine");
    const Quaternion hold = k.broken ? math::Euler(0, 90, 0) : math::kIdentity;
    EXPECT_NEAR(math::Angle(bomb->transform().localRotation(), hold), 0.f, 0.01f);
    // Half a unit along the spine's forward (right, when turned) and half a unit up.
    Transform& spine = *bomb->transform().parent();
    // Measured along the spine's own axes: on a rig turned past the limit, its right side takes
    // the place of its forward.
    const Vector3 side = k.broken ? spine.right() : spine.forward();
    EXPECT_NEAR(glm::length(bomb->transform().position() - (spine.position() + side * 0.5f + spine.up() * 0.5f)), 0.f,
                1e-4f);
    c->DeattachObject();
    EXPECT_EQ(c->LeftHand->target(), nullptr);
    EXPECT_FALSE(c->RightHand->enabled());
  }
}

TEST_F(CharacterAppearanceTest, AttachingWithATweenHopsTheObjectIntoTheHandsOverOneSecond) {
  Character* c = SpawnCharacter({0, 5, 0});
  // No floor is created, so without this the character would fall during the steps.
  c->rigidbody()->SetUseGravity(false);
  c->SetSkinResourceStaticData(data.Item("Broken", SkinRig(90)));
  GameObject* bomb = GameObject::Create("Bomb");
  bomb->transform().SetPosition({3, 0, 3});
  c->AttachObject(bomb, true);
  EXPECT_TRUE(c->HasAttachedObject()) << "held from the start of the hop";
  Transform& spine = *bomb->transform().parent();
  // In the spine's space, as the animated spine carries it.
  const Vector3 hold = spine.InverseTransformPoint(spine.position() + spine.right() * 0.5f + spine.up() * 0.5f);
  // Halfway through the one second hop; the 0.6 s below brings the total to 1.1 s, just past its
  // end.
  StepSeconds(0.5f);
  EXPECT_GT(glm::length(bomb->transform().localPosition() - hold), 0.1f) << "on its way";
  StepSeconds(0.6f);
  EXPECT_NEAR(glm::length(bomb->transform().localPosition() - hold), 0.f, 1e-3f);
  EXPECT_NEAR(math::Angle(bomb->transform().localRotation(), math::Euler(0, 90, 0)), 0.f, 0.05f);
}

TEST_F(CharacterAppearanceTest, EffectsContainerRidesTheNeckAndSurvivesASkinChange) {
  Character* c = SpawnCharacter({0, 0, 0});
  c->SetSkinResourceStaticData(data.Item("First", SkinRig()));
  ASSERT_NE(c->effectsContainer(), nullptr);
  EXPECT_EQ(c->effectsContainer()->parent()->gameObject()->name(), "Neck");
  GameObject* effect = GameObject::Create("ShieldEffect", c->effectsContainer());
  // A Ref reads as false once its object is destroyed, which a plain pointer could not show.
  Ref<GameObject> kept = effect;
  c->SetSkinResourceStaticData(data.Item("Second", SkinRig(0, "OtherBody")));
  EXPECT_TRUE(kept) << "booster effects outlive the old model";
  EXPECT_EQ(c->effectsContainer()->parent()->gameObject()->name(), "Neck");
  EXPECT_NE(SceneObjectUtils::FindDescendant(c->gameObject(), "OtherBody"), nullptr);
  EXPECT_EQ(SceneObjectUtils::FindDescendant(c->gameObject(), "Body"), nullptr) << "old model gone at once";
  EXPECT_EQ(c->skinRenderer()->gameObject()->name(), "OtherBody");
}

TEST_F(CharacterAppearanceTest, SecondTrailSpinsTheCharacterTwiceAndTheFirstDoesNot) {
  Character* c = SpawnCharacter({0, 5, 0});
  c->rigidbody()->SetUseGravity(false);
  c->SetSkinResourceStaticData(data.Item("Plain", SkinRig()));
  // The effect is disabled in the template, so finding it enabled later shows that the character
  // switched it on.
  const json trail =
      Named("Trail", json::array({{{"type", "TrailEffect"}, {"enabled", false}, {"UseColorRamp", true}}}));
  c->SetTrailSkinResourceStaticData(data.Item("TrailA", trail));
  EXPECT_FALSE(Tweens::IsTweening(&c->transform()));
  auto* effect = c->gameObject()->GetComponentInChildren<TrailEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->enabled());
  EXPECT_EQ(effect->Target.Get(), c->skinRenderer()->gameObject());
  EXPECT_EQ(effect->RampStart.Get(), nullptr) << "no TrailStart in this character";

  // Same content under a different name, so it counts as a change of trail; the replacement spins
  // the character, the first trail did not.
  c->SetTrailSkinResourceStaticData(data.Item("TrailB", trail));
  EXPECT_TRUE(Tweens::IsTweening(&c->transform()));
  StepSeconds(0.5f);
  // Two whole turns end at the starting rotation, so this sample during the spin is what tells a
  // finished spin from none at all.
  EXPECT_GT(math::Angle(c->transform().rotation(), math::kIdentity), 20.f) << "spinning";
  StepSeconds(1.6f);
  EXPECT_FALSE(Tweens::IsTweening(&c->transform()));
  EXPECT_NEAR(math::Angle(c->transform().rotation(), math::kIdentity), 0.f, 0.5f) << "two whole turns";

  c->SetTrailSkinResourceStaticData(nullptr);
  EXPECT_EQ(c->gameObject()->GetComponentInChildren<TrailEffect>(), nullptr);
}

TEST_F(CharacterAppearanceTest, PetIsReusedForAnotherSkinAndDestroyedWhenCleared) {
  data.Write("Prefabs/Characters/TestPet",
             {{"name", "Pet"},
              {"components", json::array({{{"type", "Rigidbody"}}, {{"type", "CapsuleCollider"}}, {{"type", "Pet"}}})},
              {"children", json::array({{{"name", "SkinContainer"}}})}});
  Floor(-5, 5);
  Character* c = SpawnCharacter({0, 0, 0});
  // Set before the pet skin, because the pet itself is created from this template when its first
  // skin arrives.
  c->PetTemplate = "Prefabs/Characters/TestPet";
  c->SetPetSkinResourceStaticData(data.Item("Cat", Named("CatModel")));
  game::Pet* pet = c->pet();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->Target.Get(), c->gameObject());
  EXPECT_EQ(pet->transform().parent(), nullptr) << "not a child of its owner";
  EXPECT_NE(SceneObjectUtils::FindDescendant(pet->gameObject(), "CatModel"), nullptr);

  c->SetPetSkinResourceStaticData(data.Item("Dog", Named("DogModel")));
  EXPECT_EQ(c->pet(), pet);
  EXPECT_EQ(SceneObjectUtils::FindDescendant(pet->gameObject(), "CatModel"), nullptr);
  EXPECT_NE(SceneObjectUtils::FindDescendant(pet->gameObject(), "DogModel"), nullptr);

  // Taken while the pet still exists; the character forgets it at once, but its object is expected
  // to be gone only after a step.
  Ref<GameObject> petObject = pet->gameObject();
  c->SetPetSkinResourceStaticData(nullptr);
  EXPECT_EQ(c->pet(), nullptr);
  Steps(1);
  EXPECT_FALSE(petObject);
}

TEST_F(CharacterAppearanceTest, MissingTemplatesLeaveTheSlotEmptyAndTheCharacterRunning) {
  testsupport::LogCapture log;
  Floor(-5, 5);
  Character* c = SpawnCharacter({0, 0, 0}, {1, 0, 0});
  c->PetTemplate = "Prefabs/Characters/NoSuchPet";
  // No JSON is passed, so no template is written for these items and each load finds nothing.
  c->SetSkinResourceStaticData(data.Item("NoSuchSkin"));
  c->SetPetSkinResourceStaticData(data.Item("NoSuchPetSkin"));
  c->SetTrailSkinResourceStaticData(data.Item("NoSuchTrail"));
  EXPECT_TRUE(log.Contains("Prefabs/Resources/NoSuchSkin"));
  EXPECT_EQ(c->pet(), nullptr);
  c->moveDirection = {1, 0, 0};
  Steps(20);
  EXPECT_GT(Position(c).x, 1.f);
}

TEST_F(CharacterAppearanceTest, InvisibleRaisesItsEventOnlyOnChange) {
  Character* c = SpawnCharacter({0, 0, 0});
  int events = 0;
  c->OnInvisibleChanged.Subscribe([&](Character* who) {
    EXPECT_EQ(who, c);
    ++events;
  });
  c->SetInvisible(true);
  c->SetInvisible(true);
  EXPECT_EQ(events, 1);
  c->SetInvisible(false);
  EXPECT_EQ(events, 2);
}

TEST_F(CharacterAppearanceTest, AppearanceAndDeathEffectsShowOnlyOnScreenWhileDeathAlwaysHappens) {
  data.Write("Prefabs/Effects/Start", Named("StartFx"));
  data.Write("Prefabs/Effects/Death", Named("DeathFx"));
  for (bool onScreen : {false, true}) {
    SCOPED_TRACE(onScreen);
    // A world for each round keeps the characters and effects of the first round out of the second
    // one's counts.
    World local;
    local.SetDrawEnabled(false);
    if (onScreen) OnScreen();
    Floor(-5, 5);
    Character* c = SpawnCharacter({0, 0, 0});
    c->StartEffect = "Prefabs/Effects/Start";
    c->DeathEffect = "Prefabs/Effects/Death";
    // One step falls short of the 0.05 s delay, and the four steps in total go past it.
    Steps(1);
    EXPECT_EQ(CountRoots("StartFx"), 0) << "waits 0.05 s";
    Steps(3);
    EXPECT_EQ(CountRoots("StartFx"), onScreen ? 1 : 0);
    int deaths = 0;
    c->OnDead.Subscribe([&](Character*) { ++deaths; });
    Ref<GameObject> object = c->gameObject();
    // Checked without another step: Kill raises the event, removes the object and creates any
    // effect before it returns.
    c->Kill(true);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(object);
    EXPECT_EQ(CountRoots("DeathFx"), onScreen ? 1 : 0);
  }
}

TEST_F(CharacterAppearanceTest, MissingEffectTemplateIsOneWarningAndNoEffect) {
  testsupport::LogCapture log;
  OnScreen();
  Floor(-5, 5);
  // Two characters with two effects each make four requests for the missing template, which must
  // add up to one warning.
  for (float x : {-1.f, 1.f}) {
    Character* c = SpawnCharacter({x, 0, 0});
    c->StartEffect = "Prefabs/Effects/NotMadeYet";
    c->DeathEffect = "Prefabs/Effects/NotMadeYet";
  }
  // Runs past the delay of the start effect, so that template has been asked for before the
  // deaths.
  Steps(5);
  // Iterates over a copy, since Kill takes the character out of All() and would invalidate the
  // loop.
  for (Character* c : std::vector<Character*>(Character::All())) c->Kill(true);
  EXPECT_TRUE(Character::All().empty());
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& l) { return l.find("Prefabs/Effects/NotMadeYet") != std::string::npos; }),
            1);
}

}  // namespace characterappearancetest
