#include "tests/support/NetworkTimeWorld.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Application.h"
#include "engine/datetime/DateTime.h"
#include "engine/network/Dns.h"
#include "pimzu/ApiRequest/NtpRequest.h"

namespace testing_support {

// A runtime that starts a helper with the process's first thread (ThreadSanitizer does) has
// it by the time this returns, so that it does not count as a worker.
int NetworkTimeWorld::SettledThreadCount() {
  std::thread([] {}).join();
  return ThreadCount();
}

NetworkTimeWorld::NetworkTimeWorld() : threadsAtStart_(SettledThreadCount()) {
  Host("localhost", engine::IPAddress::Loopback());
  engine::Application::SetInternetReachabilitySource(
      [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
}

NetworkTimeWorld::~NetworkTimeWorld() {
  world_.reset();  // the components' requests go with it, and their workers end
  NtpRequest::SetServers(NtpRequest::DefaultServers());
  if (ThreadsFallTo(threadsAtStart_, 5000)) engine::Dns::SetResolver({});
  engine::Application::SetInternetReachabilitySource({});
  engine::DateTime::SetUtcNowSource({});
}

engine::IPAddress NetworkTimeWorld::Address(const char* text) { return *engine::IPAddress::TryParse(text); }

void NetworkTimeWorld::Host(const std::string& name, engine::IPAddress address) {
  hosts[name] = address;
  // The workers resolve on their own threads: each resolver holds its own copy of the table.
  engine::Dns::SetResolver([table = hosts](const std::string& host) -> std::vector<engine::IPAddress> {
    auto it = table.find(host);
    if (it == table.end()) return {};
    return {it->second};
  });
}

void NetworkTimeWorld::Servers(engine::IPAddress first, engine::IPAddress second, std::uint16_t port) {
  Host("first.ntp.test", first);
  Host("second.ntp.test", second);
  NtpRequest::SetServers({"first.ntp.test", "second.ntp.test"}, port);
}

bool NetworkTimeWorld::StepUntil(const std::function<bool()>& done, double dt, int maxFrames, int sleepMs) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    Step(dt);
  }
  return done();
}

void NetworkTimeWorld::SettleFor(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Step(0);
  }
}

int NetworkTimeWorld::ThreadCount() {
  int n = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    ++n;
  return n;
}

bool NetworkTimeWorld::ThreadsFallTo(int count, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (ThreadCount() > count) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace testing_support
