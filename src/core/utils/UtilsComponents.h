#pragma once

namespace core {
// Registers the small behaviour components of the utility library.
void RegisterUtilsComponents();
}  // namespace core
