#pragma once
#include "engine/object/Component.h"

namespace engine::ui {

// Lets the pointer reach the graphics of the canvas on its object. Disabling it makes the whole
// canvas transparent to the pointer (it neither takes nor blocks touches).
class GraphicRaycaster : public Component {};

}  // namespace engine::ui
