/*
 * Runs a UDP server on its own thread that builds a good 48-byte NTP reply for each request, then
 * spoils, delays, repeats or drops it as the current Reply says. Tests change the reply and the
 * time from their own thread through atomics, which Serve reads anew for each request. Shutting
 * down the socket ends the thread.
 */
#include "tests/support/NtpResponder.h"

#include <array>
#include <chrono>
#include <system_error>
#include <vector>

namespace testing_support {

namespace {

// Writes the high byte first, the network order NTP uses.
void Put32(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v >> 24);
  at[1] = static_cast<std::uint8_t>(v >> 16);
  at[2] = static_cast<std::uint8_t>(v >> 8);
  at[3] = static_cast<std::uint8_t>(v);
}

// NTP seconds (mod 2^32) and fraction of a date-time.
void PutTimestamp(std::uint8_t* at, engine::DateTime t) {
  static const engine::DateTime kEpoch(1900, 1, 1);
  const std::int64_t ticks = (t - kEpoch).Ticks();  // 100 ns since 1900
  const std::uint64_t seconds = static_cast<std::uint64_t>(ticks / 10000000);
  // Example: 1 ms leaves 10000 ticks, or 4294967.3 in units of 2^-32 s. Sent as 4294968 it
  // truncates back to 1 ms; 4294967 would give 0 ms.
  const std::uint64_t rest = static_cast<std::uint64_t>(ticks % 10000000);
  // Rounded up so that the client's truncation gives back the same millisecond.
  const std::uint64_t fraction = ((rest << 32) + 9999999) / 10000000;
  Put32(at, static_cast<std::uint32_t>(seconds));
  Put32(at + 4, static_cast<std::uint32_t>(fraction));
}

}  // namespace

NtpResponder::NtpResponder(Reply reply, engine::IPEndPoint local)
    : socket_(std::make_shared<engine::UdpSocket>(local.address.family())),
      reply_(reply),
      timeTicks_(engine::DateTime(2030, 5, 6, 7, 8, 9).Ticks()) {
  socket_->Bind(local);
  // With port 0 the system picks the port at Bind, so it can be read only now. The thread starts
  // last, when the members it uses are set.
  port_ = socket_->LocalEndPoint().port;
  thread_ = std::thread([this] { Serve(); });
}

NtpResponder::~NtpResponder() {
  // Must come before the join: it makes the waiting ReceiveFrom throw, which is how Serve returns.
  socket_->Shutdown();
  thread_.join();
}

void NtpResponder::Serve() {
  std::array<std::uint8_t, 512> request{};
  for (;;) {
    engine::IPEndPoint from;
    std::optional<std::size_t> got;
    try {
      got = socket_->ReceiveFrom(request, -1, from);
    } catch (const std::system_error&) {
      return;  // shut down
    }
    if (!got) continue;
    // Counted before any answer, so silent and failed replies count too.
    ++requests_;
    std::array<std::uint8_t, 48> good{};
    good[0] = 0x24;  // leap 0, version 4, server
    good[1] = 2;
    good[2] = 6;
    good[3] = 0xEC;
    // The client's transmit timestamp, bytes 40 to 47, goes back as the origin in bytes 24 to 31.
    // A shorter request gets zeros.
    for (int i = 0; i < 8; ++i) good[24 + i] = *got >= 48 ? request[40 + i] : 0;  // origin
    // Read once, so that both timestamps agree even if SetTime runs meanwhile.
    const engine::DateTime t = time();
    PutTimestamp(&good[32], t);  // receive
    PutTimestamp(&good[40], t);  // transmit
    std::vector<std::uint8_t> out(good.begin(), good.end());
    const Reply reply = reply_.load();
    try {
      switch (reply) {
        case Reply::Good: break;
        case Reply::OneByte: out.resize(1); break;
        case Reply::Short: out.resize(47); break;
        case Reply::ClientMode: out[0] = 0x23; break;
        case Reply::KissOfDeath:
          out[1] = 0;
          out[12] = 'R', out[13] = 'A', out[14] = 'T', out[15] = 'E';
          break;
        case Reply::Stratum16: out[1] = 16; break;
        case Reply::LeapAlarm: out[0] = 0xE4; break;
        case Reply::ZeroTransmit: std::fill(out.begin() + 40, out.end(), std::uint8_t{0}); break;
        case Reply::WrongOrigin: out[31] ^= 1; break;
        case Reply::Late: std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load())); break;
        case Reply::Flood:
          out[31] ^= 1;
          // The send after the switch makes it 1000.
          for (int i = 0; i < 999; ++i) socket_->SendTo(out, from);
          break;
        // Continues the outer loop, skipping the send.
        case Reply::Silent: continue;
      }
      socket_->SendTo(out, from);
    } catch (const std::system_error&) {
      // The client went away (or the responder is shutting down).
      if (socket_->isShutdown()) return;
    }
  }
}

}  // namespace testing_support
