#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::sdk {

class AdMediation;

// What the house-ad network puts on a window's screen, above everything of the game: the
// full-screen ad with its countdown and close button, and the banner strip at its place. Built
// from "Prefabs/Ads/HouseAd" on first use; follows the network's state every frame. Without
// drawing (headless) it builds nothing.
class HouseAdScreen : public Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/Ads/HouseAd";

  explicit HouseAdScreen(AdMediation* sdk) : _sdk(sdk) {}
  void Detach() { _sdk = nullptr; }

  void Update() override;
  GameObject* Screen() const { return _screen.Get(); }

 private:
  bool Build();
  void ShowFullscreen();
  void ShowBanner();

  AdMediation* _sdk;
  Ref<GameObject> _screen;
  bool _tried = false;
};

}  // namespace engine::sdk
