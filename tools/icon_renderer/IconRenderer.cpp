// Renders the shop's icons from the items' own templates: every character skin, name-text skin,
// bomb and pet, alone in front of a camera framed for its category, on the shop cell's colour,
// written to assets/Icons/Resources/<Ident>.png (the icon path of its record). Trails show
// nothing standing still, so their cells keep their names.
//
//   icon_renderer [--out DIR] [--size N]
//
// Needs a display (xvfb-run works). Exit status 1 when something could not be drawn or written.
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/data/GameStaticDataContainer.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using nlohmann::json;

// The unlocked cell's colour, so an icon sits on its cell without a seam.
const json BACKGROUND = {1.0, 0.914, 0.722, 1.0};

class IconSource : public engine::SceneSource {
 public:
  std::function<void()> build;
  int BuildIndexOf(const std::string&) const override { return 0; }
  void Build(engine::Scene&) override {
    if (build) build();
  }
};

// How each category is framed: where the camera stands, where the item stands, its size.
struct Framing {
  Vector3 camera, cameraEuler, item;
  float scale;
};

void Stage(const Framing& f) {
  engine::Instantiate(json{{"name", "Main Camera"},
                           {"tag", "MainCamera"},
                           {"position", {f.camera.x, f.camera.y, f.camera.z}},
                           {"rotation", {f.cameraEuler.x, f.cameraEuler.y, f.cameraEuler.z}},
                           {"components", {{{"type", "Camera"}, {"fieldOfView", 30}, {"backgroundColor", BACKGROUND}}}}});
  engine::Instantiate(json{{"name", "Directional Light"},
                           {"rotation", {40, -35, 0}},
                           {"components", {{{"type", "Light"}, {"color", {1, 0.97, 0.92}}, {"intensity", 0.85}}}}});
}

void Place(const core::ResourceStaticData& item, const Framing& f, bool nameLabel) {
  GameObject* go = engine::Instantiate(item.Path());
  if (!go) return;
  go->transform().SetPosition(f.item);
  go->transform().SetEulerAngles({0, 20, 0});  // facing the camera, turned a little towards the light
  go->transform().SetLocalScale(Vector3{f.scale});
  // A name-text skin shows a sample name in its own style.
  if (auto* label = nameLabel ? go->GetComponentInChildren<engine::Label>(true) : nullptr)
    label->set_text(item.Ident.substr(item.Ident.find('_') + 1));
}

bool Shoot(engine::World& world, engine::Window& window, const std::string& file) {
  world.LoadSceneNow("Icon");
  for (int i = 0; i < 3; ++i) world.Tick(1.f / 60.f);
  const engine::Image shot = engine::Renderer::ReadPixels(engine::Screen::width(), engine::Screen::height());
  window.SwapBuffers();
  if (!shot.SavePng(file)) return false;
  std::printf("%s\n", file.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = engine::Resources::Root() + "/Icons/Resources";
  int size = 192;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%d", &size) == 1 && size >= 32) {
    } else {
      std::fprintf(stderr, "usage: icon_renderer [--out DIR] [--size N]\n");
      return 2;
    }
  }
  engine::World world;
  engine::WindowSettings settings;
  settings.width = settings.height = size;
  settings.visible = false;
  auto window = engine::Window::Create(settings);
  if (!window) return 1;
  engine::Renderer renderer;
  if (!renderer.ok()) return 1;
  renderer.AttachTo(world);
  game::RegisterGameComponents();
  auto source = std::make_shared<IconSource>();
  world.SetSceneSource(source);
  auto data = game::GameStaticDataContainer::LoadAsset<game::GameStaticDataContainer>();
  if (!data) return 1;

  const game::ShopData& shop = data->ShopData;
  struct Category {
    const core::ResourceList* items;
    Framing framing;
    bool nameLabel;
  };
  const Category categories[] = {
      {&shop.PlayerSkins, {{0, 1.1f, 4.3f}, {0, 180, 0}, {0, 0, 0}, 1.f}, false},
      {&shop.PlayerTextSkins, {{0, 0.1f, 3.2f}, {0, 180, 0}, {0, 0, 0}, 1.f}, true},
      {&shop.BombSkins, {{0, 0.8f, 2.6f}, {12, 180, 0}, {0, 0.25f, 0}, 1.4f}, false},
      {&shop.PlayerPetSkins, {{0, 0.85f, 2.9f}, {10, 180, 0}, {0, 0, 0}, 1.6f}, false},
  };
  bool ok = true;
  for (const Category& c : categories)
    for (const auto& item : *c.items) {
      source->build = [&] {
        Stage(c.framing);
        Place(*item, c.framing, c.nameLabel);
      };
      ok = Shoot(world, *window, out + "/" + item->Ident + ".png") && ok;
    }
  return ok ? 0 : 1;
}
