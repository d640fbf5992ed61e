#pragma once

namespace core {
// Registers LocalizationManager and RandomLocalization with the ComponentRegistry.
void RegisterLocalizationComponents();
}  // namespace core
