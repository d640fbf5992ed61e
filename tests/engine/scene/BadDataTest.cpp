// Every kind of bad designer data: exactly one log line naming the file and what is wrong, and
// the rest of the template still loads.
#include "SceneTestSupport.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateBuilder.h"

using namespace scenetest;

namespace {

// One row of the table. The line is compared whole, so it must be the full text the loader logs,
// prefix included. The name is also used as the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct BadCase {
  std::string name;
  std::string json;  // written as Prefabs/Bad
  std::string line;  // "{root}" stands for the assets dir
  bool hasKeeper = true;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.name; }

// Speed 3 differs from the registered default of 5, so reading 3 back proves that the JSON value
// was applied.
constexpr const char* GOOD_MOVER = R"({"type": "SceneTest.Mover", "speed": 3})";
constexpr const char* KEEPER = R"({"name": "Keeper", "components": [{"type": "SceneTest.Mover", "speed": 3}]})";

// Root with extra fields, extra components before a good one, extra children before a good one.
std::string Bad(const std::string& fields, const std::string& components = "", const std::string& children = "") {
  // Puts the faulty item first and the good one last, so the good one loads only if the loader
  // goes on past the fault. An extra of {"type": "Bar"} gives a list of two with Bar at index 0;
  // an empty extra drops the comma too, since a leading comma would be malformed JSON.
  auto list = [](const std::string& extra, const char* good) { return "[" + extra + (extra.empty() ? "" : ", ") + good + "]"; };
  return R"({"name": "Root")" + (fields.empty() ? "" : ", " + fields) + R"(, "components": )" +
         list(components, GOOD_MOVER) + R"(, "children": )" + list(children, KEEPER) + "}";
}

// Initialised in order of definition, so this must stay above MOVER, which is built from it.
const std::string F = "Prefabs/Bad: ";
const std::string MOVER = F + "component \"SceneTest.Mover\": ";

// Rows use Bad() where the root has a bad field or a list holds a bad item, and spell out the
// whole JSON where the list itself has the wrong type, as Bad() always writes arrays. GoogleTest
// builds the parameters before any fixture exists, so the assets dir is not known here and stays
// as {root} until Expand() fills it in.
std::vector<BadCase> Cases() {
  return {
      {"UnknownComponentType", Bad("", R"({"type": "Bar"})"), F + "unknown component type \"Bar\""},
      {"ComponentWithoutType", Bad("", R"({"speed": 1})"), F + "object \"Root\": component 0: expected an object with a \"type\""},
      {"UnknownField", Bad("", R"({"type": "SceneTest.Mover", "sped": 1})"), MOVER + "unknown field \"sped\""},
      {"NumberExpected", Bad("", R"({"type": "SceneTest.Mover", "speed": "fast"})"), MOVER + "field \"speed\": expected a number"},
      {"WholeNumberExpected", Bad("", R"({"type": "SceneTest.Mover", "count": 1.5})"), MOVER + "field \"count\": expected a whole number"},
      {"WholeNumberRange", Bad("", R"({"type": "SceneTest.Mover", "count": 3000000000})"),
       MOVER + "field \"count\": expected a whole number from -2147483648 to 2147483647"},
      {"BoolExpected", Bad("", R"({"type": "SceneTest.Mover", "flag": 1})"), MOVER + "field \"flag\": expected true or false"},
      {"VectorSize", Bad("", R"({"type": "SceneTest.Mover", "offset": [1, 2]})"), MOVER + "field \"offset\": expected an array of 3 numbers"},
      {"ListItem", Bad("", R"({"type": "SceneTest.Mover", "steps": [1, "x"]})"), MOVER + "field \"steps\": item 1: expected a number"},
      {"ObjectPathType", Bad("", R"({"type": "SceneTest.Linker", "target": 5})"),
       F + "component \"SceneTest.Linker\": field \"target\": expected an object path"},
      {"ObjectPathMissing", Bad("", R"({"type": "SceneTest.Linker", "target": "Nowhere"})"),
       F + "component \"SceneTest.Linker\": field \"target\": no object at \"Nowhere\""},
      {"UnknownNodeField", Bad(R"("positon": [1, 2, 3])"), F + "object \"Root\": unknown field \"positon\""},
      {"PositionType", Bad(R"("position": "up")"), F + "object \"Root\": field \"position\": expected an array of 3 numbers"},
      {"RotationType", Bad(R"("rotation": [0, "90", 0])"), F + "object \"Root\": field \"rotation\": expected an array of 3 numbers"},
      {"ScaleType", Bad(R"("scale": [1])"), F + "object \"Root\": field \"scale\": expected a number or an array of 3 numbers"},
      {"LayerRange", Bad(R"("layer": 40)"), F + "object \"Root\": field \"layer\": expected a layer number from 0 to 31"},
      {"ActiveType", Bad(R"("active": "yes")"), F + "object \"Root\": field \"active\": expected true or false"},
      {"NameType", Bad("", "", R"({"name": 5})"), F + "object \"GameObject\": field \"name\": expected a string"},
      {"ComponentsNotAList", R"({"name": "Root", "components": {"type": "SceneTest.Mover"}, "children": [)" + std::string(KEEPER) + "]}",
       F + "object \"Root\": field \"components\": expected an array"},
      {"ChildrenNotAList", R"({"name": "Root", "components": [)" + std::string(GOOD_MOVER) + R"(], "children": {"name": "A"}})",
       F + "object \"Root\": field \"children\": expected an array", false},
      {"ChildNotAnObject", Bad("", "", R"("oops")"), F + "object \"Root\": child 0: expected an object"},
      {"MissingTemplate", Bad("", "", R"({"name": "Slot", "template": "Prefabs/Nope"})"),
       F + "template \"Prefabs/Nope\": file not found at {root}/Prefabs/Nope.json"},
      {"MalformedTemplate", Bad("", "", R"({"name": "Slot", "template": "Prefabs/Broken"})"),
       F + "template \"Prefabs/Broken\": malformed JSON at line 1, column 10"},
      {"TemplateNotAnObject", Bad("", "", R"({"name": "Slot", "template": "Prefabs/List"})"),
       F + "template \"Prefabs/List\": expected an object"},
      {"TemplatePathType", Bad("", "", R"({"name": "Slot", "template": 5})"),
       F + "object \"Slot\": field \"template\": expected a resource path"},
      {"TemplateNestsItself", Bad("", "", R"({"template": "Prefabs/Bad"})"), F + "template \"Prefabs/Bad\": nests itself"},
      {"TemplateLoop", Bad("", "", R"({"template": "Prefabs/Loop"})"), "Prefabs/Loop: template \"Prefabs/Loop\": nests itself"},
  };
}

class BadDataTest : public SceneFixture, public ::testing::WithParamInterface<BadCase> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Nine characters and then the end of the text, which is why the error is expected at column
    // 10.
    WriteJson("Prefabs/Broken", "{\"name\": ");
    WriteJson("Prefabs/List", "[1, 2]");
    // The inner reference is the faulty one here, so the log line starts with Prefabs/Loop and not
    // with Prefabs/Bad, the file being instantiated.
    WriteJson("Prefabs/Loop", R"({"children": [{"template": "Prefabs/Loop"}]})");
  }
  std::string Expand(std::string line) const {
    // The 6 is the length of {root}. One replacement is enough because no row holds the mark
    // twice; a row without it passes through unchanged.
    if (auto at = line.find("{root}"); at != std::string::npos) line.replace(at, 6, assetsDir());
    return line;
  }
};

TEST_P(BadDataTest, OneLineAndTheRestLoads) {
  const BadCase& c = GetParam();
  WriteJson("Prefabs/Bad", c.json);
  LogRecorder log;
  GameObject* root = Instantiate("Prefabs/Bad");
  EXPECT_EQ(log.lines, std::vector<std::string>{Expand(c.line)});
  ASSERT_TRUE(root);
  auto movers = root->GetComponents<Mover>();
  if (c.name != "ComponentsNotAList") {
    ASSERT_FALSE(movers.empty());
    // The good Mover comes last. In rows such as NumberExpected the faulty component is a Mover
    // too and can stand ahead of it with the default speed.
    EXPECT_EQ(movers.back()->Speed, 3);
  }
  if (c.hasKeeper) {
    // Taken from the end, because a faulty child such as the one in NameType may still have
    // produced an object before Keeper.
    GameObject* keeper = Child(root, root->transform().childCount() - 1);
    EXPECT_EQ(keeper->name(), "Keeper");
    ASSERT_TRUE(keeper->GetComponent<Mover>());
    EXPECT_EQ(keeper->GetComponent<Mover>()->Speed, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDataTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

class BadFieldValueTest : public SceneFixture {};

// A refusal costs one field and not the component: count is still read as 2 although speed and
// offset were both refused.
TEST_F(BadFieldValueTest, RejectedValueLeavesTheFieldAtItsDefault) {
  WriteJson("Prefabs/Bad", R"({"components": [{"type": "SceneTest.Mover", "speed": "fast", "offset": [1], "count": 2}]})");
  LogRecorder log;
  Mover* m = Instantiate("Prefabs/Bad")->GetComponent<Mover>();
  // In registration order (speed before offset), not the parser's alphabetical key order.
  EXPECT_EQ(log.lines, (std::vector<std::string>{MOVER + "field \"speed\": expected a number",
                                                 MOVER + "field \"offset\": expected an array of 3 numbers"}));
  EXPECT_EQ(m->Speed, 5);  // registered default
  EXPECT_EQ(m->Offset, Vector3{0.f});
  EXPECT_EQ(m->Count, 2);
}

TEST_F(BadFieldValueTest, UnusableTopLevelFileIsNoneAndOneLine) {
  // In the second line the first comma is at column 12 and the stray one at column 13, where
  // parsing stops.
  WriteJson("Prefabs/Broken", "{\n\"name\": \"A\",,\n}");
  WriteJson("Prefabs/List", "[1, 2]");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Prefabs/Nope", "Prefabs/Nope: file not found at " + assetsDir() + "/Prefabs/Nope.json"},
      {"Prefabs/Broken", "Prefabs/Broken: malformed JSON at line 2, column 13"},
      {"Prefabs/List", "Prefabs/List: expected an object"},
  };
  for (auto& [path, line] : cases) {
    LogRecorder log;
    EXPECT_EQ(Instantiate(path), nullptr) << path;
    EXPECT_EQ(log.lines, std::vector<std::string>{line}) << path;
  }
  EXPECT_EQ(world.ActiveScene()->rootCount(), 0u);
}

}  // namespace

// Building recurses per level: a file nested too deep is refused whole, a tree built from
// nested templates or inline JSON is cut at the builder's depth, each with one line.
TEST_F(BadFieldValueTest, NestingPastTheLimitsIsCutWithOneLine) {
  // Wraps an empty object in the given number of parents: 2 gives {"children": [{"children":
  // [{}]}]}, which is 3 objects.
  const auto Children = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
  };
  WriteJson("Prefabs/Deep", Children(20000));
  // Files 0 to 29 each name the next one. File 29 names a file 30 that is not written, which does
  // not matter as the chain is cut long before: templates 0 to 15 are the 16 allowed, and 15
  // reports that 16 is not built.
  for (int i = 0; i < 30; ++i)
    WriteJson("Prefabs/Chain/" + std::to_string(i), R"({"children": [{"template": "Prefabs/Chain/)" +
                                                        std::to_string(i + 1) + R"("}]})");
  struct Case {
    std::string path;
    std::string line;
  };
  const Case cases[] = {
      {"Prefabs/Deep", "Prefabs/Deep: nests deeper than 64 levels"},
      {"Prefabs/Chain/0", "Prefabs/Chain/15: template \"Prefabs/Chain/16\": nested more than 16 templates deep; not built"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogRecorder log;
    Instantiate(c.path);
    EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
  }

  LogRecorder log;
  // Already parsed JSON takes the place of a file, so the builder's own depth limit is what cuts
  // it, not the file's nesting check.
  const auto inline_ = std::make_shared<const nlohmann::json>(nlohmann::json::parse(Children(2000)));
  GameObject* root = Instantiate(inline_, nullptr, "inline");
  ASSERT_TRUE(root);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("children nested more than 64 objects deep"), std::string::npos) << log.lines[0];
  // Counting starts at 1 for the root and follows first children, as no object here has more than
  // one. The root does not count towards the limit, so a limit of 64 leaves 65 objects.
  int depth = 1;
  for (Transform* t = &root->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
  EXPECT_EQ(depth, TemplateBuilder::MAX_OBJECT_DEPTH + 1);
}
