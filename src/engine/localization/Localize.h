#pragma once
#include <string>

#include "engine/object/Component.h"

namespace engine {

// Shows the localised text of `Term` in the Label (or UI Text) on the same object: the current language's
// text with global parameters filled in (see Localization). Re-localises when enabled, on its
// first frame (a Label added after it is picked up then), when the term changes, and whenever
// Localization::LocalizeAll runs (language or global parameter changed). An empty term leaves
// the label alone; a missing Label is one log line.
class Localize : public Component {
 public:
  std::string Term;

  void SetTerm(const std::string& term);
  // Writes the current text into the label; no-op without a label or a term.
  void OnLocalize();
  // The text last written into the label.
  const std::string& LocalizedText() const { return _text; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  std::string _text;
};

}  // namespace engine
