#pragma once
// Host names to addresses. The system resolver answers unless a resolver is set (tests answer
// from a table, without DNS); numeric hosts never reach either.
#include <functional>
#include <string>
#include <vector>

#include "engine/network/IPAddress.h"

namespace engine {

class Dns {
 public:
  using Resolver = std::function<std::vector<IPAddress>(const std::string& host)>;

  // The first address of the answer, IPv4 or IPv6. A host with no address throws
  // std::system_error. Safe from any thread.
  static IPAddress Resolve(const std::string& host);
  // Replaces the system resolver; an empty function restores it.
  static void SetResolver(Resolver resolver);
};

}  // namespace engine
