#pragma once
// The 48-byte SNTP exchange (RFC 5905 layout, big-endian): the client request and the checks
// a server's reply must pass before its transmit time is believed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/datetime/DateTime.h"

class NtpPacket {
 public:
  static constexpr std::size_t Size = 48;

  // Byte 0 is 0x1B (no leap warning, version 3, client); the transmit timestamp (bytes 40 to
  // 47) carries `transmit`, which the server echoes as the reply's origin; the rest is zero.
  static std::array<std::uint8_t, Size> MakeRequest(std::uint64_t transmit);

  // The reply's transmit time, UTC without a kind mark, to the millisecond (the fraction
  // truncates). Refused (none): shorter than 48 bytes, not a server reply (mode 4), stratum
  // outside 1 to 15 (0 is a kiss-o'-death), an unsynchronised server (leap indicator 3), a
  // zero transmit timestamp, or an origin that is not `sentTransmit`. Seconds whose top bit
  // is clear belong to the era that starts in 2036.
  static std::optional<engine::DateTime> ReadReply(std::span<const std::uint8_t> datagram, std::uint64_t sentTransmit);
};
