/*
 * Sends both of its buttons to one handler, which opens the main menu and then closes this window.
 */
#include "game/ui/NoInternetWindow.h"

#include "game/ui/GameWindowServices.h"
#include "game/ui/MainMenuWindow.h"

namespace game {

void NoInternetWindow::Init() {
  AddClick("OkButton", [this] { OnCloseButtonClick(); });
  AddClick("CustomCloseButton", [this] { OnCloseButtonClick(); });
}

void NoInternetWindow::OnCloseButtonClick() {
  windows::Ui().OpenWindow<MainMenuWindow>(0);
  Close();
}

}  // namespace game
