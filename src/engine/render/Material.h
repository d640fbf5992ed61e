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

  Color color{1, 1, 1, 1};
  std::shared_ptr<Texture> mainTexture;

  Vector2 GetTextureOffset(const std::string& name) const;
  void SetTextureOffset(const std::string& name, Vector2 offset);
  Vector2 GetTextureScale(const std::string& name) const;
  void SetTextureScale(const std::string& name, Vector2 scale);

  // Named numbers for shaders that read them ("_Arc2"); 0 when never set.
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { _floats.insert_or_assign(name, value); }

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  std::map<std::string, Vector2, std::less<>> _offsets, _scales;
  std::map<std::string, float, std::less<>> _floats;
};

}  // namespace engine
