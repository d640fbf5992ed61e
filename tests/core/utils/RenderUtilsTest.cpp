/*
 * Drives small visual components through world ticks and reads the result from the material, mesh,
 * transform or object they act on. The components act during a tick, so each test sets their
 * fields after adding them and then steps time. Several tests also check what must stay unchanged,
 * such as the mesh other objects draw.
 */
#include <gtest/gtest.h>

#include "core/utils/Billboard.h"
#include "core/utils/EffectController.h"
#include "core/utils/TextureMover.h"
#include "core/utils/UVChanged.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/AudioFiles.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class RenderUtilsTest : public ::testing::Test {
 protected:
  void StepSeconds(float seconds, float frame = 1.f / 60.f) {
    // The small margin keeps accumulated float error from adding a tick: 0.25 s at 60 frames per
    // second is 15 ticks. Frames aren't shortened, so a duration that is no multiple of the frame
    // overshoots a little.
    for (float t = 0; t < seconds - 1e-6f; t += frame) world.Tick(frame);
  }
  GameObject* Cell(const char* name = "Cell") {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    return go;
  }
  World world;
};

// Reaching a limit drops the excess and doesn't carry it over: 0.95 + 0.2 * 0.5 = 1.05 becomes 0.
// Crossing zero is no limit, so 0.25 - 0.5 stays -0.25.
TEST(TextureMoverStepTest, OffsetsRestartAtZeroOnReachingEitherLimit) {
  struct Case {
    Vector2 offset, speed;
    float seconds;
    Vector2 expected;
  } cases[] = {
      {{0.95f, 0}, {0.1f, 0}, 0.5f, {0, 0}},      // reaches 1 exactly: 0, not 1.0
      {{0.95f, 0}, {0.2f, 0}, 0.5f, {0, 0}},      // past 1: 0, not 0.05
      {{-0.95f, 0}, {-0.1f, 0}, 0.5f, {0, 0}},    // reaches -1
      {{0.5f, 0.25f}, {0.2f, -0.5f}, 1.f, {0.7f, -0.25f}},
      {{0.9f, 0.1f}, {0.2f, 0.1f}, 1.f, {0, 0.2f}},  // each coordinate on its own
  };
  for (const Case& c : cases) {
    const Vector2 got = core::TextureMover::Advance(c.offset, c.speed, c.seconds);
    EXPECT_NEAR(got.x, c.expected.x, 1e-6f) << c.offset.x << " + " << c.speed.x << " * " << c.seconds;
    EXPECT_NEAR(got.y, c.expected.y, 1e-6f) << c.offset.y << " + " << c.speed.y << " * " << c.seconds;
  }
}

TEST_F(RenderUtilsTest, TextureMoverScrollsTheSharedMaterialAndWrapsAfterHalfASecond) {
  GameObject* water = Cell("Water");
  auto material = water->GetComponent<MeshRenderer>()->sharedMaterial();
  material->SetTextureOffset(Material::MAIN_TEX, {0.95f, 0});
  GameObject* other = Cell("OtherWater");
  other->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
  water->AddComponent<core::TextureMover>()->OffsetXSpeed = 0.1f;

  StepSeconds(0.25f);  // 30 frames of float steps to 0.975
  EXPECT_NEAR(material->GetTextureOffset(Material::MAIN_TEX).x, 0.975f, 1e-4f);
  // Another 0.1 * 0.25 = 0.025 brings the offset from 0.975 to the limit of 1, where it restarts
  // at 0.
  StepSeconds(0.25f);
  EXPECT_NEAR(material->GetTextureOffset(Material::MAIN_TEX).x, 0, 1e-4f);
  // The material is shared, so every renderer using it scrolls together.
  EXPECT_EQ(other->GetComponent<MeshRenderer>()->sharedMaterial()->GetTextureOffset(Material::MAIN_TEX).x,
            material->GetTextureOffset(Material::MAIN_TEX).x);
}

TEST_F(RenderUtilsTest, UVChangedColoursOnlyItsOwnCopyOfTheMesh) {
  GameObject* a = Cell("A");
  GameObject* b = Cell("B");
  auto* uv = a->AddComponent<core::UVChanged>();
  uv->Index = 3;
  uv->Count = 7;
  EXPECT_FALSE(a->GetComponent<MeshFilter>()->drawMesh()->uniformUv());  // waits for its first frame
  world.Tick(0.02f);
  const Mesh* mesh = a->GetComponent<MeshFilter>()->drawMesh();
  // All vertices get one point, the middle of a palette cell: for zero-based index 3 of 7 that is
  // 3.5 / 7 = 0.5. Taking the middle keeps the sample away from the neighbouring colours.
  for (const Vector2& v : mesh->uvs()) EXPECT_EQ(v, Vector2(3.f / 7 + 0.5f / 7, 0));
  // The shared box every other cell draws is untouched.
  const Mesh* shared = b->GetComponent<MeshFilter>()->drawMesh();
  EXPECT_NE(shared, mesh);
  EXPECT_EQ(shared->uvs()[2], Vector2(1, 1));

  // A direct call takes effect at once, without waiting for another tick.
  uv->SetUv(0.1f, 0.9f);
  EXPECT_EQ(a->GetComponent<MeshFilter>()->drawMesh()->uvs().front(), Vector2(0.1f, 0.9f));
}

TEST_F(RenderUtilsTest, UVChangedUsesTheNamedHolderAndRejectsAnEmptyPalette) {
  GameObject* holder = Cell("Holder");
  GameObject* driver = GameObject::Create("Driver");
  auto* uv = driver->AddComponent<core::UVChanged>();
  // The driver has no mesh of its own, so the target must be assigned. Cell 0 of 2 has its middle
  // at 0.5 / 2 = 0.25.
  uv->MeshFilter = holder->GetComponent<MeshFilter>();
  uv->Index = 0;
  uv->Count = 2;
  world.Tick(0.02f);
  EXPECT_EQ(holder->GetComponent<MeshFilter>()->drawMesh()->uvs().front(), Vector2(0.25f, 0));

  testsupport::LogCapture log;
  GameObject* bad = Cell("Bad");
  // The cell's middle is found by dividing by Count, so zero has to be refused: it is logged and
  // the mesh keeps its coordinates.
  bad->AddComponent<core::UVChanged>()->Count = 0;
  world.Tick(0.02f);
  EXPECT_TRUE(log.Contains("UVChanged: Count must be at least 1 on Bad"));
  EXPECT_FALSE(bad->GetComponent<MeshFilter>()->drawMesh()->uniformUv());
}

TEST_F(RenderUtilsTest, BillboardFacesAlongTheMainCamera) {
  GameObject* cam = GameObject::Create("Cam");
  cam->SetTag(Camera::MAIN_CAMERA_TAG);
  cam->AddComponent<Camera>();
  cam->transform().SetEulerAngles({50, 20, 0});
  GameObject* label = GameObject::Create("Label");
  // The label starts turned and tilted away from the camera, so the test can't pass without the
  // component.
  label->transform().SetEulerAngles({0, 180, 30});
  label->AddComponent<core::Billboard>();
  world.Tick(0.02f);
  const Vector3 f = label->transform().forward(), u = label->transform().up();
  // The label takes the camera's own direction and doesn't turn towards its position. A dot
  // product of 1 means two unit vectors agree; checking up as well covers the roll.
  EXPECT_NEAR(glm::dot(f, cam->transform().forward()), 1, 1e-5f);
  EXPECT_NEAR(glm::dot(u, cam->transform().up()), 1, 1e-5f);
}

TEST_F(RenderUtilsTest, EffectControllerPlaysThenRemovesItsObjectAfterTheDuration) {
  GameObject* fx = GameObject::Create("Explosion");
  auto* particles = fx->AddComponent<ParticleSystem>();
  // The clip lasts 2 s but the object is gone after 1.1 s, so its lifetime follows the particle
  // duration and not the sound.
  particles->duration = 1.f;
  auto* sound = fx->AddComponent<AudioSource>();
  // With play on awake off, only the controller can have started the sound.
  sound->SetPlayOnAwake(false);
  sound->SetClip(testsupport::SineClip("Boom", 2.f));
  fx->AddComponent<core::EffectController>();
  // The reference turns false once the object is destroyed. The raw pointers must not be used
  // after that, so the last check goes through the reference alone.
  Ref<GameObject> ref(fx);
  StepSeconds(0.5f);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_TRUE(sound->isPlaying()) << "the effect's own sound starts with it";
  StepSeconds(0.6f);
  EXPECT_FALSE(ref);
}

TEST_F(RenderUtilsTest, EffectControllerWithoutParticlesGoesAtOnce) {
  testsupport::LogCapture log;
  GameObject* fx = GameObject::Create("Empty");
  fx->AddComponent<core::EffectController>();
  // With no particle system there is no duration to wait for, so a single tick must both log the
  // problem and remove the object.
  Ref<GameObject> ref(fx);
  world.Tick(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(log.Contains("EffectController: no ParticleSystem on Empty"));
}

}  // namespace
