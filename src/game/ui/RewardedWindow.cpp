#include "game/ui/RewardedWindow.h"

namespace game {

void RewardedWindow::Init() {
  OnClick("CancelButton", [this] { OnCancelButtonClick(); });
  OnClick("CustomCloseButton", [this] { OnCloseButtonClick(); });
}

}  // namespace game
