#pragma once
#include <optional>

#include "engine/platform/NetworkReachability.h"

namespace engine {

// The device's network state. Reachability is read from the network interfaces: an interface
// that is up and running, not loopback, with an IPv4 or IPv6 address, counts; a wireless WAN
// interface ("wwan*") is carrier data, any other local network. It says nothing about whether a
// server answers, exactly like the phone's own reachability flag.
class Network {
 public:
  static NetworkReachability Reachability();
  // Replaces what the interfaces say (tests, an airplane-mode check); nullopt goes back to them.
  static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
};

}  // namespace engine
