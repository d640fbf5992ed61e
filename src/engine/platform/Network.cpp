#include "engine/platform/Network.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserPage.h"
#else
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#endif

namespace engine {

namespace {

std::optional<NetworkReachability>& Override() {
  static std::optional<NetworkReachability> value;
  return value;
}

#ifndef __EMSCRIPTEN__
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

// Reading the interfaces costs tens of microseconds, too much for every report that carries the
// flag. The kernel announces every link and address change on a netlink socket: the last reading
// holds until a notice is waiting there. Without the socket, every call reads the interfaces.
class InterfaceWatch {
 public:
  InterfaceWatch() {
    _fd = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (_fd < 0) return;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(_fd);
      _fd = -1;
    }
  }
  ~InterfaceWatch() {
    if (_fd >= 0) close(_fd);
  }
  InterfaceWatch(const InterfaceWatch&) = delete;
  InterfaceWatch& operator=(const InterfaceWatch&) = delete;

  NetworkReachability Read() {
    std::lock_guard lock(_mutex);
    if (_fd < 0) return FromInterfaces();
    // Notices queued before the reading below are drained first, so none is lost in between.
    const bool changed = Drain();
    if (changed || !_known) {
      _last = FromInterfaces();
      _known = true;
    }
    return _last;
  }

 private:
  // True when any notice (or an overflow of them) was waiting.
  bool Drain() {
    bool any = false;
    char buffer[8192];
    for (;;) {
      const ssize_t n = recv(_fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) {
        any = true;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == ENOBUFS) {  // notices were dropped: read afresh
        any = true;
        continue;
      }
      return any;
    }
  }

  std::mutex _mutex;
  int _fd = -1;
  bool _known = false;
  NetworkReachability _last = NetworkReachability::NotReachable;
};
#endif

}  // namespace

NetworkReachability Network::Reachability() {
  if (const auto& value = Override()) return *value;
#ifdef __EMSCRIPTEN__
  // The browser tells only whether it is online, not over which link.
  return BrowserPage::Online() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#else
  static InterfaceWatch watch;
  return watch.Read();
#endif
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
  Override() = reachability;
}

}  // namespace engine
