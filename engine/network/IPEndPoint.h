#pragma once
// An address and a UDP port.
#include <cstdint>

#include "engine/network/IPAddress.h"

namespace engine {

struct IPEndPoint {
  IPAddress address;
  std::uint16_t port = 0;
  friend bool operator==(const IPEndPoint&, const IPEndPoint&) = default;
};

}  // namespace engine
