#include "engine/ui/UiSystem.h"

#include <vector>

#include "engine/object/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

namespace {

struct Registration {
  World* world;
  std::weak_ptr<UiSystem> system;
};

// One system per world, owned by the world's frame systems, so an entry expires with its world
// even when a later world takes the same address.
std::vector<Registration>& Registry() {
  static std::vector<Registration> registry;
  return registry;
}

void InstallRendererSource() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Renderer::SetUiSource([](int width, int height, UiDrawList& out) {
    if (UiSystem* ui = UiSystem::Find()) ui->BuildDrawList(width, height, out);
  });
}

}  // namespace

UiSystem* UiSystem::Find() {
  World* world = World::Current();
  if (!world) return nullptr;
  for (auto& r : Registry())
    if (r.world == world)
      if (auto s = r.system.lock()) return s.get();
  return nullptr;
}

UiSystem* UiSystem::Current() {
  if (UiSystem* s = Find()) return s;
  World* world = World::Current();
  if (!world) return nullptr;
  std::erase_if(Registry(), [](const Registration& r) { return r.system.expired(); });
  auto system = std::make_shared<UiSystem>();
  world->AddSystem(FramePhase::Input, [system] { system->ProcessInput(); });
  Registry().push_back({world, system});
  InstallRendererSource();
  return system.get();
}

void UiSystem::ProcessInput() {
  const Vector2 screen{float(Screen::width()), float(Screen::height())};
  _frame.Build(screen);
  // Ending an edit can give a window its touches back, so the press that ended it is sent to
  // what lies under it then rather than lost.
  if (_events.EndSelectionForPress(_frame)) _frame.Build(screen);
  _events.Process(_frame);
}

void UiSystem::BuildDrawList(int width, int height, UiDrawList& out) {
  _frame.Build({float(width), float(height)});
  if (_frame.elements().empty()) return;
  FontLibrary& fonts = FontLibrary::Instance();
  fonts.BeginFrame();
  UiPainter painter(out, fonts);
  for (const UiElement& e : _frame.elements()) {
    painter.Begin(e);
    e.graphic->Populate(painter, e);
  }
}

}  // namespace engine::ui
