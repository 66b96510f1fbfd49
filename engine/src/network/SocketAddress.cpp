#include "engine/src/network/SocketAddress.h"

#include <netinet/in.h>

#include <cstring>

namespace engine::network_detail {

int NativeFamily(AddressFamily family) { return family == AddressFamily::InterNetwork ? AF_INET : AF_INET6; }

socklen_t ToNative(const IPEndPoint& endpoint, sockaddr_storage& storage) {
  std::memset(&storage, 0, sizeof storage);
  if (endpoint.address.family() == AddressFamily::InterNetwork) {
    auto* in = reinterpret_cast<sockaddr_in*>(&storage);
    in->sin_family = AF_INET;
    in->sin_port = htons(endpoint.port);
    std::memcpy(&in->sin_addr, endpoint.address.bytes().data(), 4);
    return sizeof(sockaddr_in);
  }
  auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
  in6->sin6_family = AF_INET6;
  in6->sin6_port = htons(endpoint.port);
  std::memcpy(&in6->sin6_addr, endpoint.address.bytes().data(), 16);
  return sizeof(sockaddr_in6);
}

bool FromNative(const sockaddr* address, IPEndPoint& endpoint) {
  std::array<std::uint8_t, 16> b{};
  if (address->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    std::memcpy(b.data(), &in->sin_addr, 4);
    endpoint = IPEndPoint{IPAddress(AddressFamily::InterNetwork, b), ntohs(in->sin_port)};
    return true;
  }
  if (address->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    std::memcpy(b.data(), &in6->sin6_addr, 16);
    endpoint = IPEndPoint{IPAddress(AddressFamily::InterNetworkV6, b), ntohs(in6->sin6_port)};
    return true;
  }
  return false;
}

}  // namespace engine::network_detail
