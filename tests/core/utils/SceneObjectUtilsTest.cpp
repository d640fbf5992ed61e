#include "core/utils/SceneObjectUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace {

using core::SceneObjectUtils;
using engine::GameObject;

std::vector<std::string>& Destroyed() {
  static std::vector<std::string> names;
  return names;
}

struct DestroyWitness : engine::Component {
  void OnDestroy() override { Destroyed().push_back(name()); }
};

class SceneObjectUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { Destroyed().clear(); }

  static GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent ? &parent->transform() : nullptr);
  }

  engine::World world;
};

TEST_F(SceneObjectUtilsTest, FindDescendantIsPreOrderAndTheObjectItselfComesFirst) {
  GameObject* root = Make("Item");
  GameObject* first = Make("First", root);
  GameObject* deep = Make("Item", Make("Deep", first));  // deeper, but in the first child
  Make("Item", root);
  EXPECT_EQ(SceneObjectUtils::FindDescendant(root, "Item"), root);
  EXPECT_EQ(SceneObjectUtils::FindDescendant(first, "Item"), deep);
  EXPECT_EQ(SceneObjectUtils::FindDescendant(root, "Nothing"), nullptr);
  EXPECT_EQ(SceneObjectUtils::FindDescendant(nullptr, "Item"), nullptr);
}

TEST_F(SceneObjectUtilsTest, DottedPathSearchesEachNameBelowThePreviousMatch) {
  GameObject* root = Make("Canvas");
  Make("CharactersCount", root);  // not below "GameMenu": must not be found
  GameObject* menu = Make("GameMenu", Make("Windows", root));
  GameObject* count = Make("CharactersCount", Make("Panel", menu));
  Make("Label", root);

  EXPECT_EQ(SceneObjectUtils::FindDescendantByPath(root, "GameMenu.CharactersCount"), count);
  EXPECT_EQ(SceneObjectUtils::FindDescendantByPath(root, "Windows.GameMenu.Panel.CharactersCount"), count);
  EXPECT_EQ(SceneObjectUtils::FindDescendantByPath(root, "GameMenu"), menu);
  // The first name is missing: none, although "Label" exists below the start.
  EXPECT_EQ(SceneObjectUtils::FindDescendantByPath(root, "Missing.Label"), nullptr);
  EXPECT_EQ(SceneObjectUtils::FindDescendantByPath(root, "GameMenu.Label"), nullptr);
}

TEST_F(SceneObjectUtilsTest, FindByRootPathGoesRootByRoot) {
  GameObject* menu = Make("Menu");
  GameObject* pad = Make("Pad", menu);
  GameObject* joystick = Make("Joystick");
  GameObject* dotted = Make("Level.Cells");  // a root whose own name has a dot
  GameObject* padOfLevel = Make("Pad", Make("Level"));

  EXPECT_EQ(SceneObjectUtils::FindByRootPath("Joystick"), joystick);
  EXPECT_EQ(SceneObjectUtils::FindByRootPath("Level.Cells"), dotted);  // the whole name, before splitting
  EXPECT_EQ(SceneObjectUtils::FindByRootPath("Level.Pad"), padOfLevel);
  EXPECT_EQ(SceneObjectUtils::FindByRootPath("Pad"), pad);  // the first root that yields one
  EXPECT_EQ(SceneObjectUtils::FindByRootPath("Nothing"), nullptr);

  // Without a root of that name, the first object of that name below the roots.
  engine::Object::DestroyImmediate(joystick);
  GameObject* nested = Make("Joystick", pad);
  EXPECT_EQ(SceneObjectUtils::FindByRootPath("Joystick"), nested);
  // Root by root: a root named "Joystick" after "Menu" loses to the one inside "Menu".
  Make("Joystick");
  EXPECT_EQ(SceneObjectUtils::FindByRootPath("Joystick"), nested);
}

TEST_F(SceneObjectUtilsTest, ClearWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "ClearImmediate" : "Clear");
    Destroyed().clear();
    GameObject* parent = Make("Parent");
    for (const char* name : {"A", "B", "C"}) Make(name, parent)->AddComponent<DestroyWitness>();

    if (immediate) {
      SceneObjectUtils::ClearImmediate(parent);
    } else {
      SceneObjectUtils::Clear(parent);
      EXPECT_EQ(parent->transform().childCount(), 3u);  // still there during this frame
      EXPECT_TRUE(SceneObjectUtils::FindDescendant(parent, "B"));
      world.Tick(0.016f);
    }
    EXPECT_EQ(parent->transform().childCount(), 0u);
    EXPECT_EQ(SceneObjectUtils::FindDescendant(parent, "B"), nullptr);
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"C", "B", "A"}));  // last child first
    engine::Object::DestroyImmediate(parent);
  }
}

}  // namespace
