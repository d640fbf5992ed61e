#pragma once

namespace core {

// Window classes and list widgets of the frame, by the names templates use.
void RegisterUiComponents();

}  // namespace core
