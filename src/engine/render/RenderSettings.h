#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine {

// Scene-wide look: ambient light and the gradient sky behind everything. The first enabled one
// counts; without any the camera clears to its background colour.
class RenderSettings : public Component {
 public:
  Color ambientLight{0.42f, 0.45f, 0.52f, 1};
  // The sky by elevation: straight up, at the horizon, straight down.
  Color skyTop{0.33f, 0.55f, 0.90f, 1};
  Color skyHorizon{0.80f, 0.90f, 0.98f, 1};
  Color skyBottom{0.55f, 0.62f, 0.80f, 1};

  static RenderSettings* current();
  // Takes the sky colours of a sky material by resource path ("Materials/Skies/Noon": a JSON
  // object with "shader": "GradientSky" and "TopColor", "HorizonColor", "BottomColor"). False,
  // with one log line, when it cannot be read; the sky is then left as it was.
  bool SetSkybox(const std::string& path);
  // Sky colour seen along `direction` (any length); the renderer's sky shader matches this.
  Color SkyColor(const Vector3& direction) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
