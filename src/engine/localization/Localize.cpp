#include "engine/localization/Localize.h"

#include "engine/localization/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/render/Label.h"

namespace engine {

void Localize::SetTerm(const std::string& term) {
  Term = term;
  if (isActiveAndEnabled()) OnLocalize();
}

void Localize::OnLocalize() {
  if (Term.empty()) return;
  Label* label = GetComponent<Label>();
  if (!label) return;
  _text = Localization::GetLocalizedText(Term);
  label->set_text(_text);
}

void Localize::OnEnable() {
  Localization::EnsureLoaded();
  Localization::RegisterLocalize(this);
  OnLocalize();
}

void Localize::OnDisable() { Localization::UnregisterLocalize(this); }

}  // namespace engine
