#pragma once
#include "engine/object/Component.h"

namespace engine::ui {

// Clips the graphics below its object to its rectangle (on the screen, as an axis-aligned box),
// for drawing and for the pointer alike. Masks inside masks clip to the overlap.
class RectMask2D : public Component {};

}  // namespace engine::ui
