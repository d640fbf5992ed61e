#pragma once
#include <memory>
#include <string>

namespace engine {

// A gain bus: every source sent to a group is scaled by the group's volume and by the volumes of
// the groups above it, up to "Master". Groups are shared by name for the whole run.
class AudioMixerGroup {
 public:
  static constexpr const char* MASTER = "Master";

  // The root bus.
  static const std::shared_ptr<AudioMixerGroup>& Master();
  // The group of that name, made under Master on first use; an empty name is Master.
  static std::shared_ptr<AudioMixerGroup> Get(const std::string& name);
  // The group of that name if it exists.
  static std::shared_ptr<AudioMixerGroup> Find(const std::string& name);

  const std::string& name() const { return _name; }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return _parent; }
  // Moves the group under another one (none: Master). A parent that is the group itself or one
  // of its descendants would make a loop and is refused.
  bool SetParent(std::shared_ptr<AudioMixerGroup> parent);

  // Linear gain, 0 or more (1 = unchanged).
  float volume() const { return _volume; }
  void SetVolume(float volume);
  bool mute() const { return _mute; }
  void SetMute(bool mute) { _mute = mute; }

  // Product of the volumes from this group up to Master; 0 when any of them is muted.
  float EffectiveGain() const;

  explicit AudioMixerGroup(std::string name) : _name(std::move(name)) {}

 private:
  std::string _name;
  std::shared_ptr<AudioMixerGroup> _parent;
  float _volume = 1.f;
  bool _mute = false;
};

}  // namespace engine
