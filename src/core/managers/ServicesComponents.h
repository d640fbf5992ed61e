#pragma once

namespace core {
// Registers the connectivity, tutorial, performance and quality components with the
// ComponentRegistry, so scenes can carry them.
void RegisterServicesComponents();
}  // namespace core
