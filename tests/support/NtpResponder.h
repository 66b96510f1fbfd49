#pragma once
// An NTP peer on loopback that answers each request the way a test tells it: well, badly,
// late, many times or not at all. Its port is a free one; it counts the requests it got.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/datetime/DateTime.h"
#include "engine/network/UdpSocket.h"

namespace testing_support {

class NtpResponder {
 public:
  enum class Reply {
    Good,          // mode 4, stratum 2, our origin, the set time
    OneByte,       // a single byte
    Short,         // 47 bytes of a good reply
    ClientMode,    // mode 3
    KissOfDeath,   // stratum 0, "RATE"
    Stratum16,     // unsynchronised stratum
    LeapAlarm,     // leap indicator 3
    ZeroTransmit,  // transmit timestamp 0
    WrongOrigin,   // origin is not what the client sent
    Late,          // a good reply after `delayMs`
    Flood,         // 1000 replies with a wrong origin
    Silent,        // nothing
  };

  // Listens on `local` (port 0: a free one).
  explicit NtpResponder(Reply reply = Reply::Good, engine::IPEndPoint local = {engine::IPAddress::Loopback(), 0});
  ~NtpResponder();
  NtpResponder(const NtpResponder&) = delete;
  NtpResponder& operator=(const NtpResponder&) = delete;

  std::uint16_t port() const { return port_; }
  int requests() const { return requests_.load(); }
  // The time a good reply carries (whole milliseconds go out exactly); 2030-05-06 07:08:09
  // unless set.
  engine::DateTime time() const { return engine::DateTime(timeTicks_.load()); }
  void SetTime(engine::DateTime time) { timeTicks_.store(time.Ticks()); }
  void SetReply(Reply reply) { reply_.store(reply); }
  std::atomic<int> delayMs{300};  // of a late reply

 private:
  void Serve();

  std::shared_ptr<engine::UdpSocket> socket_;
  std::uint16_t port_ = 0;
  std::atomic<Reply> reply_;
  std::atomic<std::int64_t> timeTicks_;
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace testing_support
