#pragma once

namespace engine {

// How the device can reach the internet, as the operating system reports it.
enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

}  // namespace engine
