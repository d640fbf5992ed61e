#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Math.h"

namespace engine {

// A linked GLSL program. Sources are written in the subset shared by GLSL 3.30 and GLSL ES 3.00
// and get their version line here, so the same text serves desktop GL and WebGL 2.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False (with one log line naming `name` and the compiler's message) on failure. `defines`
  // ("#define TEXTURED\n") go right after the version line of both stages.
  bool Build(std::string_view name, std::string_view vertex, std::string_view fragment,
             std::string_view defines = {});
  bool ok() const { return _program != 0; }
  void Use() const;

  int Location(const char* uniform);
  void Set(const char* uniform, int v);
  void Set(const char* uniform, float v);
  void Set(const char* uniform, const Vector2& v);
  void Set(const char* uniform, const Vector3& v);
  void Set(const char* uniform, const Color& c);
  void Set(const char* uniform, const Matrix4& m);

  // "#version 330 core" on desktop GL, "#version 300 es" with precision lines on GLES.
  static std::string VersionHeader();

 private:
  unsigned _program = 0;
  std::unordered_map<std::string, int> _locations;
};

}  // namespace engine
