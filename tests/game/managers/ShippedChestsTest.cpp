// The shipped bundles, opened by the real chest rules: every one opens without a data error or
// the maintenance warning, gives only amounts above 0 and takes exactly its price.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/dynamic/UserData.h"
#include "core/managers/ChestsManager.h"
#include "core/managers/GameManager.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Resources.h"
#include "game/data/GameStaticDataContainer.h"
#include "support/LogCapture.h"

namespace {

TEST(ShippedChests, EveryBundleOpensCleanlyAndChargesItsPrice) {
  engine::Resources::SetRoot("");
  engine::World world;
  auto* registry = engine::GameObject::Create("GameManager")->AddComponent<core::GameManager>();
  auto* data = registry->AddManager(core::StaticDataContainer::LoadAsset<game::GameStaticDataContainer>());
  registry->AddManager(std::make_unique<core::DynamicDataContainer>());
  auto* chests = registry->AddManager<core::ChestsManager>();
  int maintenance = 0;
  chests->OnMaintenance.Subscribe([&](const std::string&) { ++maintenance; });
  ASSERT_FALSE(data->ChestsStatic.empty());
  engine::Random::InitState(5);

  for (const auto& chest : data->ChestsStatic) {
    for (int opening = 0; opening < 40; ++opening) {
      core::UserData user;
      for (const core::UserItemData& price : chest->Price) user.SetItemAmount(price.Type, price.Ident, price.Amount);
      testsupport::LogCapture log;

      auto items = chests->AddChestToUser(chest.get(), user);

      ASSERT_TRUE(items.has_value()) << chest->Ident;
      // Only the draw lines: no data error, no warning.
      for (size_t i = 0; i < log.lines.size(); ++i) {
        EXPECT_EQ(log.lines[i].rfind("Выдано ", 0), 0u) << log.lines[i];
        EXPECT_EQ(log.levels[i], engine::LogLevel::Info) << log.lines[i];
      }
      int given = 0;
      for (const core::UserItemData& item : *items) {
        if (!chest->Price.empty() && item.Ident == chest->Price[0].Ident) given += item.Amount;
        EXPECT_GT(item.Amount, 0) << chest->Ident << " " << item.Ident;
        EXPECT_NE(item.Type, core::ChestPartItemType::Chest) << chest->Ident;
      }
      // The whole price is taken (the first price item may also be among the gifts).
      if (!chest->Price.empty()) {
        EXPECT_EQ(user.GetItemAmount(chest->Price[0].Type, chest->Price[0].Ident), given) << chest->Ident;
      }
    }
  }
  EXPECT_EQ(maintenance, 0);
}

}  // namespace
