#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/sdk/BannerPosition.h"

namespace engine::sdk {

// A created banner, as the strip at its position draws it.
struct BannerState {
  std::string AdUnitIdentifier;
  BannerPosition Position = BannerPosition::BottomCenter;
  Color BackgroundColor{0, 0, 0, 0};
  bool Visible = false;
  bool Loaded = false;  // has content; an empty visible banner shows only its background
  int Refreshes = 0;    // successful loads so far
};

}  // namespace engine::sdk
