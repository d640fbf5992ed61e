/*
 * Lists enabled lights in the order they were enabled; main() returns the oldest, so disabling it
 * passes the role to the next, or gives null.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/object/Transform.h"

namespace engine {

namespace {
std::vector<Light*>& Enabled() {
  static std::vector<Light*> lights;
  return lights;
}
}  // namespace

Light* Light::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

Vector3 Light::direction() const { return math::Normalized(transform().forward()); }

void Light::OnEnable() { Enabled().push_back(this); }
void Light::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
