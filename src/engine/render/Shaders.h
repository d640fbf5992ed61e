#pragma once
// GLSL bodies in the subset of GLSL 3.30 and GLSL ES 3.00; GlProgram adds the version line.

namespace engine::shaders {

inline constexpr const char* MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUv;
layout(location = 12) in vec4 iTexture;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vec2 uv = iUv.z > 0.5 ? iUv.xy : aUv;
  vUv = uv * iTexture.zw + iTexture.xy;
  vColor = iColor;
  gl_Position = uViewProjection * world;
}
)";

// Lambert from one directional light, a hemisphere ambient (sky above, darker below) and a thin
// rim of sky colour on silhouettes, so shapes read well from a high camera.
inline constexpr const char* MESH_FRAGMENT = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uRimColor;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec4 texel = texture(uTexture, vUv);
  vec3 base = texel.rgb * vColor.rgb;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 ambient = uAmbient * mix(0.65, 1.1, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = edge * edge * edge;
  vec3 color = base * (ambient + uLightColor * diffuse) + uRimColor * rim * 0.3;
  fragColor = vec4(color, vColor.a * texel.a);
}
)";

// One triangle covering the screen, at the far plane.
inline constexpr const char* FULLSCREEN_VERTEX = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky is drawn after the opaque meshes at the far plane, so the depth test skips every pixel
// they cover. A view ray through the far plane is linear across the screen: the vertex stage
// finds it, the fragment stage only normalises.
inline constexpr const char* SKY_VERTEX = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uCameraPosition;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* SKY_FRAGMENT = R"(
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
out vec4 fragColor;
void main() {
  float y = normalize(vRay).y;
  vec3 color = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(y)) : mix(uSkyHorizon, uSkyBottom, sqrt(-y));
  fragColor = vec4(color, 1.0);
}
)";

inline constexpr const char* OVERLAY_FRAGMENT = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

inline constexpr const char* TEXT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* TEXT_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float coverage = texture(uAtlas, vUv).r;
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace engine::shaders
