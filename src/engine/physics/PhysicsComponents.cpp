/*
 * Tells the component registry how to fill physics components from JSON. Each named field gets a
 * reader that decodes the value with FieldCodec and passes it to the component's own setter, so
 * loaded values meet the same checks as values set from code. The center and isTrigger fields are
 * shared by the three collider types.
 */
#include "engine/physics/PhysicsComponents.h"

#include <type_traits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

// A JSON field that goes through the component's setter (declared on C, a base of T); the default
// is the member initialiser.
template <class T, class C, class V>
auto SetterOn(void (C::*set)(V)) {
  using Value = std::decay_t<V>;
  // Captures only the member pointer, so one reader serves whichever instance of T it is handed.
  return [set](T& c, const nlohmann::json& j, const LoadContext& ctx, std::string& err) {
    Value v{};
    // On failure the setter is not called, so the component keeps its current value.
    if (!FieldCodec<Value>::Read(j, v, ctx, err)) return false;
    (c.*set)(v);
    return true;
  };
}

// For setters declared on T itself, which is deduced from the member pointer. Inherited ones need
// SetterOn<T>, since &BoxCollider::SetCenter has the type of a Collider member.
template <class T, class V>
auto Setter(void (T::*set)(V)) {
  return SetterOn<T>(set);
}

template <class T>
void ColliderFields(ComponentTypeBuilder<T>& type) {
  type.Custom("center", SetterOn<T>(&Collider::SetCenter)).Custom("isTrigger", SetterOn<T>(&Collider::SetIsTrigger));
}

}  // namespace

void RegisterPhysicsComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<Rigidbody>("Rigidbody")
      .Custom("mass", Setter(&Rigidbody::SetMass))
      .Custom("drag", Setter(&Rigidbody::SetDrag))
      .Custom("useGravity", Setter(&Rigidbody::SetUseGravity))
      .Custom("isKinematic", Setter(&Rigidbody::SetIsKinematic))
      .Custom("freezeRotation", Setter(&Rigidbody::SetFreezeRotation))
      .Custom("velocity", Setter(&Rigidbody::SetVelocity));

  auto box = registry.Register<BoxCollider>("BoxCollider");
  ColliderFields(box);
  box.Custom("size", Setter(&BoxCollider::SetSize));

  auto capsule = registry.Register<CapsuleCollider>("CapsuleCollider");
  ColliderFields(capsule);
  capsule.Custom("radius", Setter(&CapsuleCollider::SetRadius)).Custom("height", Setter(&CapsuleCollider::SetHeight));

  auto sphere = registry.Register<SphereCollider>("SphereCollider");
  ColliderFields(sphere);
  sphere.Custom("radius", Setter(&SphereCollider::SetRadius));
}

}  // namespace engine
