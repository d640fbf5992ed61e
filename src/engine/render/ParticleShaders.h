#pragma once
// GLSL bodies for particle billboards, in the subset of GLSL 3.30 and GLSL ES 3.00.

namespace engine::shaders {

// One camera-facing quad per instance, its corners from gl_VertexID (a four-vertex strip).
inline constexpr const char* PARTICLE_VERTEX = R"(
layout(location = 0) in vec4 iCenterSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vCorner = corner;
  vColor = iColor;
  vec3 world = iCenterSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (iCenterSize.w * 0.5);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A soft round blob: solid in the middle, fading out at the rim, so puffs overlap into smoke.
inline constexpr const char* PARTICLE_FRAGMENT = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = dot(vCorner, vCorner);
  if (d > 1.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.45, 1.0, d)));
}
)";

}  // namespace engine::shaders
