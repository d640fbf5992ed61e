#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine {

// A perspective view of the scene. The renderer draws through the main camera: the first enabled
// camera tagged "MainCamera", or else the first enabled camera (in the order they were enabled).
class Camera : public Component {
 public:
  static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Clears the screen when the scene has no RenderSettings sky.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  static Camera* main();
  static const std::vector<Camera*>& allEnabled();

  // World to view space in OpenGL's convention (looking down -Z): our +Z forward is flipped here.
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix(float aspect) const;
  Matrix4 projectionMatrix() const;  // for the current Screen aspect
  Matrix4 viewProjectionMatrix(float aspect) const { return projectionMatrix(aspect) * worldToCameraMatrix(); }
  // Pixels from the bottom-left of the Screen; z is the distance in front of the camera
  // (negative behind it).
  Vector3 WorldToScreenPoint(const Vector3& world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
