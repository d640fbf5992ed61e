/*
 * Copies the localised form of a term into the label or UI text on the same object. Enabling, the
 * first frame and a new term all lead to OnLocalize, and registration while enabled lets
 * language-wide refreshes reach it.
 */
#include "engine/localization/Localize.h"

#include "engine/localization/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Label.h"
#include "engine/ui/Text.h"

namespace engine {

void Localize::SetTerm(const std::string& term) {
  Term = term;
  // While inactive the term is just stored; OnEnable writes it later.
  if (isActiveAndEnabled()) OnLocalize();
}

void Localize::OnLocalize() {
  if (Term.empty()) return;
  Label* label = GetComponent<Label>();
  ui::Text* text = GetComponent<ui::Text>();
  if (!label && !text) return;
  _text = Localization::GetLocalizedText(Term);
  if (label) label->set_text(_text);
  if (text) text->set_text(_text);
}

void Localize::OnEnable() {
  Localization::RegisterLocalize(this);
  OnLocalize();
}

void Localize::Start() {
  // Components added in code may come in any order; by the first frame the label is there.
  if (!GetComponent<Label>() && !GetComponent<ui::Text>()) {
    Log::Warning("Localize: no Label on " + name());
    return;
  }
  OnLocalize();
}

void Localize::OnDisable() { Localization::UnregisterLocalize(this); }

}  // namespace engine
