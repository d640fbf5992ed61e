/*
 * Wires the cancel and close buttons, which both close the window.
 */
#include "game/ui/RewardedWindow.h"

namespace game {

void RewardedWindow::Init() {
  AddClick("CancelButton", [this] { OnCancelButtonClick(); });
  AddClick("CustomCloseButton", [this] { OnCloseButtonClick(); });
}

}  // namespace game
