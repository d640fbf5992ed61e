/*
 * Turns one pointer's state into handler calls on UI objects, frame by frame. Process raycasts
 * once, then updates hover and runs press, move and release in that order, so a frame holding both
 * ends of a press still handles them in sequence. Targets are found by climbing from the hit
 * object to the nearest one with an active handler, and _data carries the objects chosen at press
 * time until the release. Selection is separate state that outlasts the press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

template <class H>
H* HandlerOn(const GameObject* go) {
  for (Component* c : go->GetComponents<Component>())
    if (c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<H*>(c)) return h;
  return nullptr;
}

// The object at or above `go` with an active handler of kind H.
template <class H>
GameObject* HandlerAbove(GameObject* go) {
  for (; go; go = go->parent())
    if (HandlerOn<H>(go)) return go;
  return nullptr;
}

// Calls `fn` on every active handler of kind H on `go`; one that a handler before it destroyed
// is skipped.
template <class H, class F>
void Send(GameObject* go, F fn) {
  if (!go) return;
  // The list is taken before the first call, so handlers may add or remove components while it
  // runs; the active check waits until each turn, so one disabled by an earlier handler is skipped
  // too.
  std::vector<Ref<Component>> handlers;
  for (Component* c : go->GetComponents<Component>())
    if (dynamic_cast<H*>(c)) handlers.emplace_back(c);
  for (const Ref<Component>& r : handlers)
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
}

std::vector<GameObject*> Chain(GameObject* go) {
  std::vector<GameObject*> chain;
  for (; go; go = go->parent()) chain.push_back(go);
  return chain;
}

bool Contains(const std::vector<GameObject*>& v, GameObject* go) { return std::find(v.begin(), v.end(), go) != v.end(); }

// A select handler that is not a Selectable has no interactable switch and can be selected. `go`
// must not be null.
bool CanSelect(GameObject* go) {
  auto* s = dynamic_cast<Selectable*>(HandlerOn<ISelectHandler>(go));
  return !s || s->IsInteractable();
}

}  // namespace

EventSystem* EventSystem::current() {
  UiSystem* ui = UiSystem::Find();
  return ui ? &ui->events() : nullptr;
}

void EventSystem::SetSelected(GameObject* go) {
  GameObject* old = _selected.Get();
  if (old == go) return;
  // Stored before the callbacks, so OnDeselect may itself select something else; the check below
  // then withholds OnSelect from `go`.
  _selected = go;
  Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (_selected.Get() == go) Send<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::EndSelectionForPress(const UiFrame& frame) {
  if (!_selected.Get() || !Input::GetPointerDown()) return false;
  const UiElement* e = frame.Raycast(Input::pointerPosition());
  GameObject* target = HandlerAbove<ISelectHandler>(e ? e->graphic->gameObject() : nullptr);
  // A press on the selected object, or on a child without its own select handler, keeps the
  // selection.
  if (target == _selected.Get()) return false;
  SetSelected(nullptr);
  return true;
}

void EventSystem::Process(const UiFrame& frame) {
  const Vector2 position = Input::pointerPosition();
  _data.delta = _hasPosition ? position - _data.position : Vector2{0};
  _data.position = position;
  _hasPosition = true;
  const UiElement* e = frame.Raycast(position);
  // A handle: handlers below may destroy what was hit.
  const Ref<GameObject> hit = e ? e->graphic->gameObject() : nullptr;
  _overUi = bool(hit);

  UpdateHover(hit.Get());
  if (Input::GetPointerDown()) Press(hit.Get());
  if (_pressed) Move();
  if (Input::GetPointerUp() && _pressed) Release(hit.Get());
  Send<IUpdateSelectedHandler>(_selected.Get(), [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

// Exits from the objects the pointer left, then enters into the ones it reached; objects above
// both stay entered.
void EventSystem::UpdateHover(GameObject* hit) {
  GameObject* old = _data.pointerEnter.Get();
  if (old == hit) return;
  const std::vector<GameObject*> before = Chain(old), after = Chain(hit);
  _data.pointerEnter = hit;
  for (GameObject* go : before)
    if (!Contains(after, go)) Send<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(_data); });
  // Enters run from the outermost object inwards, exits from the innermost outwards. Going from
  // A/B/C to A/D exits C and B, then enters D, and A hears nothing.
  for (auto it = after.rbegin(); it != after.rend(); ++it)
    if (!Contains(before, *it))
      Send<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_data); });
}

void EventSystem::Press(GameObject* hit) {
  _pressed = true;
  _data.pressPosition = _data.position;
  _data.eligibleForClick = true;
  _data.dragging = false;

  GameObject* selectTarget = HandlerAbove<ISelectHandler>(hit);
  SetSelected(selectTarget && CanSelect(selectTarget) ? selectTarget : nullptr);

  // A pointer-down handler takes the press; only without one does a click handler, so that Release
  // has an object to match.
  GameObject* press = HandlerAbove<IPointerDownHandler>(hit);
  if (press)
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
  else
    press = HandlerAbove<IPointerClickHandler>(hit);
  _data.pointerPress = press;
  // Looked up on its own, so a drag can belong to an ancestor of the pressed object.
  _data.pointerDrag = HandlerAbove<IDragHandler>(hit);
  Send<IInitializePotentialDragHandler>(_data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) {
    h.OnInitializePotentialDrag(_data);
  });
}

void EventSystem::Move() {
  GameObject* drag = _data.pointerDrag.Get();
  if (!drag) return;
  if (!_data.dragging && glm::length(_data.position - _data.pressPosition) >= dragThreshold) {
    _data.dragging = true;
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
    // Another object took the gesture: the pressed control lets go and will not click.
    GameObject* press = _data.pointerPress.Get();
    if (press && press != drag) {
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
      _data.pointerPress = nullptr;
      _data.eligibleForClick = false;
    }
  }
  // Read again from the handle, since OnBeginDrag may have destroyed the object. A resting pointer
  // sends no OnDrag.
  if (_data.dragging && _data.delta != Vector2{0})
    Send<IDragHandler>(_data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::Release(GameObject* hit) {
  _pressed = false;
  GameObject* press = _data.pointerPress.Get();
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
  // A click needs the release to climb to the same object as the press; a drag taken by another
  // object has already cleared it.
  if (press && _data.eligibleForClick && HandlerAbove<IPointerClickHandler>(hit) == press)
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
  if (_data.dragging)
    Send<IEndDragHandler>(_data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
  // Cleared last, because the handlers above are still handed _data.
  _data.pointerPress = nullptr;
  _data.pointerDrag = nullptr;
  _data.dragging = false;
  _data.eligibleForClick = false;
}

}  // namespace engine::ui
