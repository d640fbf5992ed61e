// Renders the shipped content to PNG files: for a look, each level with its sky and ten dressed
// characters on the start ring, and a showroom of every cosmetic item, pick-up and effect; for the
// shop and menus, with --icons, every item's and booster's icon at its icon path, drawn from its
// own template.
//
//   level_preview --out DIR [--size WxH] [--level Ident]... [--no-levels] [--showroom] [--game-camera]
//                 [--icons ASSETS]
//
// Needs a display (xvfb-run works). Exit status 1 when something could not be drawn or written.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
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

struct Options {
  std::string out = ".";
  int width = 960, height = 960;
  std::vector<std::string> levels;  // empty: all
  bool allLevels = true;
  bool showroom = false;
  bool gameCamera = false;  // the arena scene's own camera instead of the overview
  std::string icons;        // when set: the assets root to write every item's icon under
};

// One scene whose roots are made by a function, so every shot starts from a fresh scene.
class PreviewSource : public engine::SceneSource {
 public:
  std::function<void()> build;
  int BuildIndexOf(const std::string&) const override { return 0; }
  void Build(engine::Scene&) override {
    if (build) build();
  }
};

json Camera(const Vector3& position, const Vector3& euler, float fov) {
  return {{"name", "Main Camera"},
          {"tag", "MainCamera"},
          {"position", {position.x, position.y, position.z}},
          {"rotation", {euler.x, euler.y, euler.z}},
          {"components", {{{"type", "Camera"}, {"fieldOfView", fov}, {"farClipPlane", 200}}}}};
}

void Stage(const std::string& sky, const Vector3& cameraPosition, const Vector3& cameraEuler, float fov = 50) {
  engine::Instantiate(Camera(cameraPosition, cameraEuler, fov));
  engine::Instantiate(json{{"name", "Directional Light"},
                           {"rotation", {50, -30, 0}},
                           {"components", {{{"type", "Light"}, {"color", {1, 0.96, 0.9}}, {"intensity", 0.8}}}}});
  engine::Instantiate(json{{"name", "RenderSettings"},
                           {"components", {{{"type", "RenderSettings"}, {"ambientLight", {0.45, 0.46, 0.52}},
                                            {"skybox", sky}}}}});
}

GameObject* Place(const std::string& path, const Vector3& at, float yaw, float scale = 1) {
  GameObject* go = engine::Instantiate(path);
  if (!go) return nullptr;
  go->transform().SetPosition(at);
  go->transform().SetEulerAngles({0, yaw, 0});
  go->transform().SetLocalScale(Vector3{scale});
  return go;
}

// Ten characters on the start ring (radius 3 round the origin), facing the centre, the bomb on
// the middle of the ring.
void Characters(const game::GameStaticDataContainer& data) {
  const auto& skins = data.ShopData.PlayerSkins;
  for (int k = 0; k < 10 && !skins.empty(); ++k) {
    const float a = float(k * 37) * float(M_PI) / 180.f;
    const Vector3 at{3.f * std::cos(a), 0, 3.f * std::sin(a)};
    const float yaw = std::atan2(-at.x, -at.z) * 180.f / float(M_PI);
    Place(skins[size_t(k) % skins.size()]->Path(), at, yaw, 0.6f);
  }
  if (!data.ShopData.BombSkins.empty()) Place(data.ShopData.BombSkins.front()->Path(), {0, 0.4f, 0}, 0, 1.2f);
}

// Rows of items, front row nearest the camera.
void Showroom(const game::GameStaticDataContainer& data) {
  const game::ShopData& shop = data.ShopData;
  struct Row {
    const core::ResourceList* items;
    float z, scale, y;
  };
  const std::vector<Row> rows = {{&shop.PlayerTrailSkins, -3.f, 1.5f, 0.f}, {&shop.PlayerPetSkins, -1.5f, 1.6f, 0.f},
                                 {&shop.BombSkins, 0.f, 1.3f, 0.45f},       {&shop.PlayerSkins, 2.f, 0.85f, 0.f}};
  for (const Row& row : rows) {
    const size_t n = row.items->size();
    for (size_t i = 0; i < n; ++i) {
      const float x = (float(i) - float(n - 1) * 0.5f) * 1.15f;
      Place((*row.items)[i]->Path(), {x, row.y, row.z}, 180, row.scale);
    }
  }
  // Name-text skins over the characters' heads, each showing its own name.
  for (size_t i = 0; i < shop.PlayerTextSkins.size(); ++i) {
    const float x = (float(i) - float(shop.PlayerSkins.size() - 1) * 0.5f) * 1.15f;
    GameObject* text = Place(shop.PlayerTextSkins[i]->Path(), {x, 1.75f, 2.f}, 0);
    auto* label = text ? text->GetComponentInChildren<engine::Label>(true) : nullptr;
    if (label) label->set_text(shop.PlayerTextSkins[i]->Ident.substr(shop.PlayerTextSkins[i]->Ident.find('_') + 1));
  }
  const std::vector<std::string> extras = {"Prefabs/Boosters/Shield", "Prefabs/Boosters/Speedup", "Prefabs/Resources/Coins",
                                           "Prefabs/Resources/NoAds", "Prefabs/Effects/Death", "Prefabs/Effects/Start",
                                           "Prefabs/Effects/BombExplosion"};
  for (size_t i = 0; i < extras.size(); ++i)
    Place(extras[i], {(float(i) - 3.f) * 1.7f, 0.2f, 4.5f}, 180, i == extras.size() - 1 ? 0.5f : 0.9f);
  // A strip of floor to stand on.
  engine::Instantiate(json{{"name", "Floor"},
                           {"position", {0, -0.05, 0.5}},
                           {"components", {{{"type", "MeshFilter"}, {"primitive", "Box"}, {"size", {14, 0.1, 10}}},
                                           {{"type", "MeshRenderer"}, {"color", {0.86, 0.84, 0.8}}}}}});
}

// --- Icons: each item alone, drawn once on black and once on white, framed by its category -----

constexpr int ICON_SIZE = 128;

struct Framing {
  Vector3 target;  // what the camera looks at
  float distance;
  float yaw = 0;  // the item's turn; trails are seen from behind and aside
  float scale = 1;
};

Framing FramingOf(const std::string& ident) {
  if (ident.rfind("Skin_", 0) == 0) return {{0, 0.95f, 0}, 2.8f};
  if (ident.rfind("TextSkin_", 0) == 0) return {{0, 0, 0}, 1.4f};
  if (ident.rfind("Bomb_", 0) == 0) return {{0, 0.06f, 0}, 1.45f};
  if (ident.rfind("Pet_", 0) == 0) return {{0, 0.25f, 0}, 1.0f};
  if (ident.rfind("Trail_", 0) == 0) return {{-0.55f, 0.4f, 1.05f}, 2.4f, 145, 1.4f};
  if (ident == "Shield" || ident == "Speedup") return {{0, 0.5f, 0}, 1.7f};
  return {{0, 0, 0}, 1.25f};
}

void IconStage(const Framing& f, float background) {
  // Seen from the front and a little above; no sky, so the background is the clear colour.
  const float pitch = 12.f, rad = pitch * float(M_PI) / 180.f;
  const Vector3 eye = f.target + Vector3{0, std::sin(rad), std::cos(rad)} * f.distance;
  engine::Instantiate(json{{"name", "Main Camera"},
                           {"tag", "MainCamera"},
                           {"position", {eye.x, eye.y, eye.z}},
                           {"rotation", {pitch, 180, 0}},
                           {"components", {{{"type", "Camera"}, {"fieldOfView", 40},
                                            {"backgroundColor", {background, background, background, 1}}}}}});
  engine::Instantiate(json{{"name", "Directional Light"},
                           {"rotation", {40, 150, 0}},
                           {"components", {{{"type", "Light"}, {"color", {1, 0.97, 0.92}}, {"intensity", 0.9}}}}});
}

// The same picture on black and on white gives each pixel's coverage (how much of the white
// still shows through) and its own colour; blocks of pixels are then averaged down to the icon.
engine::Image Icon(const engine::Image& onBlack, const engine::Image& onWhite) {
  engine::Image icon(ICON_SIZE, ICON_SIZE, {0, 0, 0, 0});
  const int step = std::max(1, std::min(onBlack.width(), onBlack.height()) / ICON_SIZE);
  const int x0 = (onBlack.width() - step * ICON_SIZE) / 2, y0 = (onBlack.height() - step * ICON_SIZE) / 2;
  for (int y = 0; y < ICON_SIZE; ++y) {
    for (int x = 0; x < ICON_SIZE; ++x) {
      float r = 0, g = 0, b = 0, coverage = 0;
      for (int dy = 0; dy < step; ++dy) {
        for (int dx = 0; dx < step; ++dx) {
          const engine::Color k = onBlack.GetPixel(x0 + x * step + dx, y0 + y * step + dy);
          const engine::Color w = onWhite.GetPixel(x0 + x * step + dx, y0 + y * step + dy);
          const float alpha = std::clamp(1.f - ((w.r - k.r) + (w.g - k.g) + (w.b - k.b)) / 3.f, 0.f, 1.f);
          r += k.r, g += k.g, b += k.b;  // on black the colour is already weighted by its coverage
          coverage += alpha;
        }
      }
      if (coverage > 1e-3f)
        icon.SetPixel(x, y, {std::min(1.f, r / coverage), std::min(1.f, g / coverage), std::min(1.f, b / coverage),
                             coverage / float(step * step)});
    }
  }
  return icon;
}

bool Shoot(engine::World& world, engine::Window& window, const std::string& file) {
  world.LoadSceneNow("Preview");
  for (int i = 0; i < 3; ++i) world.Tick(1.f / 60.f);  // let effects and routines settle
  const engine::Image shot = engine::Renderer::ReadPixels(engine::Screen::width(), engine::Screen::height());
  window.SwapBuffers();
  if (!shot.SavePng(file)) return false;
  std::printf("%s\n", file.c_str());
  return true;
}

engine::Image ShootItem(engine::World& world, engine::Window& window, PreviewSource& source,
                        const core::BaseStaticData& item, float background) {
  source.build = [&] {
    const Framing framing = FramingOf(item.Ident);
    IconStage(framing, background);
    GameObject* go = engine::Instantiate(item.Path());
    if (go) {
      go->transform().SetEulerAngles({0, framing.yaw, 0});
      go->transform().SetLocalScale(Vector3{framing.scale});
    }
    auto* label = go ? go->GetComponentInChildren<engine::Label>(true) : nullptr;
    if (label) label->set_text("Abc");
  };
  world.LoadSceneNow("Preview");
  for (int i = 0; i < 3; ++i) world.Tick(1.f / 60.f);
  engine::Image shot = engine::Renderer::ReadPixels(engine::Screen::width(), engine::Screen::height());
  window.SwapBuffers();
  return shot;
}

bool WriteIcon(engine::World& world, engine::Window& window, PreviewSource& source, const core::BaseStaticData& item,
               const std::string& assets) {
  const engine::Image onBlack = ShootItem(world, window, source, item, 0);
  const engine::Image onWhite = ShootItem(world, window, source, item, 1);
  const std::string file = assets + "/" + item.IconPath() + ".png";
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  if (!Icon(onBlack, onWhite).SavePng(file)) return false;
  std::printf("%s\n", file.c_str());
  return true;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--out" && hasValue) {
      o.out = argv[++i];
    } else if (a == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64) return false;
    } else if (a == "--level" && hasValue) {
      o.levels.push_back(argv[++i]);
    } else if (a == "--no-levels") {
      o.allLevels = false;
    } else if (a == "--icons" && hasValue) {
      o.icons = argv[++i];
    } else if (a == "--game-camera") {
      o.gameCamera = true;
    } else if (a == "--showroom") {
      o.showroom = true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: level_preview --out DIR [--size WxH] [--level Ident]... [--no-levels] [--showroom] "
                 "[--game-camera] [--icons ASSETS]\n");
    return 2;
  }
  engine::World world;
  engine::WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  auto window = engine::Window::Create(settings);
  if (!window) return 1;
  engine::Renderer renderer;
  if (!renderer.ok()) return 1;
  renderer.AttachTo(world);
  game::RegisterGameComponents();
  auto source = std::make_shared<PreviewSource>();
  world.SetSceneSource(source);
  auto data = game::GameStaticDataContainer::LoadAsset<game::GameStaticDataContainer>();
  if (!data) return 1;

  bool ok = true;
  for (const auto& level : data->Levels) {
    const bool wanted = options.levels.empty() ? options.allLevels
                                               : std::find(options.levels.begin(), options.levels.end(), level->Ident) !=
                                                     options.levels.end();
    if (!wanted) continue;
    source->build = [&] {
      if (options.gameCamera) {
        Stage(level->SkyboxMaterial, {0, 15.3f, -13.4f}, {50, 0, 0}, 60);
      } else {
        Stage(level->SkyboxMaterial, {0, 19, -17}, {47, 0, 0});
      }
      ok = engine::Instantiate(level->Path()) && ok;
      Characters(*data);
    };
    ok = Shoot(world, *window, options.out + "/" + level->Ident + ".png") && ok;
  }
  if (!options.icons.empty()) {
    for (const auto& item : data->ResourcesStatic) ok = WriteIcon(world, *window, *source, *item, options.icons) && ok;
    for (const auto& booster : data->GameParams.Boosters)
      ok = WriteIcon(world, *window, *source, *booster, options.icons) && ok;
  }
  if (options.showroom) {
    source->build = [&] {
      Stage("Materials/Skies/Noon", {0, 6.5f, -11.5f}, {26, 0, 0});
      Showroom(*data);
    };
    ok = Shoot(world, *window, options.out + "/Showroom.png") && ok;
  }
  return ok ? 0 : 1;
}
