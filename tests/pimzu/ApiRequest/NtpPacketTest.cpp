/*
 * Checks the 48-byte time packet in both directions: the request built from a 64-bit stamp, and
 * the replies accepted or refused for that stamp. Reply builds a well-formed answer to kSent, and
 * the table tests alter it through small lambdas before ReadReply sees it. A refused packet gives
 * a result that tests false, an accepted one gives the transmit time as a DateTime.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "pimzu/ApiRequest/NtpPacket.h"

using engine::DateTime;

namespace {

constexpr std::uint64_t kSent = 0x0123456789ABCDEFULL;

// Stores v most significant byte first, so 0x01234567 becomes 01 23 45 67. There is no bounds
// check: p must already hold at + 4 bytes.
void Put32(std::vector<std::uint8_t>& p, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A well-formed server reply to kSent with the given transmit timestamp.
std::vector<std::uint8_t> Reply(std::uint32_t seconds, std::uint32_t fraction) {
  std::vector<std::uint8_t> p(48, 0);
  p[0] = 0x24;  // leap 0, version 4, server
  p[1] = 2;
  // Bytes 24 to 31 echo the request's stamp, which ties a reply to its request. One flipped bit
  // here must be enough for a refusal.
  Put32(p, 24, static_cast<std::uint32_t>(kSent >> 32));
  Put32(p, 28, static_cast<std::uint32_t>(kSent));
  Put32(p, 40, seconds);
  Put32(p, 44, fraction);
  return p;
}

const DateTime k1900(1900, 1, 1);

}  // namespace

TEST(NtpPacket, RequestIsAClientPacketCarryingOurTransmitTimestamp) {
  const auto p = NtpPacket::MakeRequest(kSent);
  ASSERT_EQ(p.size(), 48u);
  // 0x1B is 00 011 011 in bits: leap 0, version 3, mode 3 (client).
  EXPECT_EQ(p[0], 0x1B);
  for (std::size_t i = 1; i < 40; ++i) EXPECT_EQ(p[i], 0) << i;
  const std::array<std::uint8_t, 8> transmit{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  EXPECT_TRUE(std::equal(transmit.begin(), transmit.end(), p.begin() + 40));
}

TEST(NtpPacket, TransmitTimeInMillisecondsAcrossBothEras) {
  struct Case {
    std::uint32_t seconds, fraction;
    DateTime expected;
  };
  // The fraction counts in units of 1/2^32 s: 2147483648 x 1000 / 2^32 gives 500 ms. Seconds with
  // the top bit set count from 1900; with it clear, 2^32 s are added first, so 0 means 2036-02-07
  // 06:28:16.
  const Case cases[] = {
      // 3,900,000,000.5 s after 1900.
      {3900000000u, 2147483648u, DateTime(2023, 8, 2, 21, 20, 0, 500)},
      {3900000000u, 4294967295u, DateTime(2023, 8, 2, 21, 20, 0, 999)},  // never 1000 ms
      {3900000000u, 4294967u, DateTime(2023, 8, 2, 21, 20, 0, 0)},       // 0.99999 ms truncates
      {2147483648u, 0, DateTime(1968, 1, 20, 3, 14, 8)},                 // the earliest era-0 time read
      {4294967295u, 0, DateTime(2036, 2, 7, 6, 28, 15)},
      // Top bit clear: era 1, from 2036-02-07 06:28:16.
      {0, 1u << 31, DateTime(2036, 2, 7, 6, 28, 16, 500)},
      {1000000000u, 0, DateTime(2067, 10, 16, 8, 14, 56)},
      {2147483647u, 0, DateTime(2104, 2, 26, 9, 42, 23)},
  };
  for (const Case& c : cases) {
    const auto t = NtpPacket::ReadReply(Reply(c.seconds, c.fraction), kSent);
    ASSERT_TRUE(t) << c.seconds;
    EXPECT_EQ(t->ToString("o"), c.expected.ToString("o")) << c.seconds << "." << c.fraction;
  }
  // The same instant reached by plain arithmetic from 1900, which does not lean on the calendar
  // dates in the table.
  EXPECT_EQ(*NtpPacket::ReadReply(Reply(3900000000u, 2147483648u), kSent),
            k1900.AddMilliseconds(std::int64_t{3900000000500}));
}

TEST(NtpPacket, RefusesEveryMalformedOrForeignReply) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so each converts to a plain function pointer.
    void (*spoil)(std::vector<std::uint8_t>&);
  };
  const Case cases[] = {
      {"empty", [](auto& p) { p.clear(); }},
      {"1 byte", [](auto& p) { p.resize(1); }},
      {"47 bytes", [](auto& p) { p.resize(47); }},
      {"client mode", [](auto& p) { p[0] = 0x23; }},
      {"broadcast mode", [](auto& p) { p[0] = 0x25; }},
      {"symmetric active mode", [](auto& p) { p[0] = 0x21; }},
      {"stratum 0, kiss-o'-death", [](auto& p) { p[1] = 0; }},
      {"stratum 16", [](auto& p) { p[1] = 16; }},
      {"stratum 255", [](auto& p) { p[1] = 255; }},
      {"leap indicator 3", [](auto& p) { p[0] = 0xE4; }},
      {"zero transmit", [](auto& p) { std::fill(p.begin() + 40, p.begin() + 48, std::uint8_t{0}); }},
      {"origin off by one bit", [](auto& p) { p[31] ^= 1; }},
      {"origin zero", [](auto& p) { std::fill(p.begin() + 24, p.begin() + 32, std::uint8_t{0}); }},
  };
  for (const Case& c : cases) {
    // A fresh reply for each case, so that one case's damage cannot be the reason the next is
    // refused.
    auto p = Reply(3900000000u, 0);
    c.spoil(p);
    EXPECT_FALSE(NtpPacket::ReadReply(p, kSent)) << c.what;
  }
}

// The accepted neighbours of the refused values: stratum 15 passes where 16 fails, and leap 2
// (0xA4 is 10 100 100) passes where leap 3 fails. Bytes beyond the 48th must not matter.
TEST(NtpPacket, AcceptsTheLimitsOfWhatIsAllowed) {
  const DateTime expected(2023, 8, 2, 21, 20, 0);
  struct Case {
    const char* what;
    void (*change)(std::vector<std::uint8_t>&);
  };
  const Case cases[] = {
      {"stratum 1", [](auto& p) { p[1] = 1; }},
      {"stratum 15", [](auto& p) { p[1] = 15; }},
      {"leap indicator 1", [](auto& p) { p[0] = 0x64; }},
      {"leap indicator 2", [](auto& p) { p[0] = 0xA4; }},
      {"version 3", [](auto& p) { p[0] = 0x1C; }},
      {"extension fields after 48 bytes", [](auto& p) { p.resize(68, 0xAA); }},
  };
  for (const Case& c : cases) {
    auto p = Reply(3900000000u, 0);
    c.change(p);
    const auto t = NtpPacket::ReadReply(p, kSent);
    ASSERT_TRUE(t) << c.what;
    EXPECT_EQ(*t, expected) << c.what;
  }
  // Only the fraction set: non-zero, so a time (era 1 begins).
  EXPECT_EQ(NtpPacket::ReadReply(Reply(0, 1), kSent), DateTime(2036, 2, 7, 6, 28, 16));
}
