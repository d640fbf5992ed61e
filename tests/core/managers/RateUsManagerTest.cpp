// The store page the rate-us button opens.
#include "core/managers/RateUsManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Os.h"
#include "support/UrlRecorder.h"

namespace {

// All lower or all upper case selects the second scheme, but the mixed "Huawei" does not, nor does
// the word at the very start with no dot before it. The braces case shows that an identifier is
// inserted as plain text and not treated as a format.
TEST(RateUsManagerTest, HuaweiBuildsUseTheirStoresSchemeAndEveryOtherTheMarketOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"com.hotfuse.game", "market://details?id=com.hotfuse.game"},
      {"com.hotfuse.game.huawei", "appmarket://details?id=com.hotfuse.game.huawei"},
      {"com.HUAWEI.hotfuse", "appmarket://details?id=com.HUAWEI.hotfuse"},
      {"com.Huawei.hotfuse", "market://details?id=com.Huawei.hotfuse"},
      {"huawei.hotfuse", "market://details?id=huawei.hotfuse"},
      {"com.{0}.game", "market://details?id=com.{0}.game"},
  };
  for (const auto& [identifier, url] : cases) EXPECT_EQ(core::RateUsManager::StoreUrl(identifier), url) << identifier;
}

TEST(RateUsManagerTest, ShowOpensThePageOfThisApplication) {
  testsupport::UrlRecorder handler;
  // The identifier is static, so it is set before Show builds the address and put back to the
  // default at the end.
  engine::Os::SetPackageIdentifier("com.hotfuse.game.huawei");
  engine::World world;
  engine::GameObject::Create("GameManager")->AddComponent<core::RateUsManager>()->Show();
  EXPECT_EQ(handler.Recorded(), "1|appmarket://details?id=com.hotfuse.game.huawei");
  engine::Os::SetPackageIdentifier(engine::Os::DEFAULT_PACKAGE_IDENTIFIER);
}

}  // namespace
