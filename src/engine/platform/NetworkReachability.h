#pragma once

namespace engine {

// Whether the device can reach a network, read from its interfaces: an interface that is up and
// running, is not the loopback and has an IPv4 or IPv6 address counts. Like a phone's own flag it
// says nothing about whether a given server answers. Tests and checks may force the answer.
class NetworkReachability {
 public:
  static bool IsReachable();
  static void Force(bool reachable);
  static void ClearForced();
};

}  // namespace engine
