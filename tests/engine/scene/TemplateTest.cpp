/*
 * Template JSON is turned into object trees, and the tests cover nesting one template in another,
 * overriding values where it is used, copying live objects, and the moment at which components
 * wake. SetUp writes two files, Inner and Outer, and Outer uses Inner once unchanged and once with
 * overrides; tests instantiate these or small files of their own and inspect the result by child
 * index. Two facts run through the cases: parsed files are cached, so later edits on disk go
 * unseen, and a built object remembers its source, from which a copy of it is made.
 */
#include "SceneTestSupport.h"
#include "engine/scene/Instantiate.h"

using namespace scenetest;
using nlohmann::json;

namespace {

constexpr const char* INNER = R"({
  "name": "Inner", "layer": 3, "tag": "Enemy",
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [{"type": "SceneTest.Mover", "speed": 7}],
  "children": [{"name": "InnerChild"}]
})";

// The first child gives nothing but the template, so it must come out as INNER describes. The
// second sets name, position, active and layer, leaves out tag, rotation and scale, and adds one
// component and one child.
constexpr const char* OUTER = R"({
  "name": "Outer",
  "children": [
    {"template": "Prefabs/Inner"},
    {"name": "Renamed", "template": "Prefabs/Inner", "position": [9, 9, 9], "active": false, "layer": 5,
     "components": [{"type": "SceneTest.Mover", "speed": 1}],
     "children": [{"name": "Extra"}]}
  ]
})";

// Keeps component order, so a single comparison checks both how many Movers there are and which
// came first.
std::vector<float> Speeds(GameObject* go) {
  std::vector<float> out;
  for (Mover* m : go->GetComponents<Mover>()) out.push_back(m->Speed);
  return out;
}

// Allows 1e-4 per axis, since composed transforms and Euler angles need not come back bit-exact.
void ExpectVec(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TemplateTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WriteJson("Prefabs/Inner", INNER);
    WriteJson("Prefabs/Outer", OUTER);
  }
};

TEST_F(TemplateTest, NestedTemplateKeepsItsValuesWhenTheNodeSaysNothing) {
  GameObject* outer = Instantiate("Prefabs/Outer");
  ASSERT_TRUE(outer);
  // Has to be an ASSERT: the Child calls below index into this list and need the entries to exist.
  ASSERT_EQ(ChildNames(outer), (std::vector<std::string>{"Inner", "Renamed"}));
  GameObject* inner = Child(outer, 0);
  EXPECT_EQ(inner->layer(), 3);
  EXPECT_EQ(inner->tag(), "Enemy");
  ExpectVec(inner->transform().localPosition(), {1, 2, 3});
  ExpectVec(inner->transform().localEulerAngles(), {0, 90, 0});
  ExpectVec(inner->transform().localScale(), {2, 2, 2});
  EXPECT_EQ(Speeds(inner), std::vector<float>{7});
  EXPECT_EQ(ChildNames(inner), std::vector<std::string>{"InnerChild"});
}

TEST_F(TemplateTest, NodeOverridesTheNestedRootAndAppendsComponentsAndChildren) {
  GameObject* renamed = Child(Instantiate("Prefabs/Outer"), 1);
  EXPECT_EQ(renamed->name(), "Renamed");
  EXPECT_EQ(renamed->layer(), 5);
  EXPECT_EQ(renamed->tag(), "Enemy");  // not overridden
  EXPECT_FALSE(renamed->activeSelf());
  ExpectVec(renamed->transform().localPosition(), {9, 9, 9});
  // The node gives a position but no rotation or scale, and INNER's values survive for those two:
  // overriding works per field, not for the transform as a whole.
  ExpectVec(renamed->transform().localEulerAngles(), {0, 90, 0});
  ExpectVec(renamed->transform().localScale(), {2, 2, 2});
  EXPECT_EQ(Speeds(renamed), (std::vector<float>{7, 1}));  // template's first, then the node's
  EXPECT_EQ(ChildNames(renamed), (std::vector<std::string>{"InnerChild", "Extra"}));
}

TEST_F(TemplateTest, TemplatesNestSeveralLevelsAndUnnamedRootsTakeTheFileName) {
  // The root of Deep is itself a use of Outer, so Outer's two children come first and Deep's own
  // child third. That child passes through two files without a name; both are called Bare, so the
  // result is the same whichever of them supplies it.
  WriteJson("Prefabs/Deep", R"({"template": "Prefabs/Outer", "name": "Deep", "children": [{"template": "Prefabs/Bare"}]})");
  WriteJson("Prefabs/Sub/Bare", R"({"components": [{"type": "SceneTest.Mover"}]})");
  WriteJson("Prefabs/Bare", R"({"template": "Prefabs/Sub/Bare"})");
  GameObject* deep = Instantiate("Prefabs/Deep");
  ASSERT_TRUE(deep);
  EXPECT_EQ(deep->name(), "Deep");
  EXPECT_EQ(ChildNames(deep), (std::vector<std::string>{"Inner", "Renamed", "Bare"}));
  EXPECT_EQ(ChildNames(Child(deep, 1)), (std::vector<std::string>{"InnerChild", "Extra"}));
  EXPECT_EQ(Speeds(Child(deep, 2)), std::vector<float>{5});  // registered default
  EXPECT_EQ(Instantiate("Prefabs/Sub/Bare")->name(), "Bare");
}

TEST_F(TemplateTest, ParentAndPoseOfTheRoot) {
  GameObject* holder = GameObject::Create("Holder");
  // Holder at x = 10 plus the template's local (1, 2, 3) gives the world position (11, 2, 3).
  holder->transform().SetLocalPosition({10, 0, 0});
  GameObject* inner = Instantiate("Prefabs/Inner", &holder->transform());
  ASSERT_EQ(inner->parent(), holder);
  ExpectVec(inner->transform().position(), {11, 2, 3});  // template position is local

  // An explicit pose is in world space even under a parent: Holder's 10 on x doesn't show up in
  // the result, and the template's turn of 90 degrees is replaced by 45.
  GameObject* placed = Instantiate(std::string("Prefabs/Inner"), Vector3{0, 5, 0}, math::Euler(0, 45, 0), &holder->transform());
  ExpectVec(placed->transform().position(), {0, 5, 0});
  ExpectVec(placed->transform().eulerAngles(), {0, 45, 0});
}

TEST_F(TemplateTest, CopiesShareNothing) {
  GameObject* a = Instantiate("Prefabs/Outer");
  GameObject* b = Instantiate("Prefabs/Outer");
  ASSERT_TRUE(a && b);
  Mover* aMover = Child(a, 0)->GetComponent<Mover>();
  Mover* bMover = Child(b, 0)->GetComponent<Mover>();
  ASSERT_NE(aMover, bMover);
  // Copy a is changed in four ways: a field, a name, a position and a destroyed child. None of
  // them may appear in b, in the cached JSON or in the later copy c.
  aMover->Speed = 100;
  Child(a, 0)->SetName("Changed");
  Child(a, 0)->transform().SetLocalPosition({0, 0, 0});
  Object::DestroyImmediate(Child(a, 1));

  EXPECT_EQ(bMover->Speed, 7);
  EXPECT_EQ(ChildNames(b), (std::vector<std::string>{"Inner", "Renamed"}));
  ExpectVec(Child(b, 0)->transform().localPosition(), {1, 2, 3});
  // This reads the cached parse. A build that handed out references into it would let the 100
  // above leak into later copies.
  EXPECT_EQ((*Resources::LoadJson("Prefabs/Inner"))["components"][0]["speed"], 7);

  GameObject* c = Instantiate("Prefabs/Outer");  // later copies still come from the file
  EXPECT_EQ(ChildNames(c), (std::vector<std::string>{"Inner", "Renamed"}));
  EXPECT_EQ(Child(c, 0)->GetComponent<Mover>()->Speed, 7);
}

TEST_F(TemplateTest, TemplateFileIsParsedOnce) {
  ASSERT_TRUE(Instantiate("Prefabs/Outer"));
  WriteJson("Prefabs/Inner", R"({"name": "Edited"})");  // on disk only: the parsed copy is kept
  GameObject* again = Instantiate("Prefabs/Outer");
  EXPECT_EQ(ChildNames(again), (std::vector<std::string>{"Inner", "Renamed"}));
  // Inner was parsed while Outer was being built, and asking for it by its own path gets that same
  // parse, so the name isn't "Edited".
  EXPECT_EQ(Instantiate("Prefabs/Inner")->name(), "Inner");
}

TEST_F(TemplateTest, LiveCopyRebuildsFromSourceWithTheOriginalsRootState) {
  GameObject* original = Instantiate("Prefabs/Outer");
  // The root's name, active flag, layer, position and scale carry over to the copy. Everything
  // below the root is built again from the source, so the child's speed of 100 goes back to 7 and
  // the object added in code is missing from the copy.
  original->SetName("Copied");
  original->SetActive(false);
  original->SetLayer(7);
  original->transform().SetLocalPosition({4, 5, 6});
  original->transform().SetLocalScale({3, 3, 3});
  Child(original, 0)->GetComponent<Mover>()->Speed = 100;  // run-time state: not copied
  GameObject::Create("AddedInCode", &original->transform());

  GameObject* holder = GameObject::Create("Holder");
  GameObject* copy = Instantiate(original, &holder->transform());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_EQ(copy->name(), "Copied");
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->layer(), 7);
  ExpectVec(copy->transform().localPosition(), {4, 5, 6});
  ExpectVec(copy->transform().localScale(), {3, 3, 3});
  EXPECT_EQ(ChildNames(copy), (std::vector<std::string>{"Inner", "Renamed"}));
  EXPECT_EQ(Child(copy, 0)->GetComponent<Mover>()->Speed, 7);

  // The copy must not depend on its original. A Ref is used for the check because it turns false
  // when its object is destroyed, which a raw pointer can't tell.
  Ref<GameObject> copyRef(copy);
  Object::DestroyImmediate(original);
  EXPECT_TRUE(copyRef);
  EXPECT_EQ(copy->transform().childCount(), 2u);
}

TEST_F(TemplateTest, LiveCopyOfAChildKeepsItsNestedTemplateAndExtras) {
  GameObject* outer = Instantiate("Prefabs/Outer");
  // This child has no file of its own. Its source is the node inside Outer together with the
  // template named there, so the copy again has Inner's parts first and the node's additions after
  // them.
  GameObject* copy = Instantiate(Child(outer, 1));
  ASSERT_TRUE(copy);
  // Without a parent argument the copy becomes a root in the active scene, not a sibling of the
  // original.
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->scene(), world.ActiveScene());
  EXPECT_EQ(copy->name(), "Renamed");
  EXPECT_EQ(Speeds(copy), (std::vector<float>{7, 1}));
  EXPECT_EQ(ChildNames(copy), (std::vector<std::string>{"InnerChild", "Extra"}));
  GameObject* again = Instantiate(copy);  // a copy is itself a source
  ASSERT_TRUE(again);
  EXPECT_EQ(ChildNames(again), (std::vector<std::string>{"InnerChild", "Extra"}));
}

TEST_F(TemplateTest, ObjectMadeInCodeCannotBeCopied) {
  GameObject* plain = GameObject::Create("Plain");
  LogRecorder log;
  // GameObject::Create leaves no template to rebuild from, so the copy is refused with null and
  // one log line that names the object.
  EXPECT_EQ(Instantiate(plain), nullptr);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Instantiate: \"Plain\" was not built from a template"});
}

TEST_F(TemplateTest, InlineJsonTemplates) {
  auto node = std::make_shared<const json>(json::parse(R"({"name": "Inline", "children": [{"template": "Prefabs/Inner"}]})"));
  // A node can be passed as a shared pointer or as a plain reference. Either way it may refer to
  // file templates, and an object built from it can be copied like one built from a file.
  GameObject* a = Instantiate(node);
  GameObject* b = Instantiate(*node);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(ChildNames(a), std::vector<std::string>{"Inner"});
  EXPECT_EQ(Instantiate(a)->name(), "Inline");
}

// ---- lifecycle after the build

TEST_F(TemplateTest, AwakeRunsAfterTheWholeTreeExists) {
  WriteJson("Prefabs/Probed", R"({
    "name": "Root",
    "components": [{"type": "SceneTest.Probe", "target": "Leaf"}],
    "children": [
      {"name": "Mid", "components": [{"type": "SceneTest.Mover"}, {"type": "SceneTest.Probe"}],
       "children": [{"name": "Leaf", "components": [{"type": "SceneTest.Mover"}]}]}
    ]
  })");
  GameObject* root = Instantiate("Prefabs/Probed");
  ASSERT_TRUE(root);
  Probe* rootProbe = root->GetComponent<Probe>();
  // The Movers sit on Mid and Leaf. A count of 2 means that both existed when Root woke; an Awake
  // in the middle of the build would have seen fewer.
  EXPECT_EQ(rootProbe->childMoversAtAwake, 2);
  EXPECT_TRUE(rootProbe->targetAtAwake);  // paths resolve before anything wakes
  // The search includes the object it starts from, so Mid counts its own Mover as well as Leaf's.
  EXPECT_EQ(Child(root, 0)->GetComponent<Probe>()->childMoversAtAwake, 2);
  // Each probe gets Awake and OnEnable back to back, parent before child, rather than all Awake
  // calls coming first.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Mid.Awake", "Mid.OnEnable"}));
}

TEST_F(TemplateTest, InactiveNodesWakeWhenActivated) {
  WriteJson("Prefabs/Sleeper", R"({"name": "Root", "children": [
    {"name": "Off", "active": false, "components": [{"type": "SceneTest.Probe"}]}]})");
  GameObject* root = Instantiate("Prefabs/Sleeper");
  // An inactive node gets neither call during the build; activating it delivers both, in the usual
  // order.
  EXPECT_TRUE(Calls().empty());
  Child(root, 0)->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Off.Awake", "Off.OnEnable"}));
}

TEST_F(TemplateTest, ComponentFieldsGetDefaultsThenJson) {
  WriteJson("Prefabs/Fields", R"({"components": [
    {"type": "SceneTest.Mover"},
    {"type": "SceneTest.Mover", "speed": 2.5, "count": 3, "flag": true, "label": "x", "offset": [1, 2, 3], "steps": [4, 5]}]})");
  auto movers = Instantiate("Prefabs/Fields")->GetComponents<Mover>();
  ASSERT_EQ(movers.size(), 2u);
  // No fields are given for the first Mover, so it shows the registered defaults, 5 and "none",
  // instead of the struct's own initial values.
  EXPECT_EQ(movers[0]->Speed, 5);
  EXPECT_EQ(movers[0]->Label, "none");
  EXPECT_EQ(movers[1]->Speed, 2.5f);
  EXPECT_EQ(movers[1]->Count, 3);
  EXPECT_TRUE(movers[1]->Flag);
  EXPECT_EQ(movers[1]->Label, "x");
  ExpectVec(movers[1]->Offset, {1, 2, 3});
  EXPECT_EQ(movers[1]->Steps, (std::vector<int>{4, 5}));
}

}  // namespace
