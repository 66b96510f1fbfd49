// Arbitrary datagrams as NTP replies: the first 8 bytes are the transmit timestamp we sent,
// the rest the datagram. A datagram is accepted only when it passes every check, and then
// gives a time between 1968 and 2104 to the millisecond.
#include <cstddef>
#include <cstdint>
#include <span>

#include "pimzu/ApiRequest/NtpPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  std::uint64_t sent = 0;
  for (int i = 0; i < 8; ++i) sent = (sent << 8) | data[i];
  const std::span<const std::uint8_t> datagram(data + 8, size - 8);
  const auto time = NtpPacket::ReadReply(datagram, sent);
  if (!time) return 0;
  const int leap = datagram[0] >> 6, mode = datagram[0] & 7, stratum = datagram[1];
  std::uint64_t origin = 0, transmit = 0;
  for (int i = 0; i < 8; ++i) {
    origin = (origin << 8) | datagram[24 + i];
    transmit = (transmit << 8) | datagram[40 + i];
  }
  if (datagram.size() < 48 || mode != 4 || leap == 3 || stratum < 1 || stratum > 15 || transmit == 0 || origin != sent)
    __builtin_trap();
  static const engine::DateTime kFirst(1968, 1, 20, 3, 14, 8);
  static const engine::DateTime kLast(2104, 2, 26, 9, 42, 24);
  if (*time < kFirst || *time >= kLast || time->Ticks() % 10000 != 0) __builtin_trap();
  return 0;
}
