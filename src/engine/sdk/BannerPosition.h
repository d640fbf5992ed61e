#pragma once

namespace engine::sdk {

// Where the banner strip sits on the screen.
enum class BannerPosition { TopCenter, Centered, BottomCenter };

}  // namespace engine::sdk
