#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailEffect.h"

namespace trailtest {

using namespace engine;

class TrailEffectTest : public testing::Test {
 protected:
  static constexpr float DT = 0.02f;

  TrailEffectTest() {
    world.SetDrawEnabled(false);
    runner = GameObject::Create("Runner");
    trail = GameObject::Create("Trail", &runner->transform())->AddComponent<TrailEffect>();
    trail->Target = runner;
    trail->Duration = 0.5f;
    trail->MinVertexDistance = 0.1f;
  }
  // Moves the runner `step` along x every frame.
  void Run(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      runner->transform().Translate({step, 0, 0}, Space::World);
      world.Tick(DT);
    }
  }

  World world;
  GameObject* runner;
  TrailEffect* trail;
};

TEST_F(TrailEffectTest, KeepsPointsSpacedByTheMinimumDistanceForItsDuration) {
  Run(10, 0.05f);  // half the spacing per frame: every other frame lays a point
  EXPECT_EQ(trail->points().size(), 5u);
  Run(50, 0.2f);
  // Only the last 0.5 s are kept: 25 frames, one point each.
  EXPECT_NEAR(double(trail->points().size()), 26.0, 1.0);
  EXPECT_NEAR(trail->points().back().position.x, runner->transform().position().x, 1e-5f);
  Run(40, 0.f);  // standing: the trail runs out to the last point
  EXPECT_EQ(trail->points().size(), 1u);
}

TEST_F(TrailEffectTest, RibbonShowsOnlyWhileDrawingAndGoesWithTheEffect) {
  Run(5, 0.2f);
  EXPECT_EQ(trail->ribbon(), nullptr) << "headless: points only";
  world.SetDrawEnabled(true);
  Run(5, 0.2f);
  ASSERT_NE(trail->ribbon(), nullptr);
  EXPECT_EQ(trail->ribbon()->transform().parent(), nullptr) << "laid in the world, not carried";
  const Mesh* mesh = trail->ribbon()->GetComponent<MeshFilter>()->drawMesh();
  const size_t n = trail->points().size();
  EXPECT_EQ(mesh->vertices().size(), 4 * n);
  EXPECT_EQ(mesh->triangles().size(), 12 * (n - 1)) << "two faces per segment";
  EXPECT_NEAR(mesh->vertices()[1].y - mesh->vertices()[0].y, trail->Width, 1e-5f);
  EXPECT_NEAR(glm::length(mesh->normals()[0]), 1.f, 1e-5f);

  Ref<GameObject> ribbon = trail->ribbon();
  trail->SetEnabled(false);
  world.Tick(DT);
  EXPECT_FALSE(ribbon);
  EXPECT_TRUE(trail->points().empty());
}

TEST_F(TrailEffectTest, ColourRampSpansFromTheRampEndToTheRampStart) {
  trail->UseColorRamp = true;
  GameObject* top = GameObject::Create("TrailStart", &runner->transform());
  top->transform().SetLocalPosition({0, 0.9f, 0});
  GameObject* bottom = GameObject::Create("TrailEnd", &runner->transform());
  bottom->transform().SetLocalPosition({0, 0.1f, 0});
  trail->RampStart = top;
  trail->RampEnd = bottom;
  world.SetDrawEnabled(true);
  Run(5, 0.2f);
  const Mesh* mesh = trail->ribbon()->GetComponent<MeshFilter>()->drawMesh();
  EXPECT_NEAR(mesh->vertices()[0].y, 0.1f, 1e-5f);
  EXPECT_NEAR(mesh->vertices()[1].y, 0.9f, 1e-5f);
}

}  // namespace trailtest

namespace trailtest {

// The ribbon fades by age, not by point count: u is the share of its life a point has left,
// and the texture along u runs from EndColor to StartColor, blended.
TEST_F(TrailEffectTest, RibbonFadesWithAgeFromStartColorToEndColor) {
  trail->StartColor = {1, 0, 0, 1};
  trail->EndColor = {0, 0, 1, 0};
  world.SetDrawEnabled(true);
  Run(20, 0.2f);  // 0.4 s of a 0.5 s life
  const Mesh* mesh = trail->ribbon()->GetComponent<MeshFilter>()->drawMesh();
  const size_t n = trail->points().size();
  const double now = trail->points().back().time;
  for (size_t i = 0; i < n; ++i) {
    const float left = 1.f - float(now - trail->points()[i].time) / trail->Duration;
    EXPECT_NEAR(mesh->uvs()[2 * i].x, left, 1e-4f);
    EXPECT_NEAR(mesh->uvs()[2 * n + 2 * i + 1].x, left, 1e-4f) << "both faces";
  }
  EXPECT_NEAR(mesh->uvs()[0].x, 0.24f, 1e-3f) << "the oldest point, laid on the first frame, is 0.38 s old";
  const Material& m = *trail->ribbon()->GetComponent<MeshRenderer>()->sharedMaterial();
  EXPECT_TRUE(m.transparent());
  ASSERT_TRUE(m.mainTexture);
  const Image& ramp = m.mainTexture->image();
  EXPECT_EQ(ramp.GetPixel(0, 0), Color(0, 0, 1, 0));
  EXPECT_EQ(ramp.GetPixel(ramp.width() - 1, 0), Color(1, 0, 0, 1));
}

}  // namespace trailtest
