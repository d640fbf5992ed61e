#pragma once

namespace core {

// Where a banner is asked to appear; None keeps it where it is.
enum class BannerPlacementType { Top = 0, Bottom = 1, Center = 2, None = 3 };

}  // namespace core
