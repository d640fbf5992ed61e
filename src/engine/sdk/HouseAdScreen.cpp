/*
 * Mirrors the ad state onto a screen instantiated from a template. Update polls the mediation
 * object, builds the screen when an ad or banner is first wanted, then refreshes the full-screen
 * part and the banner part; only the close button sends anything back. The two Show methods rely
 * on Update having checked _sdk and built the screen.
 */
#include "engine/sdk/HouseAdScreen.h"

#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

namespace {
// Gives null for a missing root or path, so a template that lacks a part just goes without it.
GameObject* Part(GameObject* root, std::string_view path) {
  Transform* t = root ? root->transform().Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}
void SetActive(GameObject* root, std::string_view path, bool active) {
  if (GameObject* go = Part(root, path); go && go->activeSelf() != active) go->SetActive(active);
}
}  // namespace

bool HouseAdScreen::Build() {
  if (_screen) return true;
  // One attempt only: a missing template is not looked up again every frame.
  if (_tried) return false;
  _tried = true;
  if (!Resources::Exists(TEMPLATE)) return false;
  GameObject* screen = Instantiate(TEMPLATE);
  if (!screen) return false;
  World::Current()->DontDestroyOnLoad(screen);
  if (auto* close = Part(screen, "Fullscreen/CloseButton"); close && close->GetComponent<ui::Button>())
    close->GetComponent<ui::Button>()->onClick.Subscribe(this, [this] {
      // Checked at click time, since Detach() may have cleared the pointer after the subscription
      // was made.
      if (_sdk) _sdk->CloseAd();
    });
  _screen = screen;
  return true;
}

void HouseAdScreen::Update() {
  if (!_sdk || !World::Current()->IsDrawEnabled()) return;
  const bool wanted = _sdk->ShowingAd().has_value() || _sdk->AnyBannerVisible();
  // Once built, the screen is still refreshed when nothing is wanted, which is what hides its
  // parts again.
  if (!wanted && !_screen) return;
  if (!Build()) return;
  ShowFullscreen();
  ShowBanner();
}

void HouseAdScreen::ShowFullscreen() {
  GameObject* screen = _screen.Get();
  const std::optional<FullscreenAdState> ad = _sdk->ShowingAd();
  SetActive(screen, "Fullscreen", ad.has_value());
  if (!ad) return;
  if (GameObject* countdown = Part(screen, "Fullscreen/Countdown"))
    if (auto* text = countdown->GetComponent<ui::Text>()) {
      // Rounded up, so 2.1 seconds left shows 3 and the last second shows 1 until the text is
      // emptied at zero.
      const int seconds = int(std::ceil(ad->SecondsLeft));
      const bool rewarded = ad->Format == AdFormat::Rewarded;
      text->set_text(ad->SecondsLeft > 0 ? (rewarded ? "Reward in " : "Close in ") + std::to_string(seconds)
                                         : std::string());
    }
  SetActive(screen, "Fullscreen/Reward", ad->RewardEarned);
  SetActive(screen, "Fullscreen/CloseButton", ad->Closable);
}

void HouseAdScreen::ShowBanner() {
  GameObject* screen = _screen.Get();
  const std::optional<BannerState> banner = _sdk->VisibleBanner();
  SetActive(screen, "Banner", banner.has_value());
  if (!banner) return;
  GameObject* strip = Part(screen, "Banner");
  if (!strip) return;
  if (auto* image = strip->GetComponent<ui::Image>()) image->color = banner->BackgroundColor;
  SetActive(screen, "Banner/Label", banner->Loaded);
  auto* rect = strip->GetComponent<ui::RectTransform>();
  if (!rect) return;
  // Anchors and pivot share y, which ties the strip's own top edge (1), middle (0.5) or bottom
  // edge (0) to the same height of its parent.
  const float y = banner->Position == BannerPosition::TopCenter ? 1.f : banner->Position == BannerPosition::Centered ? 0.5f : 0.f;
  rect->SetAnchors({0, y}, {1, y});
  rect->pivot = {0.5f, y};
}

}  // namespace engine::sdk
