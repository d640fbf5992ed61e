#pragma once
#include <memory>

#include "core/ui/BaseWindow.h"
#include "engine/object/Event.h"
#include "engine/tween/Tween.h"
#include "game/data/SkinType.h"

namespace core {
class ResourceStaticData;
class SimpleList;
}  // namespace core
namespace engine::ui {
class ScrollRect;
}

namespace game {

// The cosmetic shop: five category tabs over a horizontally scrolling list of cells, a button
// that unlocks a random priced item of the category, and free coins for an advertisement.
class ShopWindow : public core::BaseWindow {
 public:
  static constexpr float SCROLL_DELAY = 0.05f;
  static constexpr float SCROLL_TIME = 0.5f;
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("ShopWindow")); }

  bool GetNeedUpdateShield() const override { return false; }
  void Init() override;
  void Destroy() override {}
  // Brings the main menu back.
  void Close() override;

  void UpdateView();
  void UpdateFreeMoneyButton();
  void UpdateUnlockRandomSkinButton();
  void ScrollToCurrent();
  void ScrollToResource(const std::shared_ptr<core::ResourceStaticData>& item);
  void ScrollToIndex(float normalizedPosition);

  void OnSkinsToggleChanged(bool) { ShowCategory(SkinType::Skin); }
  void OnTextsToggleChanged(bool) { ShowCategory(SkinType::TextSkin); }
  void OnBombsToggleChanged(bool) { ShowCategory(SkinType::Bomb); }
  void OnPetsToggleChanged(bool) { ShowCategory(SkinType::PetSkin); }
  void OnTrailsToggleChanged(bool) { ShowCategory(SkinType::TrailSkin); }
  void OnFreeMoneyButtonClick();
  void OnUnlockRandomSkinButton();
  void OnGodChanged() { UpdateUnlockRandomSkinButton(); }

  SkinType CurrentSkinType() const { return _currentSkinType; }

 private:
  void ShowCategory(SkinType type);
  core::SimpleList* List() const;
  engine::ui::ScrollRect* Scroll() const;

  SkinType _currentSkinType = SkinType::Skin;
  engine::Tween _scroll;
};

}  // namespace game
