#pragma once
// What the machine's interfaces say about reaching the internet: a non-loopback interface
// that is up and running, with an IPv4 or IPv6 address, counts as a local-area network. A
// desktop cannot tell a carrier's data network apart, so it never answers that.
#include "engine/core/Application.h"

namespace engine {

class NetworkInterfaces {
 public:
  static NetworkReachability Reachability();
};

}  // namespace engine
