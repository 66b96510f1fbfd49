#pragma once
// An IPv4 or IPv6 address as a value: the family and the address bytes in network order.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AddressFamily { InterNetwork, InterNetworkV6 };

class IPAddress {
 public:
  static IPAddress Loopback();      // 127.0.0.1
  static IPAddress IPv6Loopback();  // ::1
  // Dotted IPv4 or textual IPv6 (no zone, no brackets); anything else gives none.
  static std::optional<IPAddress> TryParse(std::string_view text);

  IPAddress() = default;  // 0.0.0.0
  // Four bytes for IPv4, sixteen for IPv6; the unused tail stays zero.
  IPAddress(AddressFamily family, const std::array<std::uint8_t, 16>& bytes);

  AddressFamily family() const { return family_; }
  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
  std::string ToString() const;

  friend bool operator==(const IPAddress&, const IPAddress&) = default;

 private:
  AddressFamily family_ = AddressFamily::InterNetwork;
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine
