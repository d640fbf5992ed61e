// What the arc ring, the particles and the trail ribbon put on screen, read back from an offscreen
// target in a hidden window's context. Skipped without a display (run under xvfb-run).
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailEffect.h"

namespace renderfxtest {

using namespace engine;

constexpr int SIZE = 160;
const Color BACKGROUND{0, 0, 0, 1};

Window* SharedWindow() {
  static std::unique_ptr<Window> window = [] {
    Log::SetStderrEnabled(false);
    WindowSettings s;
    s.visible = false;
    s.width = SIZE;
    s.height = SIZE;
    auto w = Window::Create(s);
    Log::SetStderrEnabled(true);
    return w;
  }();
  return window.get();
}

class RenderFxGlTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!SharedWindow()) GTEST_SKIP() << "no display or no OpenGL 3.3 context";
    // Straight down on the origin, +x to the right of the picture; no light, so colours stay flat.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_CAMERA_TAG);
    cam->transform().SetPosition({0, 6, 0});
    cam->transform().SetEulerAngles({90, 0, 0});
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = BACKGROUND;
    renderer = std::make_unique<Renderer>();
    target = std::make_unique<RenderTarget>(SIZE, SIZE);
    ASSERT_TRUE(renderer->ok());
    ASSERT_TRUE(target->ok());
  }
  void TearDown() override {
    renderer.reset();
    target.reset();
  }

  Image Draw() {
    target->Bind();
    renderer->Render(SIZE, SIZE);
    Image image = Renderer::ReadPixels(SIZE, SIZE);
    RenderTarget::Unbind();
    return image;
  }
  static int Count(const Image& image, const std::function<bool(Color)>& hit) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += hit(image.GetPixel(x, y));
    return n;
  }
  // Where a world point lands in the picture (top row 0).
  Color At(const Image& image, Vector3 world) const {
    const Vector4 clip = camera->viewProjectionMatrix(1.f) * Vector4(world, 1.f);
    const Vector2 ndc = Vector2(clip) / clip.w;
    const int x = int((ndc.x * 0.5f + 0.5f) * SIZE), y = int((0.5f - ndc.y * 0.5f) * SIZE);
    return image.GetPixel(std::clamp(x, 0, SIZE - 1), std::clamp(y, 0, SIZE - 1));
  }
  static bool Red(Color c) { return c.r > 0.3f && c.g < 0.1f && c.b < 0.1f; }
  static bool Lit(Color c) { return c.r + c.g + c.b > 0.05f; }

  World world;
  Camera* camera = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<RenderTarget> target;
};

TEST_F(RenderFxGlTest, ArcRingDrawsTheShareOfTheTurnItsMaterialNames) {
  GameObject* ring = GameObject::Create("Ring");
  auto* filter = ring->AddComponent<MeshFilter>();
  filter->primitive = "Ring";
  filter->radius = 2;
  filter->innerRadius = 1.2f;
  auto* r = ring->AddComponent<MeshRenderer>();
  r->SetColor({1, 0, 0, 1});
  r->material().shader = Material::Shader::Arc;
  world.Tick(0.02f);

  const int unset = Count(Draw(), Red);
  ASSERT_GT(unset, 1000) << "an arc never set is the whole ring";
  struct Case {
    float degrees, share;
  };
  for (const Case c : {Case{360, 1}, Case{180, 0.5f}, Case{90, 0.25f}, Case{0, 0}, Case{-30, 0}, Case{720, 1}}) {
    r->material().SetFloat(Material::ARC, c.degrees);
    const Image image = Draw();
    EXPECT_NEAR(double(Count(image, Red)), double(unset) * c.share, double(unset) * 0.03) << c.degrees << " degrees";
    if (c.degrees == 180) {
      // The turn runs from +x toward +z: the +z half is drawn, the -z half is not.
      EXPECT_TRUE(Red(At(image, {0, 0, 1.6f})));
      EXPECT_FALSE(Red(At(image, {0, 0, -1.6f})));
    }
  }
  r->material().shader = Material::Shader::Lit;
  r->material().SetFloat(Material::ARC, 90);
  EXPECT_EQ(Count(Draw(), Red), unset) << "the lit shader ignores the arc";
}

TEST_F(RenderFxGlTest, ParticlesShowWhileTheyLiveAndFadeWithAge) {
  GameObject* go = GameObject::Create("Burst");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->burstCount = 1;  // one, so no overlap adds up
  ps->startLifetime = 1;
  ps->startSize = 1.5f;
  ps->startColor = {1, 1, 1, 1};
  ps->endAlpha = 0;
  ps->duration = 5;
  ps->Play();
  world.Tick(0.02f);
  const Image young = Draw();
  const int covered = Count(young, Lit);
  EXPECT_GT(covered, 100);
  auto brightest = [](const Image& image) {
    float best = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) best = std::max(best, image.GetPixel(x, y).r);
    return best;
  };
  for (int i = 0; i < 35; ++i) world.Tick(0.02f);  // past two thirds of the lifetime
  EXPECT_LT(brightest(Draw()), brightest(young) * 0.5f) << "alpha falls over the life";
  for (int i = 0; i < 20; ++i) world.Tick(0.02f);
  EXPECT_EQ(Count(Draw(), Lit), 0) << "dead particles are not drawn";
}

TEST_F(RenderFxGlTest, TrailRibbonIsOpaqueAtTheRunnerAndFadesTowardItsOldEnd) {
  // Seen from the side this time, so the upright ribbon faces the camera.
  camera->transform().SetPosition({0, 0.5f, -6});
  camera->transform().SetEulerAngles({0, 0, 0});
  GameObject* runner = GameObject::Create("Runner");
  runner->transform().SetPosition({-2, 0, 0});
  auto* trail = runner->AddComponent<TrailEffect>();
  trail->Duration = 1;
  trail->MinVertexDistance = 0.05f;
  trail->Width = 1;
  trail->StartColor = {1, 0, 0, 1};
  trail->EndColor = {1, 0, 0, 0};
  for (int i = 0; i < 40; ++i) {  // 4 units in 0.8 s: the old end is 80% through its life
    runner->transform().Translate({0.1f, 0, 0}, Space::World);
    world.Tick(0.02f);
  }
  ASSERT_TRUE(trail->ribbon());
  const Image image = Draw();
  const float fresh = At(image, {1.9f, 0.5f, 0}).r, old = At(image, {-1.6f, 0.5f, 0}).r;
  EXPECT_GT(fresh, 0.3f);
  EXPECT_GT(old, 0.f) << "the old end still shows";
  EXPECT_LT(old, fresh * 0.5f);
  EXPECT_FALSE(Red(At(image, {0, 1.4f, 0}))) << "no higher than its width";
}

}  // namespace renderfxtest
