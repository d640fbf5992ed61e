/*
 * Registers the Animator and TwoBoneIK components with their field names and defaults. Plain
 * members go through Field, while the enabled switch and the culling mode have readers of their
 * own that return false on bad input.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

// The switch is changed through SetEnabled, not by writing a member. The value is decoded into a
// local first, so a failed read leaves the component as it was.
template <class T>
bool ReadEnabled(T& c, const nlohmann::json& j, const LoadContext& ctx, std::string& err) {
  bool on = true;
  if (!FieldCodec<bool>::Read(j, on, ctx, err)) return false;
  c.SetEnabled(on);
  return true;
}

// By name, as designers write it, or by number.
bool ReadCullingMode(Animator& a, const nlohmann::json& j, const LoadContext&, std::string& err) {
  static constexpr const char* NAMES[] = {"AlwaysAnimate", "CullUpdateTransforms"};
  // The index doubles as the enum value, so NAMES must keep the enum's order:
  // "CullUpdateTransforms" and 1 both give mode 1. The type checks come first because get_ref
  // throws on a JSON value that is not a string.
  for (int i = 0; i < 2; ++i)
    if ((j.is_string() && j.get_ref<const std::string&>() == NAMES[i]) || (j.is_number_integer() && j.get<int>() == i)) {
      a.cullingMode = AnimatorCullingMode(i);
      return true;
    }
  err = "expected \"AlwaysAnimate\" or \"CullUpdateTransforms\"";
  return false;
}

}  // namespace

void RegisterAnimComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<Animator>("Animator")
      .Custom("enabled", ReadEnabled<Animator>)
      .Field("speed", &Animator::speed, 1.f)
      .Field("BlendTime", &Animator::BlendTime, 0.15f)
      .Custom("cullingMode", ReadCullingMode);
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
