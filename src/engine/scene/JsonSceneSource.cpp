#include "engine/scene/JsonSceneSource.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateBuilder.h"

namespace engine {

using nlohmann::json;

namespace {

// Parsed files no scene object uses that stay cached across a scene load: the templates every
// match builds again (characters, bombs, effects), not the 20 levels one after another.
constexpr size_t KEEP_UNUSED_FILE_BYTES = 256 * 1024;

bool IsListOfStrings(const json& j) {
  return j.is_array() && std::all_of(j.begin(), j.end(), [](const json& s) { return s.is_string(); });
}

}  // namespace

JsonSceneSource::JsonSceneSource() {
  auto settings = Resources::LoadJson(BUILD_SETTINGS);
  if (!settings) return;
  // A document that is not an object takes end() here, so the next test covers both a wrong shape
  // and a missing key.
  auto it = settings->is_object() ? settings->find("scenes") : settings->end();
  if (it == settings->end() || !IsListOfStrings(*it)) {
    Log::Error(std::string(BUILD_SETTINGS) + ": field \"scenes\": expected an array of scene names");
    return;
  }
  _names = it->get<std::vector<std::string>>();
}

int JsonSceneSource::BuildIndexOf(const std::string& name) const {
  auto it = std::find(_names.begin(), _names.end(), name);
  // With A, B, C listed, "C" gives 2; a name listed twice gives its first position.
  return it == _names.end() ? -1 : int(it - _names.begin());
}

void JsonSceneSource::Build(Scene& scene) {
  const std::string file = "Scenes/" + scene.name();
  if (World::Current()->ActiveScene() != &scene) {
    Log::Error(file + ": only the active scene can be built");
    return;
  }
  // The scene before is gone: what only it used need not stay parsed (levels above all).
  Resources::ReleaseUnused(KEEP_UNUSED_FILE_BYTES);
  auto doc = Resources::LoadJson(file);
  if (!doc) return;
  auto roots = doc->is_object() ? doc->find("roots") : doc->end();
  if (roots == doc->end() || !roots->is_array()) {
    Log::Error(file + ": field \"roots\": expected an array of objects");
    return;
  }
  TemplateBuilder builder;
  auto id = builder.Open(doc, file, "GameObject");
  for (size_t i = 0; i < roots->size(); ++i) {
    if ((*roots)[i].is_object())
      builder.Build(id, (*roots)[i], nullptr);
    else
      Log::Error(file + ": root " + std::to_string(i) + ": expected an object");
  }
  builder.ResolvePaths();
}

}  // namespace engine
