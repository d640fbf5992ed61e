#include "core/managers/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Label.h"
#include "engine/time/Time.h"

namespace core {

std::string FPSDisplay::Format(float deltaTime) {
  char text[64];
  // Halves round away from zero, as the display format always has; printf would round them to even.
  const double ms = std::round(double(deltaTime) * 10000.0) / 10.0;
  const double fps = deltaTime > 0 ? std::round(1.0 / double(deltaTime)) : 0.0;
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", ms, fps);
  return text;
}

void FPSDisplay::Awake() {
  // A child of its own, so the label shows and hides with this component.
  engine::GameObject* object = engine::GameObject::Create("FPSDisplayLabel", &transform());
  object->AddComponent<engine::Label>();
  _labelObject = engine::Ref<engine::GameObject>(object);
  Layout();
}

void FPSDisplay::OnEnable() {
  if (_labelObject) _labelObject->SetActive(true);
}

void FPSDisplay::OnDisable() {
  if (_labelObject) _labelObject->SetActive(false);
}

void FPSDisplay::OnDestroy() {
  if (_labelObject) Destroy(_labelObject.Get());
}

void FPSDisplay::Update() {
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  Layout();
  if (engine::Label* text = label()) text->set_text(Format(deltaTime));
}

engine::Label* FPSDisplay::label() const { return _labelObject ? _labelObject->GetComponent<engine::Label>() : nullptr; }

void FPSDisplay::Layout() {
  engine::Label* text = label();
  if (!text) return;
  const int width = engine::Screen::width(), height = engine::Screen::height();
  // The label's box starts at the middle of the top edge, in screen pixels; labels lay out in
  // reference pixels.
  const float scale = engine::Label::ScreenScale(width, height);
  text->anchor = {0.5f, 1.f};
  text->screenPosition = {0, 0};
  text->style.alignment = engine::TextAlignment::TopLeft;
  text->style.fontSize = float(height / 20) / scale;
  text->style.maxWidth = float(width) / scale;
  text->style.color = {0, 0, 0.5f, 1};
  text->style.richText = false;
}

}  // namespace core
