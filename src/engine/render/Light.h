#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine {

// A directional light shining along its transform's forward axis. The renderer lights the scene
// with the first enabled one.
class Light : public Component {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;

  static Light* main();
  // Direction the light travels, unit length.
  Vector3 direction() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
