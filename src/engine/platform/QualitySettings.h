#pragma once
#include <string>
#include <vector>

#include "engine/object/Event.h"

namespace engine {

// What one graphics quality level asks of the renderer, which reads it every frame.
struct QualityLevel {
  std::string name;
  float resolutionScale = 1.f;  // of the window's size, for the 3D scene and its world labels
  bool shadows = true;  // nothing casts shadows yet: kept for when something does
  bool effects = true;  // decoration: the gradient sky and particles
};

// The engine's graphics quality setting: an ordered list of levels, lowest first, and the one in
// use. Steps past either end stay at that end.
class QualitySettings {
 public:
  static const std::vector<QualityLevel>& Levels();
  static int GetQualityLevel();
  static const QualityLevel& Current();
  // Clamped into the list; a change fires Changed.
  static void SetQualityLevel(int index);
  static void IncreaseLevel();
  static void DecreaseLevel();

  static Event<>& Changed();

  // The highest level, where every run starts.
  static constexpr int DEFAULT_LEVEL = 2;
};

}  // namespace engine
