#pragma once
#include "engine/math/Math.h"

namespace engine {

enum class NavLinkKind {
  Jump,   // over a gap to about the same height, or up when the jump clears the far edge
  Drop,   // off an edge down to a lower surface
  Climb,  // up a face the character climbs
};

// A one-way link between two surfaces that the character's own moves can cross. It belongs to
// the tile of its start.
struct NavLink {
  Vector3 Start{0};
  Vector3 End{0};
  NavLinkKind Kind = NavLinkKind::Jump;

  friend bool operator==(const NavLink&, const NavLink&) = default;
};

}  // namespace engine
