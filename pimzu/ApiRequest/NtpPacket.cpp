/*
 * Writes and reads the time packet byte by byte at fixed offsets, so the host's byte order plays
 * no part. ReadReply tests the length before it touches a field, because the read helpers do not
 * check bounds, and converts the time only once header and origin have passed.
 */
#include "pimzu/ApiRequest/NtpPacket.h"

namespace {

std::uint32_t Read32(std::span<const std::uint8_t> d, std::size_t at) {
  return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) |
         std::uint32_t{d[at + 3]};
}

std::uint64_t Read64(std::span<const std::uint8_t> d, std::size_t at) {
  return (std::uint64_t{Read32(d, at)} << 32) | Read32(d, at + 4);
}

constexpr std::size_t kOrigin = 24;
constexpr std::size_t kTransmit = 40;
constexpr std::uint64_t kEraSeconds = std::uint64_t{1} << 32;

}  // namespace

std::array<std::uint8_t, NtpPacket::Size> NtpPacket::MakeRequest(std::uint64_t transmit) {
  std::array<std::uint8_t, Size> packet{};
  packet[0] = 0x1B;
  // The highest byte goes first: i 0 shifts by 56 into byte 40, i 7 shifts by 0 into byte 47.
  for (int i = 0; i < 8; ++i) packet[kTransmit + i] = static_cast<std::uint8_t>(transmit >> (56 - 8 * i));
  return packet;
}

std::optional<engine::DateTime> NtpPacket::ReadReply(std::span<const std::uint8_t> datagram,
                                                     std::uint64_t sentTransmit) {
  if (datagram.size() < Size) return std::nullopt;
  const int leap = datagram[0] >> 6;
  const int mode = datagram[0] & 0x7;
  const int stratum = datagram[1];
  if (mode != 4 || leap == 3 || stratum < 1 || stratum > 15) return std::nullopt;
  const std::uint64_t transmit = Read64(datagram, kTransmit);
  if (transmit == 0 || Read64(datagram, kOrigin) != sentTransmit) return std::nullopt;

  std::uint64_t seconds = transmit >> 32;
  const std::uint64_t fraction = transmit & 0xFFFFFFFFu;
  if ((seconds & 0x80000000u) == 0) seconds += kEraSeconds;
  // The fraction counts 2^-32 seconds, so 0x80000000 becomes 500 ms. The product stays below 2^42
  // and cannot overflow.
  const std::uint64_t milliseconds = seconds * 1000 + ((fraction * 1000) >> 32);
  static const engine::DateTime kEpoch(1900, 1, 1);
  return kEpoch.AddMilliseconds(static_cast<std::int64_t>(milliseconds));
}
