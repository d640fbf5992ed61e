#pragma once
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace core {

// Whether the device reports any internet reachability (carrier data or a local network), read
// every physics step; a change is announced once.
class InternetManager : public engine::Component, public IBaseManager {
 public:
  engine::Event<> InternetAvailableChanged;

  bool InternetAvailable() const { return _internetAvailable; }
  void SetInternetAvailable(bool value);

  void FixedUpdate() override;

 private:
  bool _internetAvailable = false;
};

}  // namespace core
