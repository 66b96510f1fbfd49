// Network time from a real NTP server on loopback (chronyd): a whole request, from
// GetNetworkTime to the success callback with frames stepped back to back, beside the bare
// exchange on one socket (send, receive, check) that bounds it from below.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/World.h"
#include "engine/network/UdpSocket.h"
#include "engine/reflect/TypeInfo.h"
#include "pimzu/ApiRequest/NtpPacket.h"
#include "pimzu/ApiRequest/NtpRequest.h"
#include "tests/support/rigs/LoopbackChrony.h"

namespace {
// Has no behaviour of its own; it only gives GetNetworkTime the MonoBehaviour it takes as its
// first argument.
class BenchNtpHost : public engine::MonoBehaviour {};
}  // namespace

ENGINE_TYPE(BenchNtpHost) { t.Base<engine::MonoBehaviour>(); }

namespace {

void BM_NtpRequestLoopbackChrony(benchmark::State& state) {
  rigs::LoopbackChrony chrony;
  // The server list is static and outlives this function, so the defaults are put back after the
  // loop. Both entries name the one local server, since a single port serves the whole list.
  NtpRequest::SetServers({rigs::LoopbackChrony::kHost, rigs::LoopbackChrony::kHost},
                         static_cast<std::uint16_t>(chrony.port()));
  engine::World world(std::make_shared<engine::ManualClock>());
  auto host = world.CreateGameObject("Host")->AddComponent<BenchNtpHost>();
  std::int64_t frames = 0;
  for (auto _ : state) {
    NtpRequest request;
    // The success callback holds a reference to this local, so the iteration must not end before
    // the callback has run.
    bool done = false;
    request.GetNetworkTime(
        *host, [&](engine::DateTime) { done = true; }, [] {}, 3000);
    while (!done) {
      // A zero step runs a frame without adding frame time, so the loop polls as fast as it can.
      world.Step(0);
      ++frames;
    }
  }
  // Divided by the iteration count: 5000 frames over 100 requests reports 50.
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  NtpRequest::SetServers(NtpRequest::DefaultServers());
}
// Wall time, because CPU time would leave out the waiting for the reply.
BENCHMARK(BM_NtpRequestLoopbackChrony)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SntpExchangeLoopbackChrony(benchmark::State& state) {
  rigs::LoopbackChrony chrony;
  engine::UdpSocket socket(engine::AddressFamily::InterNetwork);
  socket.Connect({engine::IPAddress::Loopback(), static_cast<std::uint16_t>(chrony.port())});
  std::array<std::uint8_t, 512> buffer{};
  std::uint64_t nonce = 0x9E3779B97F4A7C15ULL;
  for (auto _ : state) {
    // A fresh nonce for each exchange ties the reply to its own request.
    ++nonce;
    socket.Send(NtpPacket::MakeRequest(nonce));
    // An empty n must be ruled out first, as the next line dereferences it to cut the buffer to
    // the bytes received.
    const auto n = socket.Receive(buffer, 3000);
    if (!n || !NtpPacket::ReadReply(std::span(buffer.data(), *n), nonce)) throw std::runtime_error("no reply");
  }
}
BENCHMARK(BM_SntpExchangeLoopbackChrony)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
