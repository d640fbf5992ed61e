#pragma once
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

class GlProgram;

// Draws the particles of every enabled ParticleSystem as blended, camera-facing billboards in
// one instanced call, farthest first. Depth-tested against the meshes but writes no depth, so
// particles do not cut each other. Needs the GL context it was made in.
class ParticleRenderer {
 public:
  ParticleRenderer();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  bool ok() const;
  // Returns the draw calls made (0 with no live particles).
  int Draw(const Matrix4& viewProjection, const Vector3& cameraPosition, const Vector3& right, const Vector3& up);
  // The frame's billboards of `systems`, farthest from `cameraPosition` first (CPU only).
  static void Gather(const std::vector<ParticleSystem*>& systems, const Vector3& cameraPosition,
                     std::vector<ParticleSystem::Billboard>& out);

 private:
  std::unique_ptr<GlProgram> _program;
  unsigned _vao = 0, _instances = 0;
  std::vector<ParticleSystem::Billboard> _billboards;
  std::vector<float> _upload;
};

}  // namespace engine
