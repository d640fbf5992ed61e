#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// What a mesh is drawn with: a colour times an optional texture, whose coordinates are scaled and
// offset per texture name. The renderer samples "_MainTex".
class Material {
 public:
  static constexpr const char* MAIN_TEX = "_MainTex";
  static constexpr const char* ARC = "_Arc2";

  // Lit: the whole mesh. Arc: a lathe mesh (cylinder, cone) only from angle 0 to "_Arc2"
  // degrees, a pie of a disc or an arc of a ring; unset means the whole turn. Arc draws untextured.
  enum class Shader { Lit, Arc };

  Color color{1, 1, 1, 1};
  std::shared_ptr<Texture> mainTexture;
  Shader shader = Shader::Lit;
  // Blended after the opaque meshes even at full colour alpha (a texture with see-through texels).
  bool blend = false;

  bool transparent() const { return blend || color.a < 1.f; }
  // Share of the turn the Arc shader draws, 0 to 1.
  float arcFraction() const;

  Vector2 GetTextureOffset(const std::string& name) const;
  void SetTextureOffset(const std::string& name, Vector2 offset);
  Vector2 GetTextureScale(const std::string& name) const;
  void SetTextureScale(const std::string& name, Vector2 scale);

  // Named numbers for shaders that read them ("_Arc2"); 0 when never set.
  float GetFloat(const std::string& name) const { return GetFloat(name, 0.f); }
  float GetFloat(const std::string& name, float fallback) const;
  void SetFloat(const std::string& name, float value) { _floats.insert_or_assign(name, value); }

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  std::map<std::string, Vector2, std::less<>> _offsets, _scales;
  std::map<std::string, float, std::less<>> _floats;
};

}  // namespace engine
