#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/ui/GameWindows.h"

namespace gamewindowstest {

// `--window CLASS` opens windows by these names: every window template must be among them (the
// shield belongs to the window manager and is never opened on its own).
TEST(GameWindowsTest, EveryWindowTemplateCanBeOpenedByItsClassName) {
  std::vector<std::string> templates;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(HF_DEFAULT_ASSETS_DIR) + "/Prefabs/Windows"))
    if (entry.path().extension() == ".json" && entry.path().stem() != "WindowsShield")
      templates.push_back(entry.path().stem().string());
  std::sort(templates.begin(), templates.end());
  ASSERT_GE(templates.size(), 15u);
  EXPECT_EQ(game::GameWindows::Names(), templates);
}

}  // namespace gamewindowstest
