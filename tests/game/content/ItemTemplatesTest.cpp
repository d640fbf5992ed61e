// Every record that names an object template finds one that loads without a log line and has
// the named parts the code that spawns it looks for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/utils/EffectController.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "game/content/ShippedContent.h"
#include "support/LogCapture.h"

using core::SceneObjectUtils;

namespace {

class ItemTemplatesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { data = contenttest::LoadShippedContent().release(); }
  static void TearDownTestSuite() { delete data; }

  // The template at `path`, instantiated; fails the test on a missing file or any log line.
  engine::GameObject* Spawn(const std::string& path) {
    testsupport::LogCapture log;
    engine::GameObject* go = engine::Instantiate(path);
    EXPECT_TRUE(go) << path;
    EXPECT_EQ(log.lines, std::vector<std::string>{}) << path;
    return go;
  }

  static void ExpectParts(engine::GameObject* go, const std::vector<std::string>& names, const std::string& what) {
    for (const std::string& n : names) EXPECT_TRUE(SceneObjectUtils::FindDescendant(go, n)) << what << " lacks " << n;
  }

  static inline game::GameStaticDataContainer* data = nullptr;
  engine::World _world;
};

TEST_F(ItemTemplatesTest, EveryResourceRecordHasADrawnTemplateWithoutColliders) {
  ASSERT_GE(data->ResourcesStatic.size(), 45u);
  for (const auto& item : data->ResourcesStatic) {
    ASSERT_TRUE(item->Template()) << item->Ident;
    engine::GameObject* go = Spawn(item->Path());
    if (!go) continue;
    EXPECT_FALSE(go->GetComponentsInChildren<engine::MeshRenderer>(true).empty() &&
                 go->GetComponentsInChildren<engine::Label>(true).empty())
        << item->Ident << " shows nothing";
    // Cosmetics ride on characters: a collider would join the character's body or its contacts.
    EXPECT_TRUE(go->GetComponentsInChildren<engine::Collider>(true).empty()) << item->Ident;
  }
}

// Icons are drawn from the items' own templates: transparent round the edge, the item in the middle.
TEST_F(ItemTemplatesTest, EveryItemAndBoosterHasAnIconShowingSomethingOnATransparentGround) {
  std::vector<const core::BaseStaticData*> records;
  for (const auto& item : data->ResourcesStatic) records.push_back(item.get());
  for (const auto& b : data->GameParams.Boosters) records.push_back(b.get());
  for (const core::BaseStaticData* r : records) {
    testsupport::LogCapture log;
    const auto icon = r->Icon();
    ASSERT_TRUE(icon) << r->IconPath();
    EXPECT_TRUE(log.lines.empty()) << r->IconPath();
    const engine::Image& img = icon->image();
    ASSERT_EQ(img.width(), 128) << r->Ident;
    ASSERT_EQ(img.height(), 128) << r->Ident;
    EXPECT_EQ(img.GetPixel(0, 0).a, 0.f) << r->Ident;
    EXPECT_EQ(img.GetPixel(127, 127).a, 0.f) << r->Ident;
    int covered = 0;
    for (int y = 0; y < 128; y += 4)
      for (int x = 0; x < 128; x += 4) covered += img.GetPixel(x, y).a > 0.5f;
    EXPECT_GE(covered, 8) << r->Ident << " shows almost nothing";
  }
}

TEST_F(ItemTemplatesTest, EachCategoryHasThePartsItsSlotLooksFor) {
  const game::ShopData& shop = data->ShopData;
  for (const auto& s : shop.PlayerSkins) {
    engine::GameObject* go = Spawn(s->Path());
    if (!go) continue;
    // The character takes the skin's animation controller and arms from the rig's bones.
    EXPECT_TRUE(go->GetComponentInChildren<engine::Animator>(true)) << s->Ident;
    ExpectParts(go, {"Hips", "Spine", "Neck", "Head", "LeftUpperArm", "LeftLowerArm", "LeftHand", "RightUpperArm",
                     "RightLowerArm", "RightHand"},
                s->Ident);
  }
  for (const auto& s : shop.PlayerTextSkins) {
    engine::GameObject* go = Spawn(s->Path());
    if (!go) continue;
    auto* label = go->GetComponentInChildren<engine::Label>(true);
    ASSERT_TRUE(label) << s->Ident;
    EXPECT_EQ(label->space, engine::Label::Space::World) << s->Ident;
  }
  for (const auto& s : shop.BombSkins) {
    engine::GameObject* go = Spawn(s->Path());
    if (go) ExpectParts(go, {"LeftHandTarget", "RightHandTarget", "LeftHandTargetBroken", "RightHandTargetBroken"}, s->Ident);
  }
  for (const auto& s : shop.PlayerTrailSkins) {
    engine::GameObject* go = Spawn(s->Path());
    if (!go) continue;
    // The ramp anchors are the character's own; a trail's copies would be found first in its place.
    EXPECT_FALSE(SceneObjectUtils::FindDescendant(go, "TrailStart")) << s->Ident;
    EXPECT_FALSE(SceneObjectUtils::FindDescendant(go, "TrailEnd")) << s->Ident;
  }
  for (const auto& s : shop.PlayerPetSkins) Spawn(s->Path());
}

TEST_F(ItemTemplatesTest, BoostersHaveAPickupAndAnEffectThatStaysWhileTheBoosterRuns) {
  ASSERT_EQ(data->GameParams.Boosters.size(), 2u);
  for (const auto& b : data->GameParams.Boosters) {
    Spawn(b->Path());
    ASSERT_FALSE(b->CharacterEffect.empty()) << b->Ident;
    engine::GameObject* effect = Spawn(b->CharacterEffect);
    // The booster removes its effect when it ends; one that destroyed itself would end early.
    if (effect) {
      EXPECT_FALSE(effect->GetComponentInChildren<core::EffectController>(true)) << b->Ident;
    }
  }
}

TEST_F(ItemTemplatesTest, OneShotEffectsDestroyThemselvesAndTheReusedBlastDoesNot) {
  for (const char* path : {"Prefabs/Effects/Death", "Prefabs/Effects/Start"}) {
    engine::GameObject* go = Spawn(path);
    if (!go) continue;
    EXPECT_TRUE(go->GetComponent<core::EffectController>()) << path;
    auto* particles = go->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(particles) << path;
    EXPECT_FALSE(particles->loop) << path;
    EXPECT_GT(particles->duration, 0.f) << path;
  }
  // The arena's explosion object is moved and shown again at every blast.
  engine::GameObject* blast = Spawn("Prefabs/Effects/BombExplosion");
  if (blast) {
    EXPECT_FALSE(blast->GetComponentInChildren<core::EffectController>(true));
  }
}

}  // namespace
