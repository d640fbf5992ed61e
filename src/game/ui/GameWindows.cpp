/*
 * Lets a window be opened by a class name known only at run time, although UiManager takes the
 * class as a template argument. One shared table maps each name to a function that makes the typed
 * call; listing and opening both read it, so they cannot disagree.
 */
#include "game/ui/GameWindows.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "core/managers/GameManager.h"
#include "core/ui/BaseWindow.h"
#include "core/ui/BlockWindow.h"
#include "core/ui/DialogWindow.h"
#include "core/ui/GDPRWindow.h"
#include "core/ui/UiManager.h"
#include "core/ui/WarningWindow.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/NoInternetWindow.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/ResultWindow.h"
#include "game/ui/RewardedWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/StartWindow.h"
#include "game/ui/TutorialWindow.h"
#include "game/ui/WaitingPlayersWindow.h"

namespace game {

namespace {

// T is fixed when the template is instantiated, so the lambda captures nothing. The name is passed
// by hand and must match the class. The pair has a const key because that is the map's own element
// type.
template <class T>
std::pair<const std::string, std::function<void(core::UiManager&)>> Opener(const char* name) {
  return {name, [](core::UiManager& ui) { ui.OpenWindow<T>(); }};
}

using Openers = std::unordered_map<std::string, std::function<void(core::UiManager&)>>;

// Built on the first call and kept from then on. A window left out here cannot be opened by name,
// even if it is registered as a component.
const Openers& AllOpeners() {
  static const Openers OPENERS = {
      Opener<MainMenuWindow>("MainMenuWindow"),
      Opener<ShopWindow>("ShopWindow"),
      Opener<ResultWindow>("ResultWindow"),
      Opener<SettingsWindow>("SettingsWindow"),
      Opener<NoInternetWindow>("NoInternetWindow"),
      Opener<RateUsWindow>("RateUsWindow"),
      Opener<StartWindow>("StartWindow"),
      Opener<WaitingPlayersWindow>("WaitingPlayersWindow"),
      Opener<TutorialWindow>("TutorialWindow"),
      Opener<core::WarningWindow>("WarningWindow"),
      Opener<core::DialogWindow>("DialogWindow"),
      Opener<core::BlockWindow>("BlockWindow"),
      Opener<core::GDPRWindow>("GDPRWindow"),
      Opener<RewardedWindow>("RewardedWindow"),
      Opener<core::BaseWindow>("BaseWindow"),
  };
  return OPENERS;
}

}  // namespace

std::vector<std::string> GameWindows::Names() {
  std::vector<std::string> names;
  for (const auto& [name, open] : AllOpeners()) names.push_back(name);
  // The table is unordered, so without the sort the order of names could differ between builds.
  std::sort(names.begin(), names.end());
  return names;
}

bool GameWindows::Open(const std::string& className) {
  const Openers& openers = AllOpeners();
  core::GameManager* gm = core::GameManager::instance();
  auto it = openers.find(className);
  // The null test has to come first, since the next one uses `gm`. An unknown name is refused
  // before any window is touched.
  if (!gm || !gm->HasManager<core::UiManager>() || it == openers.end()) return false;
  it->second(*gm->GetManager<core::UiManager>());
  return true;
}

// The name is looked up only in Open, after the closing: an unknown one returns false with the
// other windows already told to close.
bool GameWindows::OpenAlone(const std::string& className) {
  core::GameManager* gm = core::GameManager::instance();
  if (!gm || !gm->HasManager<core::UiManager>()) return false;
  auto* ui = gm->GetManager<core::UiManager>();
  for (engine::GameObject* open : ui->Windows()) ui->CloseWindow(open, true, false);
  return Open(className);
}

}  // namespace game
