#include "core/utils/UtilsComponents.h"

#include "core/utils/LockRotation.h"
#include "core/utils/LookAlongDirection2.h"
#include "core/utils/LookAlongDirection3.h"
#include "core/utils/RandomRotator.h"
#include "core/utils/Rotator.h"
#include "engine/scene/ComponentRegistry.h"

namespace core {

namespace {
// The inherited field seen as a member of the concrete type, as the registry wants it.
template <class T>
float T::*MinVelocityOf() {
  return static_cast<float T::*>(&BaseLookAlongDirection::MinVelocity);
}
}  // namespace

void RegisterUtilsComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<Rotator>("Rotator")
      .Field("Rotation", &Rotator::Rotation, engine::Vector3{0, 10, 0})
      .Field("Time", &Rotator::Time, 1.f);
  registry.Register<RandomRotator>("RandomRotator");
  registry.Register<LockRotation>("LockRotation");
  registry.Register<BaseLookAlongDirection>("BaseLookAlongDirection")
      .Field("MinVelocity", &BaseLookAlongDirection::MinVelocity, 0.01f);
  registry.Register<LookAlongDirection3>("LookAlongDirection3")
      .Field("MinVelocity", MinVelocityOf<LookAlongDirection3>(), 0.01f);
  registry.Register<LookAlongDirection2>("LookAlongDirection2")
      .Field("MinVelocity", MinVelocityOf<LookAlongDirection2>(), 0.01f);
}

}  // namespace core
