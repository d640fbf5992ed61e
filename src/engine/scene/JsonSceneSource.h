#pragma once
// Scenes from designer JSON: the build list is "Scenes/BuildSettings" ({"scenes": [names]}, the
// position is the build index) and each scene is "Scenes/<Name>" ({"name", "roots": [nodes]}),
// with nodes shaped like templates. Object paths in a scene file start from any of its roots.
#include <string>
#include <vector>

#include "engine/object/World.h"

namespace engine {

class JsonSceneSource : public SceneSource {
 public:
  // Reads the build list at once; a missing or malformed list is one log line and no scenes.
  JsonSceneSource();

  int BuildIndexOf(const std::string& name) const override;
  // Builds into the active scene, which the world has made `scene` before calling.
  void Build(Scene& scene) override;

  const std::vector<std::string>& sceneNames() const { return _names; }

  static constexpr const char* BUILD_SETTINGS = "Scenes/BuildSettings";

 private:
  std::vector<std::string> _names;
};

}  // namespace engine
