#pragma once
// Scenes built by code for tests: each scene is a name, a build index (order of adding) and a
// function that creates its root objects.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/World.h"
#include "engine/scene/Scene.h"

namespace testsupport {

class CodeSceneSource : public engine::SceneSource {
 public:
  using Builder = std::function<void()>;

  CodeSceneSource& Add(std::string name, Builder build = {}) {
    _scenes.push_back({std::move(name), std::move(build)});
    return *this;
  }

  int BuildIndexOf(const std::string& name) const override {
    for (size_t i = 0; i < _scenes.size(); ++i)
      if (_scenes[i].name == name) return int(i);
    return -1;
  }

  // Runs while the new scene is the active one, so GameObject::Create puts roots into it.
  void Build(engine::Scene& scene) override {
    ++builds;
    const int index = BuildIndexOf(scene.name());
    if (index >= 0 && _scenes[size_t(index)].build) _scenes[size_t(index)].build();
  }

  int builds = 0;

 private:
  struct Entry {
    std::string name;
    Builder build;
  };
  std::vector<Entry> _scenes;
};

}  // namespace testsupport
