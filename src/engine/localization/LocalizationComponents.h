#pragma once

namespace engine {
// Registers Localize and LocalizationParamsManager with the ComponentRegistry.
void RegisterLocalizationComponents();
}  // namespace engine
