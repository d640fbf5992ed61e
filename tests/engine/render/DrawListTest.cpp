/*
 * Checks how enabled mesh renderers become instanced draws. Spawn puts objects into the fixture's
 * World, Collect passes the enabled renderers to one DrawList, and the tests read back its batches
 * and the instance ranges they point to. They cover what splits a batch (mesh, texture,
 * transparency, arc drawing) and what an instance carries (colour, matrices, uv). Collect returns
 * a reference to the fixture's own list, so collecting again changes what earlier references show.
 */
#include <gtest/gtest.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

class DrawListTest : public ::testing::Test {
 protected:
  MeshRenderer* Spawn(const char* primitive = "Box", Color color = {1, 1, 1, 1}, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("Thing", parent);
    go->AddComponent<MeshFilter>()->primitive = primitive;
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetColor(color);
    return r;
  }
  const DrawList& Collect() {
    list.Collect(MeshRenderer::allEnabled());
    return list;
  }
  static Matrix4 ModelOf(const InstanceData& d) { return glm::make_mat4(d.model); }

  World world;
  DrawList list;
};

TEST_F(DrawListTest, FiveHundredCubesInManyColoursAreOneBatch) {
  // Only the red channel differs, from 0 to 0.998, so colour has to travel per instance and must
  // not split the batch. The last check also needs instances to keep their spawn order within a
  // batch.
  for (int i = 0; i < 500; ++i) Spawn("Box", {i / 500.f, 0.5f, 0.2f});
  const DrawList& l = Collect();
  ASSERT_EQ(l.batches().size(), 1u);
  EXPECT_EQ(l.batches()[0].count, 500u);
  EXPECT_EQ(l.instances().size(), 500u);
  EXPECT_EQ(l.triangleCount(), 500u * 12);
  EXPECT_FLOAT_EQ(l.instances()[499].color[0], 499 / 500.f);
}

TEST_F(DrawListTest, BatchesSplitByMeshTextureAndTransparencyWithOpaqueFirst) {
  Spawn("Box");
  Spawn("Box", {1, 1, 1, 0.5f});  // see-through: after every opaque batch
  Spawn("Sphere");
  MeshRenderer* textured = Spawn("Box");
  textured->material().mainTexture = Texture::Palette({{1, 0, 0, 1}, {0, 1, 0, 1}});
  Spawn("Box");

  // Three opaque groups (two plain boxes, the sphere, the textured box) and one see-through box
  // make four batches. The plain boxes are spawned first and last, so grouping can't depend on
  // neighbours in the input.
  const DrawList& l = Collect();
  ASSERT_EQ(l.batches().size(), 4u);
  EXPECT_EQ(l.batches()[0].count, 2u);  // the two plain boxes
  EXPECT_FALSE(l.batches()[2].transparent);
  EXPECT_TRUE(l.batches()[3].transparent);
  // Ranges tile the instance list without gaps.
  std::uint32_t next = 0;
  // Each batch must start where the counts before it end: 2, 1, 1 and 1 give starts 0, 2, 3 and 4,
  // and a total of 5.
  for (const DrawBatch& b : l.batches()) {
    EXPECT_EQ(b.first, next);
    next += b.count;
  }
  EXPECT_EQ(next, l.instances().size());
}

TEST_F(DrawListTest, PaletteColouredCopiesBatchWithTheirSourceAndCarryTheirUv) {
  MeshRenderer* plain = Spawn("Box");
  MeshRenderer* coloured = Spawn("Box");
  // The new uv must stay with this filter: the last check expects the plain box to go on drawing
  // the shared primitive. In the instance, uv[2] is 1 when a uniform uv applies, and uv[0] then
  // holds its u.
  coloured->GetComponent<MeshFilter>()->mesh()->SetAllUvs({0.5f, 0});
  const DrawList& l = Collect();
  ASSERT_EQ(l.batches().size(), 1u);
  const InstanceData& a = l.instances()[0];
  const InstanceData& b = l.instances()[1];
  EXPECT_EQ(a.uv[2], 0.f);
  EXPECT_EQ(b.uv[2], 1.f);
  EXPECT_EQ(b.uv[0], 0.5f);
  EXPECT_EQ(plain->GetComponent<MeshFilter>()->drawMesh(), Mesh::Primitive("box").get());
}

TEST_F(DrawListTest, SkipsWhatCannotOrShouldNotDraw) {
  // Four separate reasons to be left out: disabled component, inactive object, no such mesh, no
  // MeshFilter.
  Spawn("Box")->SetEnabled(false);
  Spawn("Box")->gameObject()->SetActive(false);
  Spawn("Teapot");  // unknown primitive: logged, nothing to draw
  GameObject::Create("NoFilter")->AddComponent<MeshRenderer>();
  EXPECT_TRUE(Collect().batches().empty());
}

TEST_F(DrawListTest, InstancesCarryWorldMatricesAndNormalsThatStayPerpendicular) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  MeshRenderer* child = Spawn("Box", {1, 1, 1, 1}, &parent->transform());
  child->transform().SetLocalPosition({0, 0, 2});
  child->transform().SetLocalScale({4, 1, 1});
  const InstanceData& d = Collect().instances().at(0);
  const Matrix4 model = ModelOf(d);
  const Vector3 origin = Vector3(model * Vector4(0, 0, 0, 1));
  EXPECT_NEAR(origin.x, 12, 1e-4f);  // local +Z turned to world +X by the parent's yaw
  EXPECT_NEAR(origin.z, 0, 1e-4f);

  // A slanted surface under non-uniform scale: the transformed normal must stay perpendicular
  // to the transformed surface (the plain model matrix would tilt it).
  const glm::mat3 normalMatrix = glm::make_mat3(d.normal);
  // Before the parent's yaw, which keeps angles, the scale turns the tangent into (4, -1, 0). A
  // normal along (0.25, 1, 0) gives a dot product of 0; the model matrix would give (4, 1, 0) and
  // 15.
  const Vector3 tangent = glm::mat3(model) * Vector3{1, -1, 0};
  const Vector3 normal = normalMatrix * Vector3{1, 1, 0};
  EXPECT_NEAR(glm::dot(glm::normalize(tangent), glm::normalize(normal)), 0, 1e-5f);
}

}  // namespace

namespace {

// The arc shader reads the share of the turn per instance, so rings with different fuses still
// batch, but never with the same mesh drawn whole.
TEST_F(DrawListTest, ArcRenderersBatchApartAndCarryTheirShareOfTheTurn) {
  Spawn("Ring");  // lit, whole
  MeshRenderer* half = Spawn("Ring");
  MeshRenderer* unset = Spawn("Ring");
  MeshRenderer* over = Spawn("Ring");
  for (MeshRenderer* r : {half, unset, over}) r->material().shader = Material::Shader::Arc;
  // The material holds degrees and the instance a share of the turn: 180 becomes 0.5, while 400 is
  // held at 1.
  half->material().SetFloat(Material::ARC, 180);
  over->material().SetFloat(Material::ARC, 400);
  const DrawList& l = Collect();
  ASSERT_EQ(l.batches().size(), 2u);
  // Both batches are opaque and their order is not part of the contract, so the arc one is looked
  // up by its flag.
  const DrawBatch& arcs = l.batches()[0].arc ? l.batches()[0] : l.batches()[1];
  ASSERT_TRUE(arcs.arc);
  ASSERT_EQ(arcs.count, 3u);
  std::vector<float> shares;
  for (std::uint32_t i = arcs.first; i < arcs.first + arcs.count; ++i) shares.push_back(l.instances()[i].uv[3]);
  EXPECT_EQ(shares, (std::vector<float>{0.5f, 1.f, 1.f})) << "unset and over a turn draw the whole ring";
}

// Spawn's default colour has alpha 1, so the blend flag alone has to move the batch.
TEST_F(DrawListTest, BlendedMaterialsGoToTheTransparentQueueAtFullAlpha) {
  MeshRenderer* r = Spawn();
  r->material().blend = true;
  ASSERT_EQ(Collect().batches().size(), 1u);
  EXPECT_TRUE(list.batches()[0].transparent);
}

}  // namespace
