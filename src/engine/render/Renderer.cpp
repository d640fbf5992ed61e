/*
 * Draws a whole frame from the enabled components: the 3D scene seen by the main camera, then
 * screen labels, UI and the fade overlay on top. Render drives everything in a fixed order,
 * because each pass relies on the depth and colour left by the ones before it. Mesh instances are
 * collected and uploaded once, then drawn in an opaque and a transparent pass from the same
 * buffer. Passes switch on the GL state they need and reset blending and depth writes when done.
 * Label passes share one quad list and one text batch, flushed at the end of each pass.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Gl.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Label.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneScaler.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/scene/SceneFader.h"
#include "engine/time/FrameStats.h"

namespace engine {

namespace {

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// One source for the whole process, shared by every Renderer; while it is empty, DrawUi does
// nothing.
Renderer::UiSource& CurrentUiSource() {
  static Renderer::UiSource source;
  return source;
}

// Lights a scene that has no RenderSettings or no Light so it still reads.
const RenderSettings* DefaultSettings() {
  static RenderSettings defaults;
  return &defaults;
}

}  // namespace

// The camera's values for one frame, taken once in Render so the passes given it agree on the same
// matrix and axes.
struct Renderer::View {
  Camera* camera;
  Matrix4 viewProjection;
  Vector3 position, right, up, forward;
};

Renderer::Renderer()
    : _gpu(std::make_unique<GpuResources>()),
      _mesh(std::make_unique<GlProgram>()),
      _texturedMesh(std::make_unique<GlProgram>()),
      _arcMesh(std::make_unique<GlProgram>()),
      _sky(std::make_unique<GlProgram>()),
      _overlay(std::make_unique<GlProgram>()),
      _text(std::make_unique<TextRenderer>()),
      _particles(std::make_unique<ParticleRenderer>()),
      _ui(std::make_unique<UiRenderer>()),
      _scaler(std::make_unique<SceneScaler>()) {
  // The chain stops at the first failure, skipping the later builds and leaving _ok false; Render
  // then clears the screen and draws nothing more. The three mesh programs come from the same
  // shader source and differ by their define.
  _ok = _mesh->Build("mesh", shaders::MESH_VERTEX, shaders::MESH_FRAGMENT) &&
        _texturedMesh->Build("textured mesh", shaders::MESH_VERTEX, shaders::MESH_FRAGMENT, "#define TEXTURED\n") &&
        _arcMesh->Build("arc mesh", shaders::MESH_VERTEX, shaders::MESH_FRAGMENT, "#define ARC\n") && _particles->ok() &&
        _sky->Build("sky", shaders::SKY_VERTEX, shaders::SKY_FRAGMENT) &&
        _overlay->Build("overlay", shaders::FULLSCREEN_VERTEX, shaders::OVERLAY_FRAGMENT) && _text->ok() &&
        _ui->ok();
  // A core profile does not draw without a bound vertex array, so the sky and overlay, which use
  // no vertex buffers, bind this empty one.
  glGenVertexArrays(1, &_emptyVao);
}

Renderer::~Renderer() { glDeleteVertexArrays(1, &_emptyVao); }

void Renderer::SetUiSource(UiSource source) { CurrentUiSource() = std::move(source); }

int Renderer::AttachTo(World& world) {
  // The callback holds a bare this, so the renderer has to outlive its registration in the world.
  return world.AddSystem(FramePhase::Draw, [this] {
    FrameStats::Scope timing(FrameStats::Render);
    Render(Screen::width(), Screen::height());
  });
}

void Renderer::Render(int width, int height) {
  _stats = {};
  const QualityLevel& quality = QualitySettings::Current();
  _effects = quality.effects;
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask, so depth writes are turned on before clearing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  Camera* camera = Camera::main();
  Color clear = camera ? camera->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
  // Without effects the gradient sky gives way to its horizon colour.
  const bool sky = RenderSettings::current() && _effects;
  if (RenderSettings::current() && !_effects) clear = RenderSettings::current()->skyHorizon;
  glClearColor(clear.r, clear.g, clear.b, 1);
  // The tests below run left to right, so Begin is called just when the programs are built and a
  // camera exists, the same condition under which End is reached later.
  const float rgb[3] = {clear.r, clear.g, clear.b};
  // A scaled scene clears its own target and its stretch covers every pixel here; nothing drawn
  // after it tests depth.
  if (!_ok || !camera || !_scaler->Begin(width, height, quality.resolutionScale, rgb))
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!_ok) return;

  const bool labels = !Label::allEnabled().empty();
  if (labels) FontLibrary::Instance().BeginFrame();
  if (camera) {
    const Transform& t = camera->transform();
    // A height of 0 gives an aspect of 1 instead of a division by zero.
    const float aspect = height > 0 ? float(width) / float(height) : 1.f;
    const View view{camera, camera->viewProjectionMatrix(aspect), t.position(), t.right(), t.up(), t.forward()};
    // Sized at the output's pixels, so a scaled scene keeps the density it would have at full size.
    const DrawList::View lod{view.position, view.forward, camera->projectionMatrix(aspect)[1][1] * float(height) * 0.5f};
    // The last value in lod is the pixels one unit covers at distance 1 under a perspective
    // projection: with [1][1] at 1.732 and a height of 1080 it is about 935, so at distance 10 a
    // unit covers about 94.
    PrepareMeshes(lod);
    // Transparent meshes write no depth, so a sky drawn after them would paint over them. Drawn
    // between the two passes, it fills what the opaque meshes left empty and the transparent ones
    // blend over it.
    DrawMeshes(view, false);
    if (sky) DrawSky(view);
    DrawMeshes(view, true);
    if (_effects) _stats.drawCalls += _particles->Draw(view.viewProjection, view.position, view.right, view.up);
    // Labels in the world go with the scene: they are depth-tested against its meshes.
    if (labels) DrawWorldLabels(view);
    // Ends before the screen labels, UI and overlay, which would otherwise be covered by the
    // stretched scene.
    _scaler->End();
  }
  if (labels) DrawScreenLabels(width, height);
  DrawUi(width, height);
  DrawOverlay();
  glBindVertexArray(0);
  _gpu->EndFrame();
  if (!_checkedErrors) {  // once: a driver that rejects our calls should say so, not draw black
    _checkedErrors = true;
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) Log::Error("Renderer: OpenGL error " + std::to_string(e) + " in the first frame");
  }
}

void Renderer::DrawSky(const View& view) {
  const RenderSettings& s = *RenderSettings::current();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // only where no mesh drew
  glDepthMask(GL_FALSE);
  _sky->Use();
  _sky->Set("uInverseViewProjection", glm::inverse(view.viewProjection));
  _sky->Set("uCameraPosition", view.position);
  _sky->Set("uSkyTop", Rgb(s.skyTop));
  _sky->Set("uSkyHorizon", Rgb(s.skyHorizon));
  _sky->Set("uSkyBottom", Rgb(s.skyBottom));
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, shaders::SKY_VERTEX_COUNT);
  ++_stats.drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Runs once per frame, before both mesh passes, since they index into the batches and the instance
// buffer filled here.
void Renderer::PrepareMeshes(const DrawList::View& lod) {
  _drawList.Collect(MeshRenderer::allEnabled(), &lod);
  _stats.triangles = _drawList.triangleCount();
  const auto& instances = _drawList.instances();
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, _gpu->instanceBuffer());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(InstanceData)), instances.data(), GL_STREAM_DRAW);
}

// Both mesh programs get the frame's camera and light; the scene may lack either.
void Renderer::SetLighting(const View& view) {
  const RenderSettings* settings = RenderSettings::current() ? RenderSettings::current() : DefaultSettings();
  const Light* light = Light::main();
  const Vector3 lightDirection = light ? light->direction() : Vector3{0, -1, 0};
  const Vector3 lightColor = light ? Rgb(light->color) * light->intensity : Vector3{0};
  // With no light the directional part is zero, so ambient is raised to make up for it: a red of
  // 0.42 becomes 0.756.
  const Vector3 ambient = Rgb(settings->ambientLight) * (light ? 1.f : 1.8f);
  // Uniforms belong to a program and are set on the one in use, so each program is bound and given
  // the full set. DrawMeshes relies on the textured program being last in this list.
  for (GlProgram* p : {_mesh.get(), _arcMesh.get(), _texturedMesh.get()}) {
    p->Use();
    p->Set("uViewProjection", view.viewProjection);
    p->Set("uCameraPosition", view.position);
    p->Set("uLightDirection", lightDirection);
    p->Set("uLightColor", lightColor);
    p->Set("uAmbient", ambient);
    p->Set("uRimColor", Rgb(settings->skyHorizon));
    p->Set("uTexture", 0);
  }
}

void Renderer::DrawMeshes(const View& view, bool transparent) {
  const auto& batches = _drawList.batches();
  // Batches of one kind must lie next to each other: the loop starts at the first match and stops
  // at the first batch of the other kind. With opaque, opaque, transparent, the opaque pass draws
  // two and the transparent pass starts at the third.
  auto first = std::find_if(batches.begin(), batches.end(), [&](const DrawBatch& b) { return b.transparent == transparent; });
  if (first == batches.end()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside; the view flips Z
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  SetLighting(view);
  glActiveTexture(GL_TEXTURE0);
  const GlProgram* bound = _texturedMesh.get();  // the last one SetLighting used
  for (auto b = first; b != batches.end() && b->transparent == transparent; ++b) {
    const GpuResources::MeshBuffers& buffers = _gpu->MeshFor(*b->geometry);
    if (buffers.indexCount == 0) continue;
    // An arc batch takes the arc program even if it has a texture.
    const GlProgram* program = b->arc ? _arcMesh.get() : b->texture ? _texturedMesh.get() : _mesh.get();
    if (program != bound) {
      program->Use();
      bound = program;
    }
    if (b->texture) glBindTexture(GL_TEXTURE_2D, _gpu->TextureFor(b->texture));
    glBindVertexArray(buffers.vao);
    // All batches share one instance buffer, so each is drawn from the byte offset of its first
    // instance: a batch whose first is 10 starts ten InstanceData in.
    _gpu->BindInstances(size_t(b->first) * sizeof(InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b->count));
    ++_stats.drawCalls;
    _stats.instances += int(b->count);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void Renderer::AddLabel(Label& label, const Vector3& origin, const Vector3& right, const Vector3& up) {
  if (label.text().empty()) return;
  FontLibrary& fonts = FontLibrary::Instance();
  const TextLayout& layout = label.layout();
  // A scratch list reused by every label. Shadow, outline and fill are appended in that order, so
  // the fill ends up on top.
  _quads.clear();
  // Shadow and outline stay at every quality level: text skins the player owns are made of them.
  if (label.shadowColor.a > 0) TextGeometry::Append(layout, fonts, _quads, label.shadowOffset, &label.shadowColor);
  if (label.outlineColor.a > 0 && label.outlineWidth > 0) {
    // Eight copies around the glyphs read as an outline at label sizes.
    const float w = label.outlineWidth, d = w * 0.7071f;
    // The 0.7071 factor keeps the diagonal copies as far out as the straight ones: for w = 2, d is
    // about 1.414 and the diagonal offset is again 2 long.
    for (const Vector2 o : {Vector2{w, 0}, Vector2{-w, 0}, Vector2{0, w}, Vector2{0, -w}, Vector2{d, d},
                            Vector2{-d, d}, Vector2{d, -d}, Vector2{-d, -d}})
      TextGeometry::Append(layout, fonts, _quads, o, &label.outlineColor);
  }
  TextGeometry::Append(layout, fonts, _quads);
  _text->Add(_quads, origin, right, up);
  ++_stats.labels;
}

void Renderer::BeginLabels() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
}

// Turned to face the camera, depth-tested against the meshes but not hiding each other.
void Renderer::DrawWorldLabels(const View& view) {
  BeginLabels();
  std::vector<std::pair<float, Label*>> world;
  // Depth is measured along the view direction, not as straight distance, so its sign also tells
  // whether a label is in front of the camera.
  for (Label* l : Label::allEnabled())
    if (l->space == Label::Space::World)
      world.emplace_back(glm::dot(l->transform().position() - view.position, view.forward), l);
  // Far labels first, so nearer ones blend over them.
  std::stable_sort(world.begin(), world.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [depth, l] : world) {
    if (depth <= 0) continue;  // behind the camera
    const float scale = Label::FitWorldScale(l->worldScale * l->transform().lossyScale().x, l->layout().width(),
                                             view.viewProjection, l->transform().position(), view.right);
    AddLabel(*l, l->transform().position(), view.right * scale, view.up * scale);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // World labels are flushed here because the screen labels queued next need a different matrix.
  _stats.drawCalls += _text->Flush(FontLibrary::Instance(), view.viewProjection) ? 1 : 0;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::DrawScreenLabels(int width, int height) {
  BeginLabels();
  std::vector<Label*> screen;
  for (Label* l : Label::allEnabled())
    if (l->space == Label::Space::Screen) screen.push_back(l);
  // A stable sort keeps labels of equal sortingOrder in list order, so their overlap does not
  // change from frame to frame.
  std::stable_sort(screen.begin(), screen.end(), [](Label* a, Label* b) { return a->sortingOrder < b->sortingOrder; });
  const float scale = Label::SafeScreenScale(width, height);
  for (Label* l : screen) AddLabel(*l, {l->ScreenPivot(width, height), 0}, {scale, 0, 0}, {0, scale, 0});
  glDisable(GL_DEPTH_TEST);
  // Maps pixels with the origin at the bottom left and y upward: in a 1280 by 720 window, (640,
  // 360) lands in the centre.
  const Matrix4 pixels = glm::ortho(0.f, float(width), 0.f, float(height), -1.f, 1.f);
  _stats.drawCalls += _text->Flush(FontLibrary::Instance(), pixels) ? 1 : 0;
  glDisable(GL_BLEND);
}

void Renderer::DrawUi(int width, int height) {
  const UiSource& source = CurrentUiSource();
  if (!source) return;
  // The source keeps the list from the frame before while the UI has not changed.
  source(width, height, _uiList);
  _stats.drawCalls += _ui->Draw(_uiList, width, height, *_gpu, *_text, FontLibrary::Instance());
}

void Renderer::DrawOverlay() {
  const Color c = SceneFader::OverlayColor();
  // A fully clear overlay costs no draw call. Otherwise it is drawn last, so the fade covers the
  // UI too.
  if (c.a <= 0) return;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  _overlay->Use();
  _overlay->Set("uColor", c);
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++_stats.drawCalls;
  glDisable(GL_BLEND);
}

Image Renderer::ReadPixels(int width, int height) {
  // Reads whichever framebuffer is bound for reading, so it must be called while the wanted target
  // is still bound.
  Image image(width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
  image.FlipVertically();  // GL rows run bottom-up
  auto& px = image.pixels();
  // Blending also changes the stored alpha: 0.5 drawn over 1 leaves 0.5 * 0.5 + 1 * 0.5 = 0.75.
  // Every fourth byte is set to 255 so the image comes out opaque.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return image;
}

}  // namespace engine
