#pragma once
// GLSL bodies in the subset of GLSL 3.30 and GLSL ES 3.00; GlProgram adds the version line.

namespace engine::shaders {

// Lambert from one directional light, a hemisphere ambient (sky above, darker below) and a thin
// rim of sky colour on silhouettes, so shapes read well from a high camera. Lit per vertex: our
// meshes are flat-faced or finely divided, and per-pixel lighting costs software GL several times
// as much for no visible gain.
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
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uRimColor;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;  // lit colour
void main() {
  vec3 position = aPosition;
  vec3 normal = aNormal;
#ifdef ARC
  // Lathe vertices past the arc (u is the share of the turn) fold onto its end edge, so the
  // triangles beyond it have no area and the one it cuts ends exactly there.
  if (aUv.x > iUv.w) {
    float a = iUv.w * 6.2831853;
    vec2 edge = vec2(cos(a), sin(a));
    position.xz = edge * length(aPosition.xz);
    normal.xz = edge * length(aNormal.xz);
  }
#endif
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(position, 1.0);
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * normal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 ambient = uAmbient * mix(0.65, 1.1, n.y * 0.5 + 0.5);
  float edge = 1.0 - max(dot(n, normalize(uCameraPosition - world.xyz)), 0.0);
  vec3 lit = iColor.rgb * (ambient + uLightColor * diffuse) + uRimColor * (edge * edge * edge * 0.3);
  vColor = vec4(lit, iColor.a);
  vec2 uv = iUv.z > 0.5 ? iUv.xy : aUv;
  vUv = uv * iTexture.zw + iTexture.xy;
  gl_Position = uViewProjection * world;
}
)";

// Untextured batches skip the texture fetch, the dearest step on software GL. The texture tints
// the lit colour, rim included.
inline constexpr const char* MESH_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  fragColor = vColor * texture(uTexture, vUv);
#else
  fragColor = vColor;
#endif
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
// they cover. It is a grid of SKY_COLUMNS x SKY_ROWS cells over the screen coloured per vertex
// from the view ray, so pixels only interpolate: the gradient's bend is fine at this density.
inline constexpr int SKY_COLUMNS = 4, SKY_ROWS = 32;
inline constexpr int SKY_VERTEX_COUNT = SKY_COLUMNS * SKY_ROWS * 6;
inline constexpr const char* SKY_VERTEX = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
out vec3 vColor;
const int COLUMNS = 4;
const int ROWS = 32;
void main() {
  int cell = gl_VertexID / 6;
  int corner = gl_VertexID - cell * 6;
  // Two triangles per cell: corners (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
  int cx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
  int cy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
  vec2 p = vec2(float(cell - (cell / COLUMNS) * COLUMNS + cx) / float(COLUMNS),
                float(cell / COLUMNS + cy) / float(ROWS)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  float y = normalize(far.xyz / far.w - uCameraPosition).y;
  vColor = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(y)) : mix(uSkyHorizon, uSkyBottom, sqrt(-y));
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* SKY_FRAGMENT = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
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

// Screen-space UI: positions in pixels; the glyph atlas gives coverage in its red channel, a
// sprite gives colour and alpha.
inline constexpr const char* UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

}  // namespace engine::shaders
