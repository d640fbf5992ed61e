#include "engine/platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstring>

namespace engine {

namespace {

std::optional<NetworkReachability>& Override() {
  static std::optional<NetworkReachability> value;
  return value;
}

bool IsCarrier(const char* name) { return name && std::strncmp(name, "wwan", 4) == 0; }

NetworkReachability FromInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability best = NetworkReachability::NotReachable;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr) continue;
    const int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = a->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    if (!IsCarrier(a->ifa_name)) {
      best = NetworkReachability::ReachableViaLocalAreaNetwork;
      break;
    }
    best = NetworkReachability::ReachableViaCarrierDataNetwork;
  }
  freeifaddrs(list);
  return best;
}

}  // namespace

NetworkReachability Network::Reachability() {
  if (const auto& value = Override()) return *value;
  return FromInterfaces();
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
  Override() = reachability;
}

}  // namespace engine
