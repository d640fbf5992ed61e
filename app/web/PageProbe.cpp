// Lets a page script locate the game's controls, as a player sees them: the screen rectangle of
// an active UI object by name, in CSS pixels from the top-left. The end-to-end test taps there,
// and reads the whole laid-out frame to see that nothing runs off the screen.
#include <emscripten.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayoutDump.h"
#include "engine/ui/UiSystem.h"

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

// The last drawn UI frame as the layout dump describes it (device pixels), as JSON text. The text
// stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hf_probe_layout() {
  static std::string text;
  const engine::ui::UiSystem* ui = engine::ui::UiSystem::Find();
  const engine::Vector2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
  const engine::ui::UiFrame empty;
  text = engine::ui::UiLayoutDump::Describe(ui ? ui->frame() : empty, screen, engine::Screen::safeArea()).dump();
  return text.c_str();
}
