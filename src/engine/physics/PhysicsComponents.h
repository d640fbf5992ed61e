#pragma once

namespace engine {
// Registers Rigidbody, BoxCollider, CapsuleCollider and SphereCollider with the ComponentRegistry.
void RegisterPhysicsComponents();
}  // namespace engine
