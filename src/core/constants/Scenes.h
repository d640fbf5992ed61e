#pragma once

namespace core {

// Scene names of the build list.
class Scenes {
 public:
  static constexpr const char* SAMPLE_SCENE = "SampleScene";
  static constexpr int TOTAL_SCENES = 1;

  // Index of the scene after the loaded one, wrapping to 0 after the last.
  static int nextSceneIndex();
};

}  // namespace core
