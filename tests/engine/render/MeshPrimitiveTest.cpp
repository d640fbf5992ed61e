#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

struct Shape {
  const char* name;
  size_t vertices, triangles;  // 0: not fixed by the shape
  Vector3 min, max;
};

// Documented sizes: box 1 cube, sphere diameter 1, capsule and cylinder 2 tall with radius 0.5,
// cone 1 tall with base radius 0.5, all centred on the origin.
const Shape SHAPES[] = {
    {"box", 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"sphere", 0, 0, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"capsule", 0, 0, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {"cylinder", 0, 0, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {"cone", 0, 0, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps, const char* what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST(MeshPrimitiveTest, ClosedShapesHaveTheirSizeUnitNormalsAndOutwardFaces) {
  for (const Shape& s : SHAPES) {
    SCOPED_TRACE(s.name);
    auto mesh = Mesh::CreatePrimitive(s.name);
    ASSERT_NE(mesh, nullptr);
    if (s.vertices) {
      EXPECT_EQ(mesh->vertices().size(), s.vertices);
    }
    if (s.triangles) {
      EXPECT_EQ(mesh->triangles().size(), s.triangles * 3);
    }
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uvs().size(), mesh->vertices().size());
    ExpectNear(mesh->boundsMin(), s.min, 1e-4f, "min");
    ExpectNear(mesh->boundsMax(), s.max, 1e-4f, "max");
    for (const Vector3& n : mesh->normals()) ASSERT_NEAR(glm::length(n), 1.f, 1e-4f);

    // Every shape is convex around the origin, so a front face points away from it; the
    // renderer culls by this winding, and a flipped face would vanish on screen.
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    float area = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      ASSERT_LT(std::max({t[i], t[i + 1], t[i + 2]}), v.size());
      const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      const Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.f;
      ASSERT_GT(glm::dot(face, centre), 0) << "triangle " << i / 3 << " faces inward";
      area += glm::length(face) * 0.5f;
    }
    EXPECT_GT(area, 0);
  }
}

TEST(MeshPrimitiveTest, SphereAreaApproachesTheTrueSurface) {
  // Catches missing bands or caps that the per-face checks cannot see.
  auto sphere = Mesh::CreateSphere(1.f);
  const auto& v = sphere->vertices();
  const auto& t = sphere->triangles();
  float area = 0;
  for (size_t i = 0; i < t.size(); i += 3)
    area += glm::length(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]])) * 0.5f;
  EXPECT_NEAR(area, 4 * math::PI, 4 * math::PI * 0.03f);
}

TEST(MeshPrimitiveTest, SizedShapes) {
  ExpectNear(Mesh::CreateBox({2, 1, 4})->boundsMax(), {1, 0.5f, 2}, 1e-5f, "box");
  ExpectNear(Mesh::CreateCapsule(0.3f, 1.8f)->boundsMax(), {0.3f, 0.9f, 0.3f}, 1e-4f, "capsule");
  // Shorter than its diameter: a sphere of that radius, never an inside-out body.
  ExpectNear(Mesh::CreateCapsule(0.5f, 0.4f)->boundsMax(), {0.5f, 0.5f, 0.5f}, 1e-4f, "short capsule");
  ExpectNear(Mesh::CreateCone(1.f, 3.f)->boundsMin(), {-1, -1.5f, -1}, 1e-4f, "cone");
}

TEST(MeshPrimitiveTest, NamesAreCaseInsensitiveAndSharedUnknownIsNone) {
  EXPECT_EQ(Mesh::Primitive("Box"), Mesh::Primitive("box"));
  EXPECT_NE(Mesh::Primitive("Capsule"), nullptr);
  EXPECT_EQ(Mesh::Primitive("Teapot"), nullptr);
  EXPECT_EQ(Mesh::CreatePrimitive(""), nullptr);
}

TEST(MeshPrimitiveTest, UniformUvCopiesKeepDrawingTheirSourceUntilGeometryChanges) {
  auto source = Mesh::CreatePrimitive("box");
  auto copy = source->Clone();
  copy->SetAllUvs({0.3f, 0});
  EXPECT_EQ(copy->GeometrySource(), source.get());
  ASSERT_TRUE(copy->uniformUv().has_value());
  EXPECT_EQ(*copy->uniformUv(), Vector2(0.3f, 0));
  // The source is left as it was: other cells still use it.
  EXPECT_EQ(source->uvs()[2], Vector2(1, 1));

  auto perVertex = source->Clone();
  perVertex->SetUvs(std::vector<Vector2>(source->vertices().size(), Vector2{0.1f, 0.2f}));
  EXPECT_EQ(perVertex->GeometrySource(), perVertex.get());

  auto stale = source->Clone();
  source->RecalculateNormals();  // the source changed after the copy: the copy draws its own data
  EXPECT_EQ(stale->GeometrySource(), stale.get());
}

}  // namespace

namespace {

// A flat band: its faces agree with their normals (the inner wall faces the axis) and its texture
// u runs once round the turn, which the arc shader relies on.
TEST(MeshPrimitiveTest, RingIsABandBetweenItsRadiiWithUAlongTheTurn) {
  auto mesh = Mesh::CreateRing(0.3f, 1.f, 0.1f);
  ExpectNear(mesh->boundsMin(), {-1, -0.05f, -1}, 1e-4f, "min");
  ExpectNear(mesh->boundsMax(), {1, 0.05f, 1}, 1e-4f, "max");
  const auto& v = mesh->vertices();
  const auto& n = mesh->normals();
  const auto& t = mesh->triangles();
  for (size_t i = 0; i < v.size(); ++i) {
    const float r = glm::length(Vector2(v[i].x, v[i].z));
    ASSERT_TRUE(std::fabs(r - 0.3f) < 1e-4f || std::fabs(r - 1.f) < 1e-4f) << "only the two radii";
    const float angle = std::atan2(v[i].z, v[i].x);
    const float u = mesh->uvs()[i].x;
    ASSERT_NEAR(std::cos(angle), std::cos(u * 2 * math::PI), 1e-4f);
    ASSERT_NEAR(std::sin(angle), std::sin(u * 2 * math::PI), 1e-4f);
  }
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    ASSERT_GT(glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0) << "triangle " << i / 3;
  }
  EXPECT_EQ(Mesh::CreatePrimitive("Ring")->boundsMax().x, 0.5f);
}

}  // namespace
