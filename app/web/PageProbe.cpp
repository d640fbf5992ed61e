// Lets a page script locate the game's controls, as a player sees them: the screen rectangle of
// an active UI object by name, in CSS pixels from the top-left. The end-to-end test taps there.
#include <emscripten.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::GameObject* FindActive(engine::GameObject* root, const std::string& name) {
  if (!root->activeInHierarchy()) return nullptr;
  if (root->name() == name && root->GetComponent<engine::ui::RectTransform>()) return root;
  engine::Transform& t = root->transform();
  for (size_t i = 0; i < t.childCount(); ++i)
    if (auto* found = FindActive(t.GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int hf_probe_rect(const char* name, float* out) {
  engine::World* world = engine::World::Current();
  if (!world) return 0;
  for (engine::Scene* scene : {world->PersistentScene(), world->ActiveScene()}) {
    if (!scene) continue;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
      engine::GameObject* found = FindActive(root, name);
      if (!found) continue;
      const engine::Rect r = found->GetComponent<engine::ui::RectTransform>()->screenRect();
      const double ratio = emscripten_get_device_pixel_ratio();
      out[0] = float(r.x / ratio);
      out[1] = float((engine::Screen::height() - r.y - r.height) / ratio);
      out[2] = float(r.width / ratio);
      out[3] = float(r.height / ratio);
      return 1;
    }
  }
  return 0;
}
