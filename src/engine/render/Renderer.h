#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/TextGeometry.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Camera;
class Label;
class SceneScaler;
class GlProgram;
class GpuResources;
class ParticleRenderer;
class TextRenderer;
class UiRenderer;
class World;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  size_t triangles = 0;
  int labels = 0;
};

// Draws the running scene into the bound framebuffer: lit opaque meshes in instanced batches, the
// gradient sky behind them (or the camera's background colour), transparent meshes, particles,
// world-space labels, screen-space labels, the UI canvases, the scene-switch fade. The graphics
// quality level scales the scene's resolution (world labels and particles with it) and drops
// decoration. The sky goes after the opaque meshes only
// so that the depth test spares the pixels they cover; it looks the same as drawing it first. Needs a current OpenGL 3.3 (or GLES 3) context.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when a shader failed to build (logged); Render then only clears.
  bool ok() const { return _ok; }
  void Render(int width, int height);
  // Renders into the world's draw phase at the Screen size; returns the system id.
  int AttachTo(World& world);
  const RenderStats& stats() const { return _stats; }

  // Where the UI pass gets its geometry for the frame's size before it is drawn. The list holds
  // the last frame's geometry on entry: the source clears and refills it, or keeps it when the
  // UI did not change. The UI toolkit installs it; none leaves the pass out.
  using UiSource = std::function<void(int width, int height, UiDrawList& out)>;
  static void SetUiSource(UiSource source);

  // The bound read framebuffer's pixels, top row first and opaque, ready for Image::SavePng.
  static Image ReadPixels(int width, int height);

 private:
  struct View;
  void DrawSky(const View& view);
  void PrepareMeshes(const DrawList::View& lod);
  void SetLighting(const View& view);
  void DrawMeshes(const View& view, bool transparent);
  void BeginLabels();
  void DrawWorldLabels(const View& view);
  void DrawScreenLabels(int width, int height);
  void AddLabel(Label& label, const Vector3& origin, const Vector3& right, const Vector3& up);
  void DrawUi(int width, int height);
  void DrawOverlay();

  std::unique_ptr<GpuResources> _gpu;
  std::unique_ptr<GlProgram> _mesh, _texturedMesh, _arcMesh, _sky, _overlay;
  std::unique_ptr<TextRenderer> _text;
  std::unique_ptr<ParticleRenderer> _particles;
  std::unique_ptr<UiRenderer> _ui;
  std::unique_ptr<SceneScaler> _scaler;  // the quality level's resolution scale
  UiDrawList _uiList;
  unsigned _emptyVao = 0;
  DrawList _drawList;
  std::vector<TextQuad> _quads;
  RenderStats _stats;
  bool _ok = false;
  bool _checkedErrors = false;
  bool _effects = true;  // the quality level's decoration: the gradient sky and particles
};

}  // namespace engine
