/*
 * Tells the component registry how to fill an AudioSource from JSON, field by field. Plain values
 * go through Setter, which decodes the value and then calls the source's own setter. The clip, the
 * mixer group and the rolloff mode have readers of their own, because they need a lookup or a
 * range check. Readers return false with a message in err when they refuse a value.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

// A template field written through the source's setter, so its clamping applies to data too.
template <class V>
auto Setter(void (AudioSource::*set)(V)) {
  // The returned reader captures just the member pointer. A value that fails to decode returns
  // before the setter runs, so the source keeps what it had.
  return [set](AudioSource& s, const nlohmann::json& j, const LoadContext& ctx, std::string& err) {
    V value{};
    if (!FieldCodec<V>::Read(j, value, ctx, err)) return false;
    (s.*set)(value);
    return true;
  };
}

bool ReadClip(AudioSource& s, const nlohmann::json& j, const LoadContext& ctx, std::string& err) {
  std::string path;
  if (!FieldCodec<std::string>::Read(j, path, ctx, err)) return false;
  // An empty path is valid and leaves the source's clip untouched, whereas a path that finds
  // nothing is an error.
  if (path.empty()) return true;
  auto clip = AudioResources::Load(path);
  if (!clip) return err = "no clip at " + path, false;
  s.SetClip(std::move(clip));
  return true;
}

bool ReadGroup(AudioSource& s, const nlohmann::json& j, const LoadContext& ctx, std::string& err) {
  std::string name;
  if (!FieldCodec<std::string>::Read(j, name, ctx, err)) return false;
  // An empty name explicitly sets no group, unlike an empty clip path, which changes nothing.
  s.SetOutputAudioMixerGroup(name.empty() ? nullptr : AudioMixerGroup::Get(name));
  return true;
}

bool ReadRolloff(AudioSource& s, const nlohmann::json& j, const LoadContext&, std::string& err) {
  // The range is checked as long long before narrowing to int; otherwise 4294967296 could wrap to
  // 0 and pass. A fraction such as 1.0 is refused too, as it is not an integer in JSON.
  if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() > 1)
    return err = "expected 0 (logarithmic) or 1 (linear)", false;
  s.SetRolloffMode(static_cast<AudioRolloffMode>(j.get<int>()));
  return true;
}

}  // namespace

void RegisterAudioComponents() {
  auto& registry = ComponentRegistry::Instance();
  // The strings are the field names as the data spells them, so renaming one breaks existing data.
  registry.Register<AudioSource>("AudioSource")
      .Custom("clip", ReadClip)
      .Custom("outputAudioMixerGroup", ReadGroup)
      .Custom("volume", Setter<float>(&AudioSource::SetVolume))
      .Custom("pitch", Setter<float>(&AudioSource::SetPitch))
      .Custom("loop", Setter<bool>(&AudioSource::SetLoop))
      .Custom("mute", Setter<bool>(&AudioSource::SetMute))
      .Custom("priority", Setter<int>(&AudioSource::SetPriority))
      .Custom("playOnAwake", Setter<bool>(&AudioSource::SetPlayOnAwake))
      .Custom("spatialBlend", Setter<float>(&AudioSource::SetSpatialBlend))
      .Custom("minDistance", Setter<float>(&AudioSource::SetMinDistance))
      .Custom("maxDistance", Setter<float>(&AudioSource::SetMaxDistance))
      .Custom("rolloffMode", ReadRolloff)
      .Custom("ignoreListenerPause", Setter<bool>(&AudioSource::SetIgnoreListenerPause));
  registry.Register<AudioListener>("AudioListener");
}

}  // namespace engine
