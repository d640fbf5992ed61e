/*
 * Fills the component registry with the utility behaviours, tying each type to a name. Field
 * entries pair a key with a public member and, for plain values, a default. Types without field
 * entries are registered by name alone.
 */
#include "core/utils/UtilsComponents.h"

#include "core/utils/Billboard.h"
#include "core/utils/EffectController.h"
#include "core/utils/LockRotation.h"
#include "core/utils/LookAlongDirection2.h"
#include "core/utils/LookAlongDirection3.h"
#include "core/utils/RandomRotator.h"
#include "core/utils/RigidBodyVelocityHelper.h"
#include "core/utils/Rotator.h"
#include "core/utils/TextureMover.h"
#include "core/utils/UVChanged.h"
#include "engine/scene/ComponentRegistry.h"

namespace core {

namespace {
// The inherited field seen as a member of the concrete type, as the registry wants it.
template <class T>
float T::*MinVelocityOf() {
  // A pointer to an inherited member has the base class in its type, even when spelled through the
  // derived class, so it has to be converted to name T. The cast compiles only while T derives
  // from BaseLookAlongDirection, and not virtually.
  return static_cast<float T::*>(&BaseLookAlongDirection::MinVelocity);
}
}  // namespace

void RegisterUtilsComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  // These defaults repeat the member initialisers of the class, so a change to one needs the same
  // change in the other to keep them equal.
  registry.Register<Rotator>("Rotator")
      .Field("Rotation", &Rotator::Rotation, engine::Vector3{0, 10, 0})
      .Field("Time", &Rotator::Time, 1.f);
  registry.Register<RandomRotator>("RandomRotator");
  registry.Register<LockRotation>("LockRotation");
  registry.Register<Billboard>("Billboard");
  // MeshFilter is given no default; while it is unset, SetUv uses the object's own MeshFilter.
  registry.Register<UVChanged>("UVChanged")
      .Field("Index", &UVChanged::Index, 0)
      .Field("Count", &UVChanged::Count, 7)
      .Field("MeshFilter", &UVChanged::MeshFilter);
  registry.Register<TextureMover>("TextureMover")
      .Field("OffsetXSpeed", &TextureMover::OffsetXSpeed, 0.f)
      .Field("OffsetYSpeed", &TextureMover::OffsetYSpeed, 0.f);
  registry.Register<EffectController>("EffectController");
  registry.Register<RigidBodyVelocityHelper>("RigidBodyVelocityHelper");
  registry.Register<BaseLookAlongDirection>("BaseLookAlongDirection")
      .Field("MinVelocity", &BaseLookAlongDirection::MinVelocity, 0.01f);
  registry.Register<LookAlongDirection3>("LookAlongDirection3")
      .Field("MinVelocity", MinVelocityOf<LookAlongDirection3>(), 0.01f);
  registry.Register<LookAlongDirection2>("LookAlongDirection2")
      .Field("MinVelocity", MinVelocityOf<LookAlongDirection2>(), 0.01f);
}

}  // namespace core
