/*
 * Runs the shop: a tab picks the category, the category fills the list, and the list then scrolls
 * to the skin in use. _currentSkinType is the state that ties these together, read by the list,
 * the random unlock button and the scrolling. A change in the player's data refreshes only the
 * unlock button here, since the cells listen for it themselves. Closing goes back through the main
 * menu.
 */
#include "game/ui/ShopWindow.h"

#include <algorithm>

#include "core/ui/SimpleList.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/managers/FreeMoneyManager.h"
#include "game/managers/SampleSceneCameraManager.h"
#include "game/managers/SkinManager.h"
#include "game/ui/GameWindowServices.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/UIExtensions.h"

namespace game {

using namespace windows;

void ShopWindow::Init() {
  Registry().GetManager<SampleSceneCameraManager>()->ActivateShopCamera();
  const std::pair<const char*, void (ShopWindow::*)(bool)> tabs[] = {
      {"TabsContainer.SkinsToggle", &ShopWindow::OnSkinsToggleChanged},
      {"TabsContainer.TextsToggle", &ShopWindow::OnTextsToggleChanged},
      {"TabsContainer.BombsToggle", &ShopWindow::OnBombsToggleChanged},
      {"TabsContainer.PetsToggle", &ShopWindow::OnPetsToggleChanged},
      {"TabsContainer.TrailsToggle", &ShopWindow::OnTrailsToggleChanged},
  };
  // The handler is copied into the lambda because the tabs table is local and ends with Init. A
  // toggle the template lacks is skipped.
  for (const auto& tab : tabs)
    if (auto* toggle = PartComponent<engine::ui::Toggle>(tab.first))
      toggle->onValueChanged.Subscribe(this, [this, handler = tab.second](bool on) { (this->*handler)(on); });
  God().UserDataChangedEvent.Subscribe(this, [this] { OnGodChanged(); });
  UpdateFreeMoneyButton();
  UpdateView();
}

void ShopWindow::Close() {
  Ui().OpenWindow<MainMenuWindow>();
  BaseWindow::Close();
}

void ShopWindow::ShowCategory(SkinType type) {
  _currentSkinType = type;
  UpdateView();
}

core::SimpleList* ShopWindow::List() const { return PartComponent<core::SimpleList>("Items"); }
engine::ui::ScrollRect* ShopWindow::Scroll() const { return PartComponent<engine::ui::ScrollRect>("ItemsPanel"); }

// Refills the list for the current category, then refreshes the unlock button, whose price and
// state depend on that category too.
void ShopWindow::UpdateView() {
  if (core::SimpleList* list = List())
    list->SetData(core::MakeListData(Registry().GetManager<SkinManager>()->GetAllSkins(_currentSkinType, false)));
  UpdateUnlockRandomSkinButton();
  // Scrolling measures the cells' rectangles, so it runs SCROLL_DELAY after the data is set and
  // not in this same call.
  Invoke("ScrollToCurrent", SCROLL_DELAY, [this] { ScrollToCurrent(); });
}

void ShopWindow::UpdateUnlockRandomSkinButton() {
  engine::GameObject* go = Part("UnlockRandomSkinButton");
  auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr;
  if (!button) return;
  SkinManager* skins = Registry().GetManager<SkinManager>();
  if (auto* amount = PartComponent<engine::ui::Text>("UnlockRandomSkinButton.Amount"))
    amount->set_text(std::to_string(StaticData().ShopData.GetPrice(_currentSkinType)));
  // Visibility and usability are separate: the button stays while the category has locked skins,
  // but can be pressed only when SkinManager allows an unlock.
  go->SetActive(skins->HasLockedSkins(_currentSkinType));
  button->interactable = skins->CanUnlockRandomSkin(_currentSkinType);
  // This method runs again on each player data change and tab switch. Without the clearing,
  // handlers would pile up and one press would unlock several skins.
  button->onClick.Clear();
  button->onClick.Subscribe(this, [this] { OnUnlockRandomSkinButton(); });
}

void ShopWindow::UpdateFreeMoneyButton() {
  auto* button = PartComponent<engine::ui::Button>("FreeMoneyButton");
  if (!button) return;
  if (auto* amount = PartComponent<engine::ui::Text>("FreeMoneyButton.Amount"))
    amount->set_text(std::to_string(Registry().GetManager<FreeMoneyManager>()->GetFreeMoneyAmount()));
  button->onClick.Clear();
  button->onClick.Subscribe(this, [this] { OnFreeMoneyButtonClick(); });
}

void ShopWindow::OnFreeMoneyButtonClick() { Registry().GetManager<FreeMoneyManager>()->GetFreeMoney(); }

void ShopWindow::OnUnlockRandomSkinButton() {
  // A null result means nothing was unlocked, and the list stays where it is.
  if (auto item = Registry().GetManager<SkinManager>()->UnlockRandomSkin(_currentSkinType)) ScrollToResource(item);
}

void ShopWindow::ScrollToCurrent() { ScrollToResource(God().SkinResourceStaticData()); }

// Finds the item's cell by its place in the same skin list that filled the view, so both calls to
// GetAllSkins must use the same arguments.
void ShopWindow::ScrollToResource(const std::shared_ptr<core::ResourceStaticData>& item) {
  engine::ui::ScrollRect* scroll = Scroll();
  if (!scroll || !scroll->content) return;
  const core::ResourceList all = Registry().GetManager<SkinManager>()->GetAllSkins(_currentSkinType, false);
  const auto found = std::find(all.begin(), all.end(), item);
  // Stays -1 when the item is not in this category, as when the skin in use belongs to another
  // tab. Cells start at child 1, so item 0 maps to child 1, item 4 to child 5, and a missing item
  // to child 0.
  const int index = found == all.end() ? -1 : int(found - all.begin());
  engine::Transform& content = scroll->content->transform();
  // The content can hold fewer children than the list has items; then there is no cell to scroll
  // to.
  if (size_t(index + 1) >= content.childCount()) return;
  auto* target = content.GetChild(size_t(index + 1))->gameObject()->GetComponent<engine::ui::RectTransform>();
  if (!target) return;
  // Brings the rectangle up to date before its corners are measured below.
  target->ForceUpdate();
  ScrollToIndex(UIExtensions::GetNormalizedPosition(*scroll, *target, UIExtensions::Axis::Horizontal));
}

void ShopWindow::ScrollToIndex(float normalizedPosition) {
  engine::ui::ScrollRect* scroll = Scroll();
  if (!scroll) return;
  // The tween's callbacks hold this reference and test it on each call, because the scroll view
  // may be destroyed before SCROLL_TIME has passed.
  engine::Ref<engine::ui::ScrollRect> target(scroll);
  _scroll = engine::Tweens::To([target] { return target ? target->horizontalNormalizedPosition() : 0.f; },
                               [target](float v) {
                                 if (target) target->SetHorizontalNormalizedPosition(v);
                               },
                               normalizedPosition, SCROLL_TIME);
  _scroll.SetTarget(static_cast<const engine::Object*>(scroll));
}

}  // namespace game
