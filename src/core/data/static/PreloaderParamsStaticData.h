#pragma once

namespace core {

// Start-up parameters.
class PreloaderParamsStaticData {
 public:
  float WaitingTime = 10;  // seconds the preloader waits for advertisements at most
};

}  // namespace core
