#pragma once
#include <deque>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;

// A trail behind a moving object: keeps where `Target` was over the last `Duration` seconds of game
// time. With `UseColorRamp` the colour runs from the ramp start's to the ramp end's position
// along the trail. The points are kept for whoever draws them; the renderer does not draw
// trails yet.
class TrailEffect : public Component {
 public:
  struct Point {
    Vector3 position;
    double time;
  };

  Ref<GameObject> Target;  // none: the effect's own object
  bool UseColorRamp = false;
  Ref<GameObject> RampStart;
  Ref<GameObject> RampEnd;
  float Duration = 0.5f;  // seconds a point lives
  float MinVertexDistance = 0.1f;  // a new point only once the target moved this far
  float Width = 0.3f;
  Color StartColor{1, 1, 1, 1};
  Color EndColor{1, 1, 1, 0};

  const std::deque<Point>& points() const { return _points; }
  void Clear() { _points.clear(); }

 protected:
  void OnDisable() override { Clear(); }
  void LateUpdate() override;

 private:
  std::deque<Point> _points;
};

}  // namespace engine
