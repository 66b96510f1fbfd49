#pragma once
// A headless world for the network time client and the clock validator: host names answer
// from a table (no DNS; an unknown name fails to resolve), the network counts as reachable,
// and the NTP servers are "first.ntp.test" and "second.ntp.test" on the port a test gives.
// Settings, resolver and clocks return to their defaults afterwards; the system resolver
// only once the workers of the test have ended, so that no late one ever asks DNS.
#include <functional>
#include <map>
#include <string>

#include "engine/network/IPAddress.h"
#include "tests/support/HeadlessWorld.h"

namespace testing_support {

class NetworkTimeWorld : public HeadlessWorld {
 protected:
  NetworkTimeWorld();
  ~NetworkTimeWorld() override;

  static engine::IPAddress Address(const char* text);
  void Host(const std::string& name, engine::IPAddress address);
  // first.ntp.test and second.ntp.test at these addresses, on `port`.
  void Servers(engine::IPAddress first, engine::IPAddress second, std::uint16_t port);

  // Steps frames of `dt` until done() holds, sleeping `sleepMs` of real time between frames so
  // that workers and peers get to run; false when maxFrames pass first.
  bool StepUntil(const std::function<bool()>& done, double dt = 0, int maxFrames = 5000, int sleepMs = 1);
  // Steps frames of no time, for `ms` of real time: whatever the peers send arrives.
  void SettleFor(int ms);

  static int ThreadCount();  // this process's threads
  // Waits up to `ms` of real time for the thread count to fall to `count`.
  static bool ThreadsFallTo(int count, int ms);

  std::map<std::string, engine::IPAddress> hosts;

 private:
  static int SettledThreadCount();
  int threadsAtStart_ = 0;
};

}  // namespace testing_support
