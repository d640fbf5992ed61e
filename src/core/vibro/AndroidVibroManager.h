#pragma once
#include "core/vibro/BaseVibroManager.h"

namespace core {

// Android: calls are accepted and produce no feedback.
class AndroidVibroManager : public BaseVibroManager {
 public:
  void Init() override {}
  void StopAll() override {}
};

}  // namespace core
