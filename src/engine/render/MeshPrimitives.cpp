// Generated primitive shapes. Curved shapes are lathes: a profile of rings revolved about Y.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

constexpr int SEGMENTS = 24;       // around the Y axis
constexpr int SPHERE_RINGS = 16;   // pole to pole
constexpr int CAP_RINGS = 8;       // per capsule hemisphere

// One ring of a lathe profile: radius and height, the outward normal in the (radius, y) plane,
// and the v texture coordinate.
struct Ring {
  float radius, y;
  float normalR, normalY;
  float v;
};

class Builder {
 public:
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> triangles;

  std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    vertices.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return std::uint32_t(vertices.size() - 1);
  }

  // Winds the triangle so its face normal agrees with the vertex normals (outward), which is
  // the mesh convention; slivers with no area are dropped.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    if (glm::dot(face, face) < 1e-14f) return;
    const Vector3 n = normals[a] + normals[b] + normals[c];
    if (glm::dot(face, n) < 0) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  }

  // Adjacent rings are joined by a band of quads; rings share no vertices, so a hard edge
  // (cylinder rim) is two rings at the same place with different normals.
  void Lathe(const std::vector<Ring>& profile) {
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
      const std::uint32_t first = std::uint32_t(vertices.size());
      for (const Ring* ring : {&profile[i], &profile[i + 1]}) {
        for (int s = 0; s <= SEGMENTS; ++s) {
          const float u = float(s) / SEGMENTS;
          const float angle = u * 2 * math::PI;
          const float cs = std::cos(angle), sn = std::sin(angle);
          Vertex({ring->radius * cs, ring->y, ring->radius * sn},
                 math::Normalized(Vector3{ring->normalR * cs, ring->normalY, ring->normalR * sn}), {u, ring->v});
        }
      }
      const std::uint32_t row = SEGMENTS + 1;
      for (std::uint32_t s = 0; s < std::uint32_t(SEGMENTS); ++s) {
        const std::uint32_t a = first + s, b = first + s + 1, c = first + row + s, d = first + row + s + 1;
        Triangle(a, b, d);
        Triangle(a, d, c);
      }
    }
  }

  // A flat disc at height y facing up or down.
  void Cap(float radius, float y, bool up) {
    const float ny = up ? 1.f : -1.f;
    Lathe({{0, y, 0, ny, up ? 1.f : 0.f}, {radius, y, 0, ny, up ? 1.f : 0.f}});
  }

  std::shared_ptr<Mesh> Finish(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

// Rings of a hemisphere of `radius` centred at height `centerY`, from the equator to the pole.
void HemisphereRings(std::vector<Ring>& out, float radius, float centerY, bool up, int rings, float v0, float v1) {
  for (int i = 0; i <= rings; ++i) {
    const float t = float(i) / rings;
    const float phi = t * math::PI * 0.5f;  // 0 at the equator
    const float r = std::cos(phi), y = std::sin(phi) * (up ? 1.f : -1.f);
    out.push_back({radius * r, centerY + radius * y, r, y, v0 + (v1 - v0) * t});
  }
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

}  // namespace

const std::vector<std::string>& Mesh::PrimitiveNames() {
  static const std::vector<std::string> names = {"box", "sphere", "capsule", "cylinder", "cone", "ring", "quad", "plane"};
  return names;
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(std::string_view name) {
  const std::string n = Lower(name);
  if (n == "box") return CreateBox(Vector3{1});
  if (n == "sphere") return CreateSphere(0.5f);
  if (n == "capsule") return CreateCapsule(0.5f, 2.f);
  if (n == "cylinder") return CreateCylinder(0.5f, 2.f);
  if (n == "cone") return CreateCone(0.5f, 1.f);
  if (n == "ring") return CreateRing(0.4f, 0.5f, 0.05f);
  if (n == "quad") return CreateQuad(Vector2{1});
  if (n == "plane") return CreatePlane(Vector2{10});
  return nullptr;
}

std::shared_ptr<Mesh> Mesh::CreateBox(Vector3 size) {
  Builder b;
  const Vector3 h = glm::abs(size) * 0.5f;
  // Each face: outward normal and its two in-plane axes (Triangle() fixes the winding).
  const std::array<std::array<Vector3, 3>, 6> faces = {{
      {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
      {{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}},
      {{{0, -1, 0}, {0, 0, 1}, {1, 0, 0}}},
      {{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}},
      {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}},
  }};
  for (const auto& [n, u, v] : faces) {
    const Vector3 c = n * h, du = u * h, dv = v * h;
    const std::uint32_t i0 = b.Vertex(c - du - dv, n, {0, 0});
    const std::uint32_t i1 = b.Vertex(c + du - dv, n, {1, 0});
    const std::uint32_t i2 = b.Vertex(c + du + dv, n, {1, 1});
    const std::uint32_t i3 = b.Vertex(c - du + dv, n, {0, 1});
    b.Triangle(i0, i1, i2);
    b.Triangle(i0, i2, i3);
  }
  return b.Finish("box");
}

std::shared_ptr<Mesh> Mesh::CreateSphere(float radius) {
  Builder b;
  std::vector<Ring> profile;
  for (int i = 0; i <= SPHERE_RINGS; ++i) {
    const float t = float(i) / SPHERE_RINGS;
    const float theta = t * math::PI;  // 0 at the south pole
    const float r = std::sin(theta), y = -std::cos(theta);
    profile.push_back({radius * r, radius * y, r, y, t});
  }
  b.Lathe(profile);
  return b.Finish("sphere");
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(float radius, float height) {
  Builder b;
  radius = std::max(radius, 0.f);
  const float half = std::max(height * 0.5f - radius, 0.f);  // a short capsule is a sphere
  std::vector<Ring> profile;
  std::vector<Ring> bottom;
  HemisphereRings(bottom, radius, -half, false, CAP_RINGS, 0.25f, 0.f);
  profile.assign(bottom.rbegin(), bottom.rend());  // pole first
  HemisphereRings(profile, radius, half, true, CAP_RINGS, 0.75f, 1.f);
  b.Lathe(profile);
  return b.Finish("capsule");
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(float radius, float height) {
  Builder b;
  const float h = std::fabs(height) * 0.5f;
  b.Lathe({{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}});
  b.Cap(radius, h, true);
  b.Cap(radius, -h, false);
  return b.Finish("cylinder");
}

std::shared_ptr<Mesh> Mesh::CreateRing(float innerRadius, float outerRadius, float height) {
  Builder b;
  const float h = std::fabs(height) * 0.5f;
  outerRadius = std::fabs(outerRadius);
  innerRadius = std::clamp(innerRadius, 0.f, outerRadius);
  // Four bands with hard edges between them: outer wall, top, inner wall, bottom.
  b.Lathe({{outerRadius, -h, 1, 0, 0}, {outerRadius, h, 1, 0, 0.25f}});
  b.Lathe({{outerRadius, h, 0, 1, 0.25f}, {innerRadius, h, 0, 1, 0.5f}});
  b.Lathe({{innerRadius, h, -1, 0, 0.5f}, {innerRadius, -h, -1, 0, 0.75f}});
  b.Lathe({{innerRadius, -h, 0, -1, 0.75f}, {outerRadius, -h, 0, -1, 1}});
  return b.Finish("ring");
}

std::shared_ptr<Mesh> Mesh::CreateCone(float radius, float height) {
  Builder b;
  const float h = std::fabs(height) * 0.5f;
  // The side's normal leans outward by the slope; the apex ring keeps it so shading stays smooth.
  const float len = std::sqrt(radius * radius + height * height);
  const float nr = len > 0 ? height / len : 1.f, ny = len > 0 ? radius / len : 0.f;
  b.Lathe({{radius, -h, nr, ny, 0}, {0, h, nr, ny, 1}});
  b.Cap(radius, -h, false);
  return b.Finish("cone");
}

std::shared_ptr<Mesh> Mesh::CreateQuad(Vector2 size) {
  Builder b;
  const Vector2 h = size * 0.5f;
  const Vector3 n{0, 0, -1};
  const std::uint32_t i0 = b.Vertex({-h.x, -h.y, 0}, n, {0, 0});
  const std::uint32_t i1 = b.Vertex({h.x, -h.y, 0}, n, {1, 0});
  const std::uint32_t i2 = b.Vertex({h.x, h.y, 0}, n, {1, 1});
  const std::uint32_t i3 = b.Vertex({-h.x, h.y, 0}, n, {0, 1});
  b.Triangle(i0, i1, i2);
  b.Triangle(i0, i2, i3);
  return b.Finish("quad");
}

std::shared_ptr<Mesh> Mesh::CreatePlane(Vector2 size) {
  Builder b;
  const Vector2 h = size * 0.5f;
  const Vector3 n{0, 1, 0};
  const std::uint32_t i0 = b.Vertex({-h.x, 0, -h.y}, n, {0, 0});
  const std::uint32_t i1 = b.Vertex({h.x, 0, -h.y}, n, {1, 0});
  const std::uint32_t i2 = b.Vertex({h.x, 0, h.y}, n, {1, 1});
  const std::uint32_t i3 = b.Vertex({-h.x, 0, h.y}, n, {0, 1});
  b.Triangle(i0, i1, i2);
  b.Triangle(i0, i2, i3);
  return b.Finish("plane");
}

}  // namespace engine
