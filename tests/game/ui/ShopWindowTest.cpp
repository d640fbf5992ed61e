/*
 * Exercises the shop through its tabs, cells and unlock button against the real skin data. The
 * expected lists and prices come from the skin manager and the static shop data, so the tests
 * follow changes in the content. Coins and owned items are often changed while the shop is open,
 * which checks that cells and button keep up without reopening. Cell n stands for item n of the
 * category's full list, and several tests rely on that shared order.
 */
#include <gtest/gtest.h>

#include "core/ui/SimpleList.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/managers/SkinManager.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/ShopItem.h"
#include "game/ui/ShopWindow.h"
#include "support/WindowFixture.h"

namespace shoptest {

using engine::GameObject;
using game::ShopWindow;
using game::SkinType;

class ShopWindowTest : public testsupport::WindowFixture {
 protected:
  GameObject* Open() {
    GameObject* shop = Ui().OpenWindow<ShopWindow>();
    Seconds(0.3f);
    return shop;
  }
  game::SkinManager& Skins() { return *core::GameManager::instance()->GetManager<game::SkinManager>(); }
  static engine::Transform& Cells(GameObject* shop) { return Part(shop, "Items")->transform(); }
  // The cell of the n-th item (child 0 is the inactive template).
  static GameObject* Cell(GameObject* shop, size_t n) { return Cells(shop).GetChild(n + 1)->gameObject(); }
  static engine::ui::Button* UnlockButton(GameObject* shop) {
    return Part(shop, "UnlockRandomSkinButton")->GetComponent<engine::ui::Button>();
  }
  int Price(SkinType type) { return Static().ShopData.GetPrice(type); }
};

TEST_F(ShopWindowTest, OpensOnTheSkinsWithTheirPriceAndScrollsToTheActiveSkin) {
  // Make the active skin one far down the list, so the scroll has somewhere to go.
  const core::ResourceList skins = Skins().GetAllSkins(SkinType::Skin, false);
  // Index 6 is used below, so at least seven skins are needed.
  ASSERT_GT(skins.size(), 6u);
  God().AddItemAmount(*skins[6], 1);
  Skins().ActivateSkin(*skins[6]);
  // Opened without the helper, whose 0.3 s would already let the scroll begin and spoil the start
  // position read below.
  GameObject* shop = Ui().OpenWindow<ShopWindow>();
  EXPECT_EQ(shop->GetComponent<ShopWindow>()->CurrentSkinType(), SkinType::Skin);
  // One more child than there are skins, for the inactive template.
  EXPECT_EQ(Cells(shop).childCount(), skins.size() + 1);
  EXPECT_EQ(Part(shop, "UnlockRandomSkinButton.Amount")->GetComponent<engine::ui::Text>()->text(),
            std::to_string(Price(SkinType::Skin)));
  auto* scroll = Part(shop, "ItemsPanel")->GetComponent<engine::ui::ScrollRect>();
  const float start = scroll->horizontalNormalizedPosition();
  Seconds(0.7f);  // 0.05 s wait, then a 0.5 s scroll
  EXPECT_GT(scroll->horizontalNormalizedPosition(), start + 0.1f);
  // The active cell now sits in the middle of the view.
  const float cellX = CentreOf(Cell(shop, 6)).x;
  const float viewX = CentreOf(Part(shop, "Viewport")).x;
  EXPECT_NEAR(cellX, viewX, 2.f);
  EXPECT_TRUE(Part(Cell(shop, 6), "Selected")->activeSelf());
}

TEST_F(ShopWindowTest, TabsRebuildTheListForTheirCategoryOldTabFirst) {
  GameObject* shop = Open();
  auto* window = shop->GetComponent<ShopWindow>();
  // The skins tab comes last because the shop opens on it; clicked first, it would already be on
  // and prove nothing.
  const std::pair<const char*, SkinType> tabs[] = {{"TabsContainer.TextsToggle", SkinType::TextSkin},
                                                   {"TabsContainer.BombsToggle", SkinType::Bomb},
                                                   {"TabsContainer.PetsToggle", SkinType::PetSkin},
                                                   {"TabsContainer.TrailsToggle", SkinType::TrailSkin},
                                                   {"TabsContainer.SkinsToggle", SkinType::Skin}};
  for (auto [path, type] : tabs) {
    SCOPED_TRACE(path);
    ClickOn(shop, path);
    EXPECT_TRUE(Part(shop, path)->GetComponent<engine::ui::Toggle>()->isOn());
    EXPECT_EQ(window->CurrentSkinType(), type);
    EXPECT_EQ(Cells(shop).childCount(), Skins().GetAllSkins(type, false).size() + 1);
    auto* first = Cell(shop, 0)->GetComponent<game::ShopItem>();
    // Compares addresses: the cell has to refer to the very object in the skin manager's list, not
    // to an equal copy.
    EXPECT_EQ(first->Data.As<core::ResourceStaticData>(), Skins().GetAllSkins(type, false)[0].get());
  }
}

TEST_F(ShopWindowTest, UnlockButtonIsPressableOnlyWithTheCoinsAndFollowsThemWhileOpen) {
  // One coin short is the closest case that must still be refused. With a price of 100, 99 coins
  // leave the button dead, 100 make it pressable, and the purchase brings them to 0.
  God().SetResourceAmount("Coins", Price(SkinType::Skin) - 1);
  GameObject* shop = Open();
  EXPECT_TRUE(Shown(shop, "UnlockRandomSkinButton"));
  EXPECT_FALSE(UnlockButton(shop)->interactable);
  // The click must be ignored, so neither the coins nor the button may change.
  ClickOn(shop, "UnlockRandomSkinButton");
  EXPECT_EQ(God().GetResourceAmount("Coins"), Price(SkinType::Skin) - 1);

  God().SetResourceAmount("Coins", Price(SkinType::Skin));
  EXPECT_TRUE(UnlockButton(shop)->interactable);
  const int owned = Skins().GetUserSkinsCount(SkinType::Skin);
  ClickOn(shop, "UnlockRandomSkinButton");
  EXPECT_EQ(Skins().GetUserSkinsCount(SkinType::Skin), owned + 1);
  EXPECT_EQ(God().GetResourceAmount("Coins"), 0);
  // Paying has used up the coins, so the button goes dead again while the shop stays open.
  EXPECT_FALSE(UnlockButton(shop)->interactable);
}

TEST_F(ShopWindowTest, UnlockingTheLastLockedPricedItemHidesTheButton) {
  GameObject* shop = Open();
  ClickOn(shop, "TabsContainer.BombsToggle");
  // Gives the player the missing bombs of this list except the last. The random unlock then has a
  // single candidate, which makes its result certain.
  for (const auto& item : Skins().GetAllSkins(SkinType::Bomb, true))
    if (!God().HasItem(*item, 1) && item != Skins().GetAllSkins(SkinType::Bomb, true).back()) God().AddItemAmount(*item, 1);
  God().SetResourceAmount("Coins", Price(SkinType::Bomb));
  // Confirms that something is still locked before the purchase; otherwise the hidden button at
  // the end would prove nothing.
  ASSERT_TRUE(Shown(shop, "UnlockRandomSkinButton"));
  ClickOn(shop, "UnlockRandomSkinButton");
  EXPECT_FALSE(Skins().HasLockedSkins(SkinType::Bomb));
  // With nothing left to buy the button is hidden, not merely made unpressable as it is when coins
  // are short.
  EXPECT_FALSE(Shown(shop, "UnlockRandomSkinButton"));
}

TEST_F(ShopWindowTest, TappingCellsEquipsOwnedItemsAndIgnoresLockedPricedOnes) {
  God().SetResourceAmount("Coins", 0);
  GameObject* shop = Open();
  ClickOn(shop, "TabsContainer.PetsToggle");
  const core::ResourceList pets = Skins().GetAllSkins(SkinType::PetSkin, false);
  // Given while the shop is open, so the cell has to change from locked to unlocked by itself.
  God().AddItemAmount(*pets[1], 1);
  // Longer than the 0.05 s wait and the 0.5 s scroll, so the cells are at rest when they are
  // clicked.
  Seconds(0.7f);
  ASSERT_TRUE(Shown(Cell(shop, 1), "Unlocked"));
  ClickOn(Cell(shop, 1), "Unlocked");
  EXPECT_TRUE(Skins().IsActiveSkin(*pets[1]));
  EXPECT_TRUE(Part(Cell(shop, 1), "Selected")->activeSelf());
  EXPECT_EQ(God().PetSkinResourceIdent(), pets[1]->Ident);

  // The two assertions fix the case under test: an item that is neither owned nor marked as
  // rewarded. If the content changes, the test stops here.
  ASSERT_FALSE(God().HasItem(*pets[2], 1));
  ASSERT_FALSE(Static().ShopData.IsRewarded(pets[2].get()));
  ClickOn(Cell(shop, 2), "Locked");
  EXPECT_FALSE(God().HasItem(*pets[2], 1));
  // Tapping the locked cell must also leave the earlier choice in place.
  EXPECT_TRUE(Skins().IsActiveSkin(*pets[1]));
}

TEST_F(ShopWindowTest, LockedRewardedCellsShowTheirMark) {
  GameObject* shop = Open();
  const core::ResourceList skins = Skins().GetAllSkins(SkinType::Skin, false);
  for (size_t i = 0; i < skins.size(); ++i) {
    // Owned items are skipped because the mark concerns locked cells. The rest are checked both
    // ways, so a locked item that is not rewarded must not carry the mark.
    if (God().HasItem(*skins[i], 1)) continue;
    SCOPED_TRACE(skins[i]->Ident);
    EXPECT_EQ(Part(Cell(shop, i), "Rewarded")->activeSelf(), Static().ShopData.IsRewarded(skins[i].get()));
  }
}

TEST_F(ShopWindowTest, OwnedCellsShowTheItemsIconElseTheirName) {
  GameObject* shop = Open();
  auto* icon = Part(Cell(shop, 0), "Icon")->GetComponent<engine::ui::Image>();
  // Makes sure the icon file exists, so that a failure below points at the cell and not at a
  // missing picture.
  ASSERT_TRUE(engine::Resources::Exists(Skins().GetAllSkins(SkinType::Skin, false)[0]->IconPath(), "png"));
  EXPECT_NE(icon->texture(), nullptr);
  EXPECT_FALSE(Part(Cell(shop, 0), "Name")->activeSelf());

  // An item whose icon is missing names itself instead.
  auto nameless = std::make_shared<core::ResourceStaticData>();
  nameless->Ident = "NoSuchItem";
  nameless->Type = "Resources";
  auto* item = Cell(shop, 1)->GetComponent<game::ShopItem>();
  // The item has to be owned before the cell receives it, since the name in place of the icon is
  // checked for owned cells.
  God().AddItemAmount(*nameless, 1);
  // Puts the made-up item into an existing cell, so no change to the shop's own data is needed.
  item->SetData(core::ListValue::Of<core::ResourceStaticData>(nameless));
  EXPECT_TRUE(Part(Cell(shop, 1), "Name")->activeSelf());
  EXPECT_EQ(Part(Cell(shop, 1), "Name")->GetComponent<engine::ui::Text>()->text(), nameless->Name());
}

TEST_F(ShopWindowTest, ClosingTheShopBringsTheMainMenuBack) {
  GameObject* shop = Open();
  ClickOn(shop, "CloseButton");
  EXPECT_FALSE(Ui().HasWindow<ShopWindow>());
  EXPECT_TRUE(Ui().HasWindow<game::MainMenuWindow>());
}

}  // namespace shoptest
