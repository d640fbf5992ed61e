#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

template <class T>
bool ReadEnabled(T& c, const nlohmann::json& j, const LoadContext& ctx, std::string& err) {
  bool on = true;
  if (!FieldCodec<bool>::Read(j, on, ctx, err)) return false;
  c.SetEnabled(on);
  return true;
}

}  // namespace

void RegisterAnimComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<Animator>("Animator")
      .Custom("enabled", ReadEnabled<Animator>)
      .Field("speed", &Animator::speed, 1.f)
      .Field("BlendTime", &Animator::BlendTime, 0.15f);
  registry.Register<TwoBoneIK>("TwoBoneIK")
      .Custom("enabled", ReadEnabled<TwoBoneIK>)
      .Field("Root", &TwoBoneIK::Root)
      .Field("Upper", &TwoBoneIK::Upper)
      .Field("Lower", &TwoBoneIK::Lower)
      .Field("End", &TwoBoneIK::End)
      .Field("Target", &TwoBoneIK::Target)
      .Field("Hint", &TwoBoneIK::Hint)
      .Field("Weight", &TwoBoneIK::Weight, 1.f);
}

}  // namespace engine
