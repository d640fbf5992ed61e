/*
 * Checks the render components by building small scenes and reading back the values and results
 * they expose. Objects come either from JSON text through Instantiate or from AddComponent, and
 * each test has its own World, which must exist before the objects are made. Log capture shows
 * which input was refused, and time-based checks step the world with Tick in fixed amounts, so the
 * results do not depend on the real clock.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/platform/TempDir.h"
#include "support/LogCapture.h"

using namespace engine;
using nlohmann::json;

namespace {

// GoogleTest makes a new fixture for each test, so each gets a fresh world. SetUp also runs once
// per test, so RegisterRenderComponents has to bear being called repeatedly in one process.
class RenderComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterRenderComponents(); }
  GameObject* Build(const char* text) { return Instantiate(json::parse(text)); }
  World world;
};

// Works in two steps: an empty log shows that no key or value in the text was refused, then
// reading back a sample from each component shows that the values arrived.
TEST_F(RenderComponentsTest, SceneDataSetsEveryField) {
  testsupport::LogCapture log;
  GameObject* go = Build(R"({
    "name": "Everything", "tag": "MainCamera",
    "components": [
      {"type": "Camera", "fieldOfView": 45, "nearClipPlane": 0.5, "farClipPlane": 80, "backgroundColor": "#336699"},
      {"type": "Light", "color": [1, 0.5, 0.25], "intensity": 0.7},
      {"type": "RenderSettings", "ambientLight": [0.1, 0.2, 0.3], "skyTop": [0, 0, 1], "skyHorizon": [1, 1, 1],
       "skyBottom": [0.5, 0.5, 0.5]},
      {"type": "MeshFilter", "primitive": "Capsule", "radius": 0.3, "height": 1.6},
      {"type": "MeshRenderer", "color": [0.9, 0.1, 0.1, 1], "textureOffset": [0.25, 0], "enabled": false},
      {"type": "Label", "text": "Hot Fuse", "space": "World", "alignment": "TopLeft", "fontSize": 50,
       "color": "#FFCC00", "worldScale": 0.02, "shadowColor": [0, 0, 0, 0.5], "sortingOrder": 3,
       "outlineColor": [0, 0, 0, 1], "outlineWidth": 4},
      {"type": "ParticleSystem", "duration": 1.5, "loop": true}
    ]})");
  ASSERT_NE(go, nullptr);
  // The streamed message is evaluated only when the check fails, that is when there is at least
  // one line, so front() is not reached on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();

  auto* cam = go->GetComponent<Camera>();
  EXPECT_EQ(cam->fieldOfView, 45);
  EXPECT_EQ(cam->farClipPlane, 80);
  // The last pair of #336699 is 0x99 = 153, and 153 / 255 = 0.6.
  EXPECT_NEAR(cam->backgroundColor.b, 0.6f, 1e-3f);
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_EQ(go->GetComponent<Light>()->intensity, 0.7f);
  EXPECT_EQ(RenderSettings::current()->skyBottom, Color(0.5f, 0.5f, 0.5f));

  auto* filter = go->GetComponent<MeshFilter>();
  // Stops the test here on null, because the next two lines dereference the mesh.
  ASSERT_NE(filter->drawMesh(), nullptr);
  // The height of a capsule includes its round ends and is centred on the origin: 1.6 / 2 = 0.8
  // upwards, while the sideways reach is the radius, 0.3.
  EXPECT_NEAR(filter->drawMesh()->boundsMax().y, 0.8f, 1e-4f);
  EXPECT_NEAR(filter->drawMesh()->boundsMax().x, 0.3f, 1e-4f);

  auto* renderer = go->GetComponent<MeshRenderer>();
  EXPECT_FALSE(renderer->enabled());
  // The one renderer made here is switched off in the data, so it must not appear in the shared
  // list of enabled renderers.
  EXPECT_TRUE(MeshRenderer::allEnabled().empty());
  EXPECT_EQ(renderer->color(), Color(0.9f, 0.1f, 0.1f, 1));
  EXPECT_EQ(renderer->sharedMaterial()->GetTextureOffset(Material::MAIN_TEX), Vector2(0.25f, 0));

  auto* label = go->GetComponent<Label>();
  EXPECT_EQ(label->text(), "Hot Fuse");
  EXPECT_EQ(label->space, Label::Space::World);
  EXPECT_EQ(label->style.alignment, TextAlignment::TopLeft);
  EXPECT_EQ(label->style.fontSize, 50);
  EXPECT_EQ(label->sortingOrder, 3);
  EXPECT_EQ(label->outlineWidth, 4);
  EXPECT_TRUE(go->GetComponent<ParticleSystem>()->loop);
}

// A refused value does not stop the build: the object and both components still exist, with the
// refused fields as they were before loading. The checks look for fragments of the log, so the
// rest of the wording may change.
TEST_F(RenderComponentsTest, BadValuesAreReportedAndLeaveDefaults) {
  testsupport::LogCapture log;
  GameObject* go = Build(R"({"name": "Bad", "components": [
      {"type": "Label", "space": "Sky", "alignment": 12},
      {"type": "MeshFilter", "primitive": "Teapot"}]})");
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(log.Contains("\"space\""));
  EXPECT_TRUE(log.Contains("\"alignment\""));
  EXPECT_TRUE(log.Contains("unknown primitive \"Teapot\""));
  EXPECT_EQ(go->GetComponent<Label>()->space, Label::Space::Screen);
  // Without a known primitive there is no mesh at all, so users of drawMesh() have to expect null.
  EXPECT_EQ(go->GetComponent<MeshFilter>()->drawMesh(), nullptr);
}

// Meshes are shared by shape: equal sizes give the same pointer, and the case of the primitive
// name ("Box", "box") makes no difference.
TEST_F(RenderComponentsTest, SameShapesShareOneMeshAndOwnCopiesLeaveItAlone) {
  GameObject* a = Build(R"({"components": [{"type": "MeshFilter", "primitive": "Box", "size": [2, 1, 2]}]})");
  GameObject* b = Build(R"({"components": [{"type": "MeshFilter", "primitive": "box", "size": [2, 1, 2]}]})");
  auto* fa = a->GetComponent<MeshFilter>();
  auto* fb = b->GetComponent<MeshFilter>();
  EXPECT_EQ(fa->drawMesh(), fb->drawMesh());
  // Asking for mesh() gives this filter a copy of its own, which drawMesh() returns from then on.
  // Writing UVs through it must not reach the shared mesh that the other filter still draws.
  auto own = fa->mesh();
  own->SetAllUvs({0.9f, 0});
  EXPECT_NE(fa->drawMesh(), fb->drawMesh());
  EXPECT_FALSE(fb->drawMesh()->uniformUv().has_value());
  EXPECT_EQ(fa->mesh(), own);  // made once
}

TEST(RenderSettingsTest, SkyBlendsFromHorizonTowardsTopAndBottom) {
  World world;
  auto* s = GameObject::Create("Sky")->AddComponent<RenderSettings>();
  s->skyTop = {0, 0, 1};
  s->skyHorizon = {1, 1, 1};
  s->skyBottom = {0, 0, 0};
  EXPECT_EQ(s->SkyColor({1, 0, 0}), s->skyHorizon);
  // The direction has length 5, yet the result is exactly the top colour, so a long vector must
  // not push the blend past its end.
  EXPECT_EQ(s->SkyColor({0, 5, 0}), s->skyTop);
  EXPECT_EQ(s->SkyColor({0, -1, 0}), s->skyBottom);
  // Slightly below the horizon, red lies strictly between the horizon's 1 and the bottom's 0. Only
  // these bounds are checked, which leaves the shape of the blend open.
  const Color low = s->SkyColor({1, -0.2f, 0});
  EXPECT_GT(low.r, 0);
  EXPECT_LT(low.r, 1);
}

TEST(RenderSettingsTest, SkyMaterialsSetTheThreeColoursOrLeaveThemAlone) {
  testutil::TempDir assets;
  std::filesystem::create_directories(assets.File("Materials/Skies"));
  testutil::WriteFile(assets.File("Materials/Skies/Dusk.json"),
                      R"({"shader": "GradientSky", "TopColor": "#1F2A5A", "HorizonColor": "#B46EA8", "BottomColor": "#553366"})");
  // This file has all three colours, so the shader name is the one thing that can make it fail.
  testutil::WriteFile(assets.File("Materials/Skies/Odd.json"),
                      R"({"shader": "Water", "TopColor": "#000000", "HorizonColor": "#000000", "BottomColor": "#000000"})");
  testutil::WriteFile(assets.File("Materials/Skies/Half.json"), R"({"shader": "GradientSky", "TopColor": "#000000"})");
  // The cache is cleared along with the change of root, so that nothing loaded under an earlier
  // root can answer for these paths.
  Resources::SetRoot(assets.path());
  Resources::ClearCache();
  // Resets the root and cache even when an ASSERT leaves the test early. It is declared after the
  // temporary directory and so destroyed before it, which means the root stops pointing there
  // while the directory still exists.
  struct RootGuard {
    ~RootGuard() {
      Resources::SetRoot("");
      Resources::ClearCache();
    }
  } guard;
  World world;
  auto* s = GameObject::Create("Sky")->AddComponent<RenderSettings>();
  const Color before = s->skyTop;
  testsupport::LogCapture log;
  EXPECT_FALSE(s->SetSkybox("Materials/Skies/Odd"));
  EXPECT_FALSE(s->SetSkybox("Materials/Skies/Half"));  // half a sky is no sky: nothing changes
  EXPECT_FALSE(s->SetSkybox("Materials/Skies/None"));
  // One line for each of the three refused calls.
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(s->skyTop, before);
  ASSERT_TRUE(s->SetSkybox("Materials/Skies/Dusk"));
  // Each check reads a different channel, so swapped colours or channels would show: 0x1F is 31 /
  // 255, 0x6E is 110 / 255 and 0x66 is 102 / 255.
  EXPECT_NEAR(s->skyTop.r, 0x1F / 255.f, 1e-6f);
  EXPECT_NEAR(s->skyHorizon.g, 0x6E / 255.f, 1e-6f);
  EXPECT_NEAR(s->skyBottom.b, 0x66 / 255.f, 1e-6f);
}

TEST(ParticleSystemTest, PlaysForItsDurationThenStopsUnlessLooping) {
  World world;
  auto* once = GameObject::Create("Once")->AddComponent<ParticleSystem>();
  auto* looping = GameObject::Create("Loop")->AddComponent<ParticleSystem>();
  once->duration = looping->duration = 0.5f;
  looping->loop = true;
  once->Play();
  looping->Play();
  for (int i = 0; i < 20; ++i) world.Tick(0.02f);  // 0.4 s
  EXPECT_TRUE(once->isPlaying());
  for (int i = 0; i < 10; ++i) world.Tick(0.02f);  // 0.6 s
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looping->isPlaying());
  // After 30 ticks 0.6 s have passed. The looping system wraps at its 0.5 s duration, leaving 0.1
  // s; the tolerance covers the rounding of the summed steps.
  EXPECT_NEAR(looping->time(), 0.1f, 1e-3f);
}

}  // namespace

namespace {

// Nothing calls Play() here: playOnAwake starts the system during Instantiate. The child object
// stands for the visible part of the effect, and the system switches it on and off through its
// active flag.
TEST(ParticleSystemTest, ShowsItsPartsForOneCycleAndPlaysAgainWhenReEnabled) {
  World world;
  GameObject* go = Instantiate(json::parse(R"({"name": "Blast",
      "components": [{"type": "ParticleSystem", "duration": 1, "playOnAwake": true}],
      "children": [{"name": "Fire"}]})"));
  GameObject* fire = go->transform().GetChild(0)->gameObject();
  auto* particles = go->GetComponent<ParticleSystem>();
  EXPECT_TRUE(particles->isPlaying());
  for (int i = 0; i < 30; ++i) world.Tick(1.f / 60.f);
  EXPECT_TRUE(fire->activeSelf());
  // 30 + 40 ticks of 1/60 s make about 1.17 s, past the 1 s cycle; the check before this loop was
  // at 0.5 s.
  for (int i = 0; i < 40; ++i) world.Tick(1.f / 60.f);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_FALSE(fire->activeSelf());  // the cycle is over: nothing left to see

  // No Tick runs between these calls and the checks, so the restart, including the child's active
  // flag, has to happen within SetActive itself.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_TRUE(fire->activeSelf());
}

}  // namespace
