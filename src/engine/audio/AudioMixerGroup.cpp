/*
 * Keeps a run-wide registry of gain groups by name and combines volumes along their parent links.
 * Get makes an unknown group and hangs it under the root, and SetParent can move it later.
 * EffectiveGain climbs from a group until it meets a null parent, so the links must never form a
 * loop.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>
#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::string, std::shared_ptr<AudioMixerGroup>>& Groups() {
  static std::unordered_map<std::string, std::shared_ptr<AudioMixerGroup>> groups;
  return groups;
}
}  // namespace

const std::shared_ptr<AudioMixerGroup>& AudioMixerGroup::Master() {
  static const std::shared_ptr<AudioMixerGroup> master = [] {
    auto g = std::make_shared<AudioMixerGroup>(MASTER);
    Groups().emplace(MASTER, g);
    return g;
  }();
  return master;
}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Get(const std::string& name) {
  if (name.empty() || name == MASTER) return Master();
  if (auto found = Find(name)) return found;
  auto group = std::make_shared<AudioMixerGroup>(name);
  group->_parent = Master();
  Groups().emplace(name, group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Find(const std::string& name) {
  if (name == MASTER) return Master();
  auto it = Groups().find(name);
  return it == Groups().end() ? nullptr : it->second;
}

bool AudioMixerGroup::SetParent(std::shared_ptr<AudioMixerGroup> parent) {
  // The root keeps a null parent, which is what ends each upward walk.
  if (this == Master().get()) return false;
  if (!parent) parent = Master();
  // With A under B, B.SetParent(A) climbs from A, meets B and is refused.
  for (const AudioMixerGroup* g = parent.get(); g; g = g->_parent.get())
    if (g == this) return false;
  _parent = std::move(parent);
  return true;
}

// Values above 1 are kept, so a group can amplify; NaN and infinity become 0.
void AudioMixerGroup::SetVolume(float volume) { _volume = std::isfinite(volume) ? std::max(volume, 0.f) : 0.f; }

float AudioMixerGroup::EffectiveGain() const {
  float gain = 1.f;
  for (const AudioMixerGroup* g = this; g; g = g->_parent.get()) {
    if (g->_mute) return 0.f;
    gain *= g->_volume;
  }
  return gain;
}

}  // namespace engine
