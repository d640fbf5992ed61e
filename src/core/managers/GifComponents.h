#pragma once

namespace core {
// Registers GifManager with the ComponentRegistry.
void RegisterGifComponents();
}  // namespace core
