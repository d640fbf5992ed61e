/*
 * Keeps one list of the enabled cameras and derives view and projection matrices from a camera's
 * transform and lens fields. OnEnable and OnDisable maintain the list, and main() searches it
 * afresh on each call. WorldToScreenPoint chains both matrices and maps the result to Screen
 * pixels.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera* Camera::main() {
  const auto& cameras = Enabled();
  for (Camera* c : cameras)
    if (c->gameObject()->CompareTag(MAIN_CAMERA_TAG)) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allEnabled() { return Enabled(); }

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

Matrix4 Camera::worldToCameraMatrix() const {
  // Scale is not part of a view: only position and rotation count.
  const Transform& t = transform();
  const Matrix4 world = glm::translate(Matrix4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  // The inverse takes world points into camera space, then z is negated: a point 5 units ahead
  // goes from z = 5 to z = -5.
  return glm::scale(Matrix4(1.f), Vector3{1, 1, -1}) * glm::inverse(world);
}

Matrix4 Camera::projectionMatrix(float aspect) const {
  const float fov = math::Clamp(fieldOfView, 0.01f, 179.f) * math::DEG2RAD;
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near, since equal planes would divide by zero: near 2 and far 1 give far
  // 2.002.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspective(fov, aspect > 0 ? aspect : 1.f, nearPlane, farPlane);
}

Matrix4 Camera::projectionMatrix() const { return projectionMatrix(Screen::aspect()); }

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.f);
  const Vector4 clip = projectionMatrix() * view;
  // w equals the distance ahead, so it is 0 in the camera's own plane and negative behind it.
  const float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  const float x = (clip.x / w * 0.5f + 0.5f) * float(Screen::width());
  const float y = (clip.y / w * 0.5f + 0.5f) * float(Screen::height());
  return {x, y, -view.z};
}

}  // namespace engine
