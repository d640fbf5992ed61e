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

// Filters of one size share a mesh while any of them lives; a level's sizes leave with it.
TEST_F(DrawListTest, SizedPrimitivesAreSharedOnlyWhileHeld) {
  auto sphere = [](float radius) {
    GameObject* go = GameObject::Create("Bush");
    auto* filter = go->AddComponent<MeshFilter>();
    filter->primitive = "Sphere";
    filter->radius = radius;
    return filter;
  };
  MeshFilter* a = sphere(0.37f);
  MeshFilter* b = sphere(0.37f);
  const std::weak_ptr<Mesh> shared = a->sharedMesh();
  EXPECT_EQ(b->sharedMesh(), shared.lock());
  EXPECT_NE(sphere(0.41f)->sharedMesh(), shared.lock());
  Object::DestroyImmediate(a->gameObject());
  Object::DestroyImmediate(b->gameObject());
  EXPECT_TRUE(shared.expired());
  const auto again = sphere(0.37f)->sharedMesh();
  ASSERT_TRUE(again);
  EXPECT_NEAR(again->boundsMax().x, 0.37f, 1e-4f);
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

// A camera at the origin looking down +Z with 640 pixels per unit at distance one: a unit sphere
// covers 64 pixels at distance ten.
class DrawListDensityTest : public DrawListTest {
 protected:
  const Mesh* GeometryOf(MeshRenderer* r) {
    list.Collect(MeshRenderer::allEnabled(), &view);
    for (const DrawBatch& b : list.batches())
      for (std::uint32_t i = b.first; i < b.first + b.count; ++i)
        if (glm::make_mat4(list.instances()[i].model)[3] == Vector4(r->transform().position(), 1)) return b.geometry;
    return nullptr;
  }
  DrawList::View view{{0, 0, 0}, {0, 0, 1}, 640};
};

TEST_F(DrawListDensityTest, SmallOnScreenRoundShapesDrawTheirCoarseBuild) {
  struct Case {
    const char* primitive;
    float distance, scale;
    bool coarse;
  };
  const Case cases[] = {
      {"Sphere", 5, 1, false},     // 128 pixels across
      {"Sphere", 30, 1, true},     // ~21 pixels
      {"Sphere", 30, 4, false},    // scaled up: ~85 pixels
      {"Sphere", -30, 1, false},   // behind the camera: left to the clip
      {"Sphere", 0.2f, 1, false},  // around the camera
      {"Capsule", 100, 1, true},
      {"Box", 100, 1, false},      // flat faces: no coarse build
  };
  for (const Case& c : cases) {
    MeshRenderer* r = Spawn(c.primitive);
    r->transform().SetPosition({0.5f, 0, c.distance});
    r->transform().SetLocalScale(Vector3{c.scale});
    const Mesh* full = Mesh::Primitive(c.primitive).get();
    ASSERT_NE(GeometryOf(r), nullptr) << c.primitive << " at " << c.distance;
    EXPECT_EQ(GeometryOf(r), c.coarse ? full->coarse() : full) << c.primitive << " at " << c.distance;
    r->gameObject()->SetActive(false);
  }
}

TEST_F(DrawListDensityTest, DensityFollowsMovesEditsAndTheViewsAbsence) {
  MeshRenderer* r = Spawn("Sphere");
  const Mesh* sphere = Mesh::Primitive("sphere").get();
  ASSERT_NE(sphere->coarse(), nullptr);
  EXPECT_LT(sphere->coarse()->triangles().size() * 3, sphere->triangles().size());
  for (int axis = 0; axis < 3; ++axis) {  // the same shape: same bounds
    EXPECT_NEAR(sphere->coarse()->boundsMin()[axis], sphere->boundsMin()[axis], 1e-5f);
    EXPECT_NEAR(sphere->coarse()->boundsMax()[axis], sphere->boundsMax()[axis], 1e-5f);
  }
  r->transform().SetPosition({0, 0, 50});
  EXPECT_EQ(GeometryOf(r), sphere->coarse());
  r->transform().SetPosition({0, 0, 3});  // walks up to the camera
  EXPECT_EQ(GeometryOf(r), sphere);
  r->transform().SetPosition({0, 0, 50});
  list.Collect(MeshRenderer::allEnabled());  // no view: full density
  EXPECT_EQ(list.batches()[0].geometry, sphere);
  // A palette-coloured copy still batches with the shared coarse build and keeps its uv.
  MeshRenderer* coloured = Spawn("Sphere");
  coloured->transform().SetPosition({1, 0, 50});
  coloured->GetComponent<MeshFilter>()->mesh()->SetAllUvs({0.25f, 0});
  EXPECT_EQ(GeometryOf(coloured), sphere->coarse());
  EXPECT_EQ(list.batches().size(), 1u);
  // A copy with its own geometry has no coarse build: it draws as edited.
  std::shared_ptr<Mesh> own = coloured->GetComponent<MeshFilter>()->mesh();
  own->SetVertices(own->vertices());
  EXPECT_EQ(own->coarse(), nullptr);
  EXPECT_EQ(GeometryOf(coloured), own.get());
}
