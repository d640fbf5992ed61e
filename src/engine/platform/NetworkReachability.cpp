/*
 * Answers whether some non-loopback interface is up and running with an IPv4 or IPv6 address,
 * unless a forced value is set, which wins until it is cleared.
 */
#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <optional>

namespace engine {

namespace {
std::optional<bool> g_forced;
}  // namespace

bool NetworkReachability::IsReachable() {
  if (g_forced) return *g_forced;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
    // getifaddrs can list an interface without an address, so the pointer is tested before its
    // family is read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
    const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    const int family = i->ifa_addr->sa_family;
    reachable = up && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return reachable;
}

void NetworkReachability::Force(bool reachable) { g_forced = reachable; }
void NetworkReachability::ClearForced() { g_forced.reset(); }

}  // namespace engine
