#pragma once

namespace engine {

// Registers the navigation component types with the component registry.
void RegisterNavComponents();

}  // namespace engine
