/*
 * Leaves a fading vertical ribbon behind a moving object. Each LateUpdate drops expired points,
 * may add the current position, and rebuilds the ribbon mesh from the whole list when drawing is
 * enabled. Points run from oldest to newest, an order that both expiry and the colour gradient
 * depend on. The ribbon is a separate object, created on the first drawn update and destroyed on
 * disable.
 */
#include "engine/render/TrailEffect.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The ribbon's colour along its length: EndColor at u = 0 (the oldest point), StartColor at 1.
std::shared_ptr<Texture> Gradient(const Color& end, const Color& start) {
  constexpr int STEPS = 16;
  Image image(STEPS, 1);
  auto& px = image.pixels();
  for (int i = 0; i < STEPS; ++i) {
    // Dividing by STEPS - 1 makes the first and last pixels exactly the end and start colours.
    const Color c = Color::Lerp(end, start, float(i) / (STEPS - 1));
    const float channels[4] = {c.r, c.g, c.b, c.a};
    for (int k = 0; k < 4; ++k) px[size_t(4 * i + k)] = std::uint8_t(math::Clamp01(channels[k]) * 255.f + 0.5f);
  }
  // Clamped, because repeating with bilinear filtering would blend the two ends into each other at
  // u = 0 and u = 1.
  return std::make_shared<Texture>(std::move(image), FilterMode::Bilinear, WrapMode::Clamp);
}

}  // namespace

void TrailEffect::OnDisable() {
  Clear();
  Object::Destroy(_ribbon.Get());
  // With the handle reset, the next UpdateRibbon builds a new ribbon and reads the colours afresh.
  _ribbon.Reset();
}

void TrailEffect::LateUpdate() {
  Record();
  // Headless runs keep the points only: nothing would see the ribbon.
  if (World::Current()->IsDrawEnabled()) UpdateRibbon();
}

void TrailEffect::Record() {
  const double now = Time::time();
  while (!_points.empty() && now - _points.front().time > Duration) _points.pop_front();
  const GameObject* followed = Target ? Target.Get() : gameObject();
  const Vector3 p = followed->transform().position();
  // Distance is measured from the last stored point, so slow movement adds up: with a minimum of
  // 0.1 and steps of 0.04, the third step is recorded. An empty list takes the position at once.
  if (_points.empty() || math::Distance(_points.back().position, p) >= MinVertexDistance)
    _points.push_back({p, now});
}

void TrailEffect::RibbonSpan(float& bottom, float& top) const {
  bottom = 0;
  top = Width;
  if (!UseColorRamp || !RampStart || !RampEnd) return;
  const GameObject* followed = Target ? Target.Get() : gameObject();
  const float base = followed->transform().position().y;
  // Heights are relative to the followed object: at y = 1, with RampStart at 3 and RampEnd at 0.5,
  // the span is 2 down to -0.5. UpdateRibbon applies it to old points as well.
  top = RampStart->transform().position().y - base;
  bottom = RampEnd->transform().position().y - base;
}

void TrailEffect::UpdateRibbon() {
  if (!_ribbon) {
    GameObject* go = GameObject::Create(gameObject()->name() + "Ribbon");
    _mesh = std::make_shared<Mesh>("TrailRibbon");
    go->AddComponent<MeshFilter>()->SetSharedMesh(_mesh);
    // The colours come from the gradient, blended: the ribbon fades out with age.
    Material& m = go->AddComponent<MeshRenderer>()->material();
    // Baked once per ribbon, so later changes to the colours do not show until it is created
    // again.
    m.mainTexture = Gradient(EndColor, StartColor);
    m.blend = true;
    _ribbon = go;
  }
  float bottom = 0, top = 0;
  RibbonSpan(bottom, top);
  // Front and back faces each get their own vertices, so each has its own normals.
  const size_t n = _points.size();
  const double now = Time::time();
  std::vector<Vector3> vertices(4 * n), normals(4 * n);
  std::vector<Vector2> uvs(4 * n);
  std::vector<std::uint32_t> triangles;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 p = _points[i].position;
    // Direction runs from the previous point to the next; at either end the point itself stands in
    // for the absent neighbour.
    const Vector3 along = _points[i < n - 1 ? i + 1 : i].position - _points[i > 0 ? i - 1 : i].position;
    const Vector3 side = math::Normalized(glm::cross(math::kUp, Vector3{along.x, 0, along.z}));
    // Age sets u: with Duration 2, a point 0.5 old gets 0.75.
    const float u = Duration > 0 ? math::Clamp01(1.f - float(now - _points[i].time) / Duration) : 1.f;
    for (size_t face = 0; face < 2; ++face) {
      // The front face fills the first 2n slots and the back face the rest; for n = 3, point 2 on
      // the back starts at 10.
      const size_t v = face * 2 * n + 2 * i;
      vertices[v] = p + Vector3{0, bottom, 0};
      vertices[v + 1] = p + Vector3{0, top, 0};
      normals[v] = normals[v + 1] = face ? -side : side;
      uvs[v] = {u, 0};
      uvs[v + 1] = {u, 1};
    }
    if (i == 0) continue;
    // a and b are the bottom and top of the previous point, c and d those of this one.
    const auto a = std::uint32_t(2 * i - 2), b = a + 1, c = a + 2, d = a + 3;
    const auto back = std::uint32_t(2 * n);
    triangles.insert(triangles.end(), {a, b, c, c, b, d});
    // The same two triangles in reverse winding, on the back face's vertices.
    triangles.insert(triangles.end(), {back + a, back + c, back + b, back + c, back + d, back + b});
  }
  _mesh->SetVertices(std::move(vertices));
  _mesh->SetUvs(std::move(uvs));
  _mesh->SetNormals(std::move(normals));
  // With fewer than two points the list is empty, which clears the old ribbon from the mesh.
  _mesh->SetTriangles(std::move(triangles));
}

}  // namespace engine
