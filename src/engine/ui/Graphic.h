#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine::ui {

class UiPainter;
struct UiElement;

// Something the UI draws in its RectTransform's rectangle (the parent's, without one).
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // Takes (and blocks) the pointer; off lets it through.
  bool raycastTarget = true;
  // Multiplies the colour when drawn: hover, press and disabled looks of a selectable.
  Color tint{1, 1, 1, 1};

  // Appends this frame's geometry.
  virtual void Populate(UiPainter& painter, const UiElement& element) = 0;

  // Whether a setting Populate reads differs from when it last drew: the UI pass keeps the last
  // frame's geometry while no graphic changed. Subclasses add their own settings to both.
  virtual bool ChangedSinceDrawn() const;
  // Notes the settings just drawn with.
  virtual void MarkDrawn();

 protected:
  // color x tint x the groups' alpha.
  Color DrawColor(const UiElement& element) const;

 private:
  bool _drawn = false;
  Color _drawnColor, _drawnTint;
};

}  // namespace engine::ui
