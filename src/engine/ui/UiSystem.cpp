#include "engine/ui/UiSystem.h"

#include <vector>

#include "engine/object/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/time/FrameStats.h"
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
    if (UiSystem* ui = UiSystem::Find())
      ui->BuildDrawList(width, height, out);
    else
      out.Clear();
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
  if (InputIdleWithoutDrawing()) return;
  FrameStats::Scope timing(FrameStats::Ui);
  const Vector2 screen{float(Screen::width()), float(Screen::height())};
  _frame.Build(screen);
  // Ending an edit can give a window its touches back, so the press that ended it is sent to
  // what lies under it then rather than lost.
  if (_events.EndSelectionForPress(_frame)) _frame.Build(screen);
  _events.Process(_frame);
}

bool UiSystem::InputIdleWithoutDrawing() const {
  const World* world = World::Current();
  if (!world || world->IsDrawEnabled()) return false;
  return !Input::GetPointerDown() && !Input::GetPointer() && !Input::GetPointerUp() &&
         Input::pointerPosition() == _events.pointer().position && !_events.selected() &&
         Input::inputString().empty();
}

bool UiSystem::GeometryUnchanged(const UiDrawList& out, std::uint32_t atlasGeneration) const {
  if (_drawnStamp == 0 || out.stamp() != _drawnStamp || atlasGeneration != _drawnAtlas) return false;
  const std::vector<UiElement>& now = _frame.elements();
  if (now.size() != _drawn.size()) return false;
  for (size_t i = 0; i < now.size(); ++i)
    if (!now[i].SameLook(_drawn[i]) || now[i].graphic->ChangedSinceDrawn()) return false;
  return true;
}

void UiSystem::BuildDrawList(int width, int height, UiDrawList& out) {
  static std::uint64_t lastStamp = 0;
  FrameStats::Scope timing(FrameStats::Ui);
  _frame.Build({float(width), float(height)});
  FontLibrary& fonts = FontLibrary::Instance();
  // A full atlas starts over here, and glyphs that moved need new geometry.
  if (!_frame.elements().empty()) fonts.BeginFrame();
  const std::uint32_t atlas = fonts.atlas().generation();
  if (GeometryUnchanged(out, atlas)) return;
  out.Clear();
  UiPainter painter(out, fonts);
  for (const UiElement& e : _frame.elements()) {
    painter.Begin(e);
    e.graphic->Populate(painter, e);
    e.graphic->MarkDrawn();
  }
  _drawn = _frame.elements();
  // Drawing may have filled the atlas: the next frame then starts it over and builds again.
  _drawnAtlas = fonts.atlas().generation() == atlas ? atlas : 0;
  _drawnStamp = ++lastStamp;
  out.SetStamp(_drawnStamp);
  ++_geometryBuilds;
}

}  // namespace engine::ui
