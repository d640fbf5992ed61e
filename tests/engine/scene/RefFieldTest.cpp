/*
 * Dotted path strings in template JSON become live object and component references here, and the
 * tests check what happens to them when the tree is copied, nested, partly destroyed or names
 * something that isn't there. The fixture tests build trees with Instantiate from JSON written
 * into the temporary assets root, then compare the resolved references with objects reached by
 * child index, so the expected side doesn't depend on lookup by name. The last test uses
 * ObjectScope directly on objects made in code, without any JSON.
 */
#include "SceneTestSupport.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectScope.h"

using namespace scenetest;

namespace {

// Two objects named "Arrow": the one under "Body" comes second in pre-order.
constexpr const char* LINKED = R"({
  "name": "Root",
  "components": [{"type": "SceneTest.Linker", "target": "Body.Arrow", "targetMover": "Arrow",
                  "many": ["Body", "", null, "Root"]}],
  "children": [
    {"name": "Head", "children": [{"name": "Arrow", "components": [{"type": "SceneTest.Mover", "speed": 1}]}]},
    {"name": "Body", "children": [{"name": "Plate", "children": [{"name": "Arrow"}]}]}
  ]
})";

class RefFieldTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WriteJson("Prefabs/Linked", LINKED);
  }
  // Walks down by child index, so each index must exist: {1, 0, 0} in LINKED is Body, then Plate,
  // then the Arrow under it. An empty path returns root itself.
  static GameObject* At(GameObject* root, std::initializer_list<size_t> path) {
    for (size_t i : path) root = Child(root, i);
    return root;
  }
};

TEST_F(RefFieldTest, DottedPathsFindPreOrderBelowTheTemplateRoot) {
  LogRecorder log;
  GameObject* root = Instantiate("Prefabs/Linked");
  auto* linker = root->GetComponent<Linker>();
  EXPECT_EQ(linker->Target.Get(), At(root, {1, 0, 0}));  // "Body" first, then any "Arrow" below it
  EXPECT_EQ(linker->TargetMover.Get(), At(root, {0, 0})->GetComponent<Mover>());  // first "Arrow" overall
  ASSERT_EQ(linker->Many.size(), 4u);
  EXPECT_EQ(linker->Many[0].Get(), Child(root, 1));
  EXPECT_FALSE(linker->Many[1]);
  // A null entry gives an empty reference but keeps its slot, so the list stays index-aligned with
  // the JSON.
  EXPECT_FALSE(linker->Many[2]);
  EXPECT_EQ(linker->Many[3].Get(), root);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(RefFieldTest, CopiesPointIntoThemselves) {
  GameObject* a = Instantiate("Prefabs/Linked");
  GameObject* b = Instantiate("Prefabs/Linked");
  // c comes from the live object a and not from the file, yet its references must land inside c
  // and not point back into a.
  GameObject* c = Instantiate(a);
  for (GameObject* copy : {b, c}) {
    auto* linker = copy->GetComponent<Linker>();
    EXPECT_EQ(linker->Target.Get(), At(copy, {1, 0, 0}));
    EXPECT_EQ(linker->Many[3].Get(), copy);
  }
  // Destroying Body takes the Arrow below it along, so b's reference turns false, while a's points
  // into a separate tree and stays set.
  Object::DestroyImmediate(At(b, {1}));
  EXPECT_FALSE(b->GetComponent<Linker>()->Target);
  EXPECT_TRUE(a->GetComponent<Linker>()->Target);
}

TEST_F(RefFieldTest, PathsInANestedTemplateStartAtItsOwnRoot) {
  // The outer file has its own "Body"; the nested file's path must not see it.
  WriteJson("Prefabs/Wrapper", R"({
    "name": "Wrapper",
    "children": [
      {"name": "Body", "children": [{"name": "Arrow"}]},
      {"name": "Slot", "template": "Prefabs/Linked",
       "components": [{"type": "SceneTest.Linker", "target": "Body.Arrow"}]}
    ]
  })");
  GameObject* wrapper = Instantiate("Prefabs/Wrapper");
  GameObject* slot = Child(wrapper, 1);
  // The Linker from the template comes first and the one added by the node second; the indices
  // below rely on that order.
  auto linkers = slot->GetComponents<Linker>();
  ASSERT_EQ(linkers.size(), 2u);
  EXPECT_EQ(linkers[0]->Target.Get(), At(slot, {1, 0, 0}));  // declared in Prefabs/Linked
  EXPECT_EQ(linkers[0]->Many[3].Get(), slot);               // its root is the slot, whatever its name
  EXPECT_EQ(linkers[1]->Target.Get(), At(wrapper, {0, 0}));  // declared in Prefabs/Wrapper
}

TEST_F(RefFieldTest, UnresolvedPathsLeaveNoneAndSayWhere) {
  WriteJson("Prefabs/Broken", R"({
    "name": "Root",
    "components": [{"type": "SceneTest.Linker", "target": "Body.Missing", "targetMover": "Body", "many": ["Nope"]}],
    "children": [{"name": "Body"}]
  })");
  LogRecorder log;
  GameObject* root = Instantiate("Prefabs/Broken");
  ASSERT_TRUE(root);
  // A failed lookup doesn't stop the build: the object and its component exist, and only the
  // fields that didn't resolve are empty.
  auto* linker = root->GetComponent<Linker>();
  EXPECT_FALSE(linker->Target);
  EXPECT_FALSE(linker->TargetMover);
  ASSERT_EQ(linker->Many.size(), 1u);
  EXPECT_FALSE(linker->Many[0]);
  // Body is found but carries no Mover, so targetMover gets a different message from a path that
  // leads to no object.
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "Prefabs/Broken: component \"SceneTest.Linker\": field \"target\": no object at \"Body.Missing\"",
                           "Prefabs/Broken: component \"SceneTest.Linker\": field \"targetMover\": \"Body\" has no matching component",
                           "Prefabs/Broken: component \"SceneTest.Linker\": field \"many\": no object at \"Nope\"",
                       }));
}

TEST(ObjectScopeTest, FollowsTheSceneObjectLookupRules) {
  World world;
  GameObject* a = GameObject::Create("A");
  GameObject* aa = GameObject::Create("A", &a->transform());
  GameObject* b = GameObject::Create("B", &aa->transform());
  GameObject* dotted = GameObject::Create("x.y");
  ObjectScope scope;
  scope.Add(a);
  scope.Add(dotted);
  EXPECT_EQ(ObjectScope::FindDescendant(a, "A"), a);  // itself before a same-named child
  EXPECT_EQ(scope.Find("A.B"), b);
  EXPECT_EQ(scope.Find("x.y"), dotted);  // a root's whole name wins over splitting
  // B alone would match b, but a first segment that matches nothing makes the whole path fail.
  EXPECT_EQ(scope.Find("Missing.B"), nullptr);
  EXPECT_EQ(scope.Find("B"), b);
}

}  // namespace
