/*
 * Turns the live particles of a frame into one sorted list of billboards, flattens it to floats
 * and streams it to the GPU for a single instanced strip draw. The constructor fixes the vertex
 * layout once and Draw refills the same buffer, so both depend on eight floats per particle in the
 * order the vertex shader reads them.
 */
#include "engine/render/ParticleRenderer.h"

#include "engine/render/Gl.h"

#include <algorithm>

#include "engine/render/GlProgram.h"
#include "engine/render/ParticleShaders.h"

namespace engine {

namespace {
constexpr int FLOATS_PER_PARTICLE = 8;  // centre and size, colour
}

ParticleRenderer::ParticleRenderer() : _program(std::make_unique<GlProgram>()) {
  _program->Build("particles", shaders::PARTICLE_VERTEX, shaders::PARTICLE_FRAGMENT);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_instances);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  const GLsizei stride = FLOATS_PER_PARTICLE * sizeof(float);
  // Attribute pointers record the buffer bound at that moment, so _instances is bound first. The
  // stride is 32 bytes, with centre and size at 0 and colour at 16; divisor 1 advances both per
  // quad, not per corner.
  for (GLuint attr = 0; attr < 2; ++attr) {
    glEnableVertexAttribArray(attr);
    glVertexAttribPointer(attr, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(attr * 4 * sizeof(float)));
    glVertexAttribDivisor(attr, 1);
  }
  glBindVertexArray(0);
}

// Defined here because the header only forward-declares GlProgram, and unique_ptr needs the full
// type to delete it.
ParticleRenderer::~ParticleRenderer() {
  glDeleteBuffers(1, &_instances);
  glDeleteVertexArrays(1, &_vao);
}

bool ParticleRenderer::ok() const { return _program->ok(); }

void ParticleRenderer::Gather(const std::vector<ParticleSystem*>& systems, const Vector3& cameraPosition,
                              std::vector<ParticleSystem::Billboard>& out) {
  out.clear();
  for (const ParticleSystem* s : systems) s->AppendBillboards(out);
  // Squared distance sorts the same as distance without a root: 5 and 3 units compare as 25 and 9,
  // so the 5 goes first.
  auto distance = [&](const ParticleSystem::Billboard& b) { return glm::dot(b.position - cameraPosition, b.position - cameraPosition); };
  std::sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return distance(a) > distance(b); });
}

int ParticleRenderer::Draw(const Matrix4& viewProjection, const Vector3& cameraPosition, const Vector3& right,
                           const Vector3& up) {
  Gather(ParticleSystem::allEnabled(), cameraPosition, _billboards);
  if (_billboards.empty() || !ok()) return 0;
  _upload.clear();
  for (const auto& b : _billboards)
    _upload.insert(_upload.end(), {b.position.x, b.position.y, b.position.z, b.size, b.color.r, b.color.g, b.color.b, b.color.a});
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_upload.size() * sizeof(float)), _upload.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  _program->Use();
  _program->Set("uViewProjection", viewProjection);
  _program->Set("uCameraRight", right);
  _program->Set("uCameraUp", up);
  glBindVertexArray(_vao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(_billboards.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // While the mask is off, a later depth clear would have no effect.
  glDepthMask(GL_TRUE);
  return 1;
}

}  // namespace engine
