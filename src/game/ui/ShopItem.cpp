/*
 * Draws one shop cell from the player's ownership of its item and turns clicks into wearing or
 * unlocking it. While enabled, the cell listens to its own button and to the player's data, so a
 * purchase or a change of skin that raises the data event redraws it without the list being
 * refilled.
 */
#include "game/ui/ShopItem.h"

#include "core/data/static/ResourceStaticData.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/managers/SkinManager.h"
#include "game/ui/GameWindowServices.h"

namespace game {

using namespace windows;
using core::SceneObjectUtils;

namespace {

// A child absent from the cell's template is skipped, so templates may leave out any of these
// parts.
void Show(engine::GameObject* root, std::string_view name, bool shown) {
  if (engine::GameObject* go = SceneObjectUtils::FindDescendant(root, name)) go->SetActive(shown);
}

}  // namespace

void ShopItem::OnEnable() {
  if (auto* button = GetComponent<engine::ui::Button>()) _click = button->onClick.Subscribe(this, [this] { OnClick(); });
  _godChanged = God().UserDataChangedEvent.Subscribe(this, [this] { UpdateInternal(); });
}

void ShopItem::OnDisable() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.Unsubscribe(_click);
  // The player's data is reached only while a game manager exists; during shutdown a cell can be
  // disabled after it has gone.
  if (core::GameManager::instance()) God().UserDataChangedEvent.Unsubscribe(_godChanged);
}

void ShopItem::UpdateInternal() {
  const core::ResourceStaticData* item = Data.As<core::ResourceStaticData>();
  if (!item) return;
  const bool owned = God().HasItem(*item, 1);
  Show(gameObject(), "Locked", !owned);
  Show(gameObject(), "Unlocked", owned);
  if (owned) {
    // Icons are rendered from the items' templates; an item without one shows its name instead.
    const bool hasIcon = engine::Resources::Exists(item->IconPath(), "png");
    if (auto* icon = SceneObjectUtils::FindDescendant(gameObject(), "Icon"))
      if (auto* image = icon->GetComponent<engine::ui::Image>(); image && hasIcon) {
        image->SetTexture(item->Icon());
        // White leaves the texture untinted, replacing any colour the template gave the image.
        image->color = {1, 1, 1, 1};
      }
    if (auto* label = SceneObjectUtils::FindDescendant(gameObject(), "Name")) {
      if (auto* text = label->GetComponent<engine::ui::Text>()) text->set_text(item->Name());
      label->SetActive(!hasIcon);
    }
    Show(gameObject(), "Selected", Registry().GetManager<SkinManager>()->IsActiveSkin(*item));
  } else {
    Show(gameObject(), "Selected", false);
    Show(gameObject(), "Rewarded", StaticData().ShopData.IsRewarded(item));
  }
}

void ShopItem::OnClick() {
  // A shared pointer is taken here, unlike in UpdateInternal, because UnlockRewardedSkin needs
  // one.
  auto item = Data.Shared<core::ResourceStaticData>();
  if (!item) return;
  SkinManager* skins = Registry().GetManager<SkinManager>();
  // Ownership is tested first, so a rewarded item already owned is put on and not offered again. A
  // locked item that is not rewarded ignores the click.
  if (God().HasItem(*item, 1))
    skins->ActivateSkin(*item);
  else if (StaticData().ShopData.IsRewarded(item.get()))
    skins->UnlockRewardedSkin(std::const_pointer_cast<core::ResourceStaticData>(item));
}

}  // namespace game
