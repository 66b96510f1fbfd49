#include "engine/network/IPAddress.h"

#include <arpa/inet.h>

#include <cstring>

namespace engine {

IPAddress IPAddress::Loopback() { return IPAddress(AddressFamily::InterNetwork, {127, 0, 0, 1}); }

IPAddress IPAddress::IPv6Loopback() {
  std::array<std::uint8_t, 16> b{};
  b[15] = 1;
  return IPAddress(AddressFamily::InterNetworkV6, b);
}

IPAddress::IPAddress(AddressFamily family, const std::array<std::uint8_t, 16>& bytes) : family_(family), bytes_(bytes) {
  if (family_ == AddressFamily::InterNetwork) std::fill(bytes_.begin() + 4, bytes_.end(), std::uint8_t{0});
}

std::optional<IPAddress> IPAddress::TryParse(std::string_view text) {
  if (text.size() >= INET6_ADDRSTRLEN) return std::nullopt;
  char buffer[INET6_ADDRSTRLEN] = {};
  std::memcpy(buffer, text.data(), text.size());
  std::array<std::uint8_t, 16> b{};
  if (inet_pton(AF_INET, buffer, b.data()) == 1) return IPAddress(AddressFamily::InterNetwork, b);
  if (inet_pton(AF_INET6, buffer, b.data()) == 1) return IPAddress(AddressFamily::InterNetworkV6, b);
  return std::nullopt;
}

std::string IPAddress::ToString() const {
  char buffer[INET6_ADDRSTRLEN] = {};
  const int af = family_ == AddressFamily::InterNetwork ? AF_INET : AF_INET6;
  if (!inet_ntop(af, bytes_.data(), buffer, sizeof buffer)) return {};
  return buffer;
}

}  // namespace engine
