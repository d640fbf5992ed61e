/*
 * Describes the camera components to the ComponentRegistry so that their fields can be read from
 * JSON by name. Plain members are bound directly, mostly with a default, while the blend
 * definition and the shake envelope, structs inside their components, go through custom readers.
 * Those readers answer false and leave the reason in err when the JSON does not fit.
 */
#include "engine/camera/CameraComponents.h"

#include <array>
#include <string_view>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

using nlohmann::json;

// Indexed by the value of CameraBlendStyle: entry 3, "EaseOut", is read as CameraBlendStyle(3).
// Reordering one without the other changes what a saved style means.
constexpr std::array<std::string_view, 5> BLEND_STYLES = {"Cut", "Linear", "EaseIn", "EaseOut", "EaseInOut"};

bool ReadBlendStyle(const json& j, CameraBlendStyle& out, std::string& err) {
  if (j.is_string())
    for (size_t i = 0; i < BLEND_STYLES.size(); ++i)
      if (j.get_ref<const std::string&>() == BLEND_STYLES[i]) {
        out = CameraBlendStyle(i);
        return true;
      }
  // Reached by values that are not strings and by unknown names alike; the match is exact, so
  // "linear" ends up here too.
  err = "expected one of";
  for (std::string_view n : BLEND_STYLES) err += std::string(" \"") + std::string(n) + "\"";
  return false;
}

// { "style": "EaseInOut", "time": 2 }; a missing member keeps its default.
bool ReadBlend(const json& j, CameraBlendDefinition& out, const LoadContext& ctx, std::string& err) {
  if (!j.is_object()) return err = "expected an object with \"style\" and \"time\"", false;
  // Reads go into a copy, so a bad time after a good style leaves the component's blend as it was.
  CameraBlendDefinition blend = out;
  if (auto it = j.find("style"); it != j.end() && !ReadBlendStyle(*it, blend.style, err)) return false;
  if (auto it = j.find("time"); it != j.end() && !FieldCodec<float>::Read(*it, blend.time, ctx, err)) return false;
  if (blend.time < 0) return err = "expected a time of 0 or more", false;
  out = blend;
  return true;
}

// Builds a reader for one float of the source's nested Envelope. The member pointer is captured by
// value, so the returned lambda stays valid after this call.
auto EnvelopeField(float ImpulseEnvelope::*member) {
  return [member](ImpulseSource& s, const json& j, const LoadContext& ctx, std::string& err) {
    return FieldCodec<float>::Read(j, s.Envelope.*member, ctx, err);
  };
}

}  // namespace

void RegisterCameraComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<VirtualCamera>("VirtualCamera")
      .Field("Priority", &VirtualCamera::Priority, 10)
      .Field("Follow", &VirtualCamera::Follow)
      .Field("LookAt", &VirtualCamera::LookAt)
      .Field("FollowOffset", &VirtualCamera::FollowOffset, Vector3{0, 0, -10})
      .Field("Damping", &VirtualCamera::Damping, Vector3{1, 1, 1})
      .Field("LookAtDamping", &VirtualCamera::LookAtDamping, 0.f)
      .Field("FieldOfView", &VirtualCamera::FieldOfView, 60.f);
  r.Register<CameraBrain>("CameraBrain")
      .Custom("DefaultBlend",
              [](CameraBrain& b, const json& j, const LoadContext& ctx, std::string& err) {
                return ReadBlend(j, b.DefaultBlend, ctx, err);
              })
      .Field("IgnoreTimeScale", &CameraBrain::IgnoreTimeScale, false);
  // The envelope times get no default here; a new ImpulseSource already holds 0.05, 0.1 and 0.5 s
  // from ImpulseEnvelope.
  r.Register<ImpulseSource>("ImpulseSource")
      .Field("DefaultVelocity", &ImpulseSource::DefaultVelocity, Vector3{0, -1, 0})
      .Field("Amplitude", &ImpulseSource::Amplitude, 1.f)
      .Field("Frequency", &ImpulseSource::Frequency, 12.f)
      .Custom("AttackTime", EnvelopeField(&ImpulseEnvelope::AttackTime))
      .Custom("SustainTime", EnvelopeField(&ImpulseEnvelope::SustainTime))
      .Custom("DecayTime", EnvelopeField(&ImpulseEnvelope::DecayTime))
      .Field("ImpactRadius", &ImpulseSource::ImpactRadius, 100.f)
      .Field("DissipationDistance", &ImpulseSource::DissipationDistance, 100.f);
  r.Register<ImpulseListener>("ImpulseListener").Field("Gain", &ImpulseListener::Gain, 1.f);
}

}  // namespace engine
