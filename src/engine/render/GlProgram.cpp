/*
 * Compiles, links and drives one GLSL program. Build puts the version header and defines in front
 * of both sources, and swaps the new program in once it has linked. Set looks uniforms up by name
 * through Location, which caches them until the next successful Build.
 */
#include "engine/render/GlProgram.h"

#include "engine/render/Gl.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Returns 0 on failure, after logging the driver's message and deleting the shader, so the caller
// has nothing to clean up for it.
GLuint Compile(GLenum kind, std::string_view name, std::string_view defines, std::string_view body) {
  // The version line has to come first in GLSL, so defines can only follow it.
  const std::string source = GlProgram::VersionHeader() + std::string(defines) + std::string(body);
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    Log::Error(std::string("Renderer: shader ") + std::string(name) + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (_program) glDeleteProgram(_program);
}

std::string GlProgram::VersionHeader() {
  if (!GlIsDesktop()) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

bool GlProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                      std::string_view defines) {
  GLuint vs = Compile(GL_VERTEX_SHADER, name, defines, vertex);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, name, defines, fragment) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are merely marked here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    Log::Error(std::string("Renderer: shader ") + std::string(name) + " does not link: " + info);
    glDeleteProgram(program);
    return false;
  }
  // The old program survives until this point, so a failed rebuild leaves it usable. Cached
  // locations belong to it and must go too.
  if (_program) glDeleteProgram(_program);
  _program = program;
  _locations.clear();
  return true;
}

void GlProgram::Use() const { glUseProgram(_program); }

int GlProgram::Location(const char* uniform) {
  auto it = _locations.find(uniform);
  if (it != _locations.end()) return it->second;
  const int loc = glGetUniformLocation(_program, uniform);
  // A name the program lacks is cached as -1, which glUniform calls silently ignore.
  _locations.emplace(uniform, loc);
  return loc;
}

// glUniform writes to the program in use, so Use() must come before any Set.
void GlProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void GlProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void GlProgram::Set(const char* u, const Vector2& v) { glUniform2f(Location(u), v.x, v.y); }
void GlProgram::Set(const char* u, const Vector3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
void GlProgram::Set(const char* u, const Color& c) { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
void GlProgram::Set(const char* u, const Matrix4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine
