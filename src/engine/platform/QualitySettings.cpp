#include "engine/platform/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {

int& Index() {
  static int index = QualitySettings::DEFAULT_LEVEL;
  return index;
}

}  // namespace

const std::vector<QualityLevel>& QualitySettings::Levels() {
  static const std::vector<QualityLevel> levels = {
      // Measured on software GL: a scene at 3/4 size plus its stretch cost more than the full-size
      // scene, so the middle level only drops decoration.
      {"Low", 0.5f, false, false},
      {"Medium", 1.f, false, false},
      {"High", 1.f, true, true},
  };
  return levels;
}

int QualitySettings::GetQualityLevel() { return Index(); }

const QualityLevel& QualitySettings::Current() { return Levels()[static_cast<size_t>(Index())]; }

void QualitySettings::SetQualityLevel(int index) {
  const int clamped = std::clamp(index, 0, static_cast<int>(Levels().size()) - 1);
  if (clamped == Index()) return;
  Index() = clamped;
  Changed().Invoke();
}

void QualitySettings::IncreaseLevel() { SetQualityLevel(Index() + 1); }

void QualitySettings::DecreaseLevel() { SetQualityLevel(Index() - 1); }

Event<>& QualitySettings::Changed() {
  static Event<> changed;
  return changed;
}

}  // namespace engine
