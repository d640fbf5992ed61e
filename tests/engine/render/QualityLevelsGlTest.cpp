// What each graphics quality level changes in the picture, read back from an offscreen target in
// a hidden window's context. Skipped without a display (run under xvfb-run).
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace qualitylevelstest {

using namespace engine;

constexpr int SIZE = 160;
constexpr int LOW = 0, HIGH = 2;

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

struct Rgb {
  int r, g, b;
};

// A camera looking level at a cube in the lower half of the picture, the gradient sky above it
// a green world label with a black outline above the cube and a magenta particle to its left.
class QualityLevelsGlTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!SharedWindow()) GTEST_SKIP() << "no display or no OpenGL 3.3 context";
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_CAMERA_TAG);
    cam->transform().SetPosition({0, 1, -6});
    cam->AddComponent<Camera>();
    settings = GameObject::Create("RenderSettings")->AddComponent<RenderSettings>();
    GameObject* cube = GameObject::Create("Cube");
    cube->transform().SetPosition({0, 0, 0});
    cube->AddComponent<MeshFilter>();
    cube->AddComponent<MeshRenderer>()->SetColor({1, 0.8f, 0.1f});
    GameObject* text = GameObject::Create("Name");
    text->transform().SetPosition({0, 1.3f, 0});
    label = text->AddComponent<Label>();
    label->space = Label::Space::World;
    label->worldScale = 0.02f;
    label->style.fontSize = 40;
    label->style.color = {0, 1, 0, 1};
    label->outlineColor = {0, 0, 0, 1};
    label->outlineWidth = 4;
    label->set_text("HH");
    GameObject* burst = GameObject::Create("Burst");
    burst->transform().SetPosition({-2, 1, 0});
    particles = burst->AddComponent<ParticleSystem>();
    particles->burstCount = 1;
    particles->startLifetime = 100;
    particles->startSize = 1.2f;
    particles->startColor = {1, 0, 1, 1};
    particles->duration = 100;
    particles->Play();
    world.Tick(1.f / 60.f);
    renderer = std::make_unique<Renderer>();
    target = std::make_unique<RenderTarget>(SIZE, SIZE);
    ASSERT_TRUE(renderer->ok());
    ASSERT_TRUE(target->ok());
  }
  void TearDown() override {
    QualitySettings::SetQualityLevel(QualitySettings::DEFAULT_LEVEL);
    renderer.reset();
    target.reset();
  }

  Image Draw(int level) {
    QualitySettings::SetQualityLevel(level);
    target->Bind();
    renderer->Render(SIZE, SIZE);
    Image image = Renderer::ReadPixels(SIZE, SIZE);
    RenderTarget::Unbind();
    return image;
  }
  static Rgb At(const Image& image, int x, int y) {  // y from the top
    const auto& px = image.pixels();
    const size_t i = (size_t(y) * SIZE + size_t(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
  }
  static int Magenta(const Image& image) {
    int n = 0;
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        const Rgb p = At(image, x, y);
        n += p.r > 200 && p.g < 80 && p.b > 200;
      }
    return n;
  }
  // The outline draws dark around the green glyphs; nothing else in the picture is that dark.
  static int OutlinePixels(const Image& image) {
    int n = 0;
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        const Rgb p = At(image, x, y);
        n += p.r < 60 && p.g < 60 && p.b < 60;
      }
    return n;
  }

  World world;
  RenderSettings* settings = nullptr;
  Label* label = nullptr;
  ParticleSystem* particles = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<RenderTarget> target;
};

TEST_F(QualityLevelsGlTest, LowDropsTheGradientSkyAndParticlesButKeepsTheSceneAndTextSkins) {
  const Image high = Draw(HIGH);
  const Image low = Draw(LOW);
  // High: the sky darkens towards the top; Low: one flat horizon colour.
  const Rgb highTop = At(high, 5, 2), highMid = At(high, 5, 60);
  EXPECT_GT(highMid.r - highTop.r, 20) << "no gradient on High";
  const Rgb lowTop = At(low, 5, 2), lowMid = At(low, 5, 60);
  EXPECT_EQ(lowTop.r, lowMid.r);
  EXPECT_NEAR(lowTop.r, int(settings->skyHorizon.r * 255), 2);
  EXPECT_NEAR(lowTop.b, int(settings->skyHorizon.b * 255), 2);
  // An outline is part of a text skin the player may own: it stays.
  EXPECT_GT(OutlinePixels(high), 20);
  EXPECT_GT(OutlinePixels(low), 20);
  EXPECT_GT(Magenta(high), 30) << "the particle is drawn on High";
  EXPECT_EQ(Magenta(low), 0) << "no particles on Low";
  // The scaled scene lands in the caller's target: the cube is there at the same place.
  for (const Image* image : {&high, &low}) {
    const Rgb cube = At(*image, SIZE / 2, SIZE / 2 + 20);
    EXPECT_GT(cube.r, 150);
    EXPECT_LT(cube.b, 100);
  }
}

TEST_F(QualityLevelsGlTest, AScaledSceneIsStretchedAndEveryLevelCanComeBack) {
  label->set_text("");
  particles->Clear();
  settings->SetEnabled(false);  // the camera's flat background instead of the sky
  const Image high = Draw(HIGH);
  const Image low = Draw(LOW);
  // Along a row through the cube the background is one colour. Full size: it and the cube
  // meet sharply; half the resolution stretched with filtering adds blended colours at each edge.
  auto colours = [](const Image& image) {
    std::set<int> seen;
    for (int x = 0; x < SIZE; ++x) {
      const Rgb p = At(image, x, SIZE / 2 + 20);
      seen.insert(p.r << 16 | p.g << 8 | p.b);
    }
    return seen.size();
  };
  EXPECT_EQ(colours(high), 2u);
  EXPECT_GT(colours(low), 2u);
  const Image again = Draw(HIGH);
  EXPECT_EQ(again.pixels(), high.pixels()) << "back on High the picture is the full-size one";
}

// A window or HUD panel over a character's name hides the name at every level: world labels go
// with the scene, under every canvas.
TEST_F(QualityLevelsGlTest, APanelOverAWorldLabelHidesIt) {
  particles->Clear();
  ASSERT_GT(OutlinePixels(Draw(HIGH)), 20) << "the label shows without the panel";
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<ui::RectTransform>();
  canvas->AddComponent<ui::Canvas>()->sortingOrder = 100;
  GameObject* panel = GameObject::Create("Panel", &canvas->transform());
  panel->AddComponent<ui::RectTransform>()->Stretch();
  panel->AddComponent<ui::Image>()->color = {0.2f, 0.4f, 0.9f, 1};
  world.Tick(1.f / 60.f);
  for (int level : {HIGH, LOW}) {
    SCOPED_TRACE(level);
    const Image image = Draw(level);
    EXPECT_EQ(OutlinePixels(image), 0);
    int other = 0;
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        const Rgb p = At(image, x, y);
        other += std::abs(p.r - 51) > 3 || std::abs(p.g - 102) > 3 || std::abs(p.b - 230) > 3;
      }
    EXPECT_EQ(other, 0) << "pixels not of the panel";
  }
}

}  // namespace qualitylevelstest
