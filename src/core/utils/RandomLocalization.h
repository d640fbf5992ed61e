#pragma once
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace core {

// Gives the Localize component on its object one of `Terms`, drawn once on the first frame.
class RandomLocalization : public engine::Component {
 public:
  std::vector<std::string> Terms;

  void Start() override;
};

}  // namespace core
