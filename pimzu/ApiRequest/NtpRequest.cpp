#include "pimzu/ApiRequest/NtpRequest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/network/Dns.h"
#include "engine/network/UdpSocket.h"
#include "pimzu/ApiRequest/NtpPacket.h"

using engine::DateTime;

namespace {

struct ServerSettings {
  std::array<std::string, 2> servers{"time.google.com", "pool.ntp.org"};
  std::uint16_t port = 123;
};

ServerSettings& Settings() {
  static ServerSettings settings;
  return settings;
}

// A non-zero value that an off-path sender cannot guess, sent as our transmit timestamp and
// expected back as the reply's origin.
std::uint64_t NewNonce() {
  std::random_device device;
  std::uint64_t nonce = 0;
  while (nonce == 0) nonce = (std::uint64_t{device()} << 32) ^ device();
  return nonce;
}

}  // namespace

// What one server attempt shares with its worker. The result travels as the ticks of the
// date-time in one atomic word (0: none yet), so the main thread never reads half of it.
struct NtpRequest::Attempt {
  std::string host;
  std::uint16_t port = 0;
  int timeout = 0;
  std::uint64_t transmit = 0;
  std::atomic<std::int64_t> resultTicks{0};

  // Takes the worker's socket unless the attempt was cancelled first.
  bool Adopt(const std::shared_ptr<engine::UdpSocket>& s) {
    std::lock_guard<std::mutex> lock(mutex);
    if (cancelled) return false;
    socket = s;
    return true;
  }
  // Wakes and ends the worker; it closes its socket itself when it lets go of it.
  void Cancel() {
    std::shared_ptr<engine::UdpSocket> s;
    {
      std::lock_guard<std::mutex> lock(mutex);
      cancelled = true;
      s = std::move(socket);
    }
    if (s) s->Shutdown();
  }

 private:
  std::mutex mutex;
  std::shared_ptr<engine::UdpSocket> socket;
  bool cancelled = false;
};

// The request's state on the main thread, shared by the object and its waiting routine.
struct NtpRequest::Core {
  DateTime ntpDateTime = DateTime::MinValue;
  std::shared_ptr<Attempt> thread;  // the current worker's attempt
  bool threadRunning = false;       // main thread only
  int timeout = 3000;
  int retryCount = 0;
  std::array<std::string, 2> NTP_SERVER;
  std::uint16_t port = 123;
  // Bumped by a cancellation: a waiting routine of an older run ends without a callback.
  std::uint64_t run = 0;

  void _threadStart() {
    threadRunning = true;
    auto attempt = std::make_shared<Attempt>();
    attempt->host = NTP_SERVER[static_cast<std::size_t>(retryCount)];
    attempt->port = port;
    attempt->timeout = timeout;
    attempt->transmit = NewNonce();
    thread = attempt;
    try {
      std::thread(&NetworkRequest, std::move(attempt)).detach();
    } catch (const std::system_error&) {
      // No worker: the wait runs into its time-out like any other failure.
    }
  }

  // The worker's body. Any failure ends it without a result; the waiting routine's time-out
  // then reports it.
  static void NetworkRequest(std::shared_ptr<Attempt> attempt) noexcept {
    try {
      using Clock = std::chrono::steady_clock;
      const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(attempt->timeout, 0));
      const engine::IPAddress address = engine::Dns::Resolve(attempt->host);
      auto socket = std::make_shared<engine::UdpSocket>(address.family());
      if (!attempt->Adopt(socket)) return;
      socket->Connect(engine::IPEndPoint{address, attempt->port});
      socket->Send(NtpPacket::MakeRequest(attempt->transmit));
      std::array<std::uint8_t, 512> buffer{};
      for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return;
        const auto received = socket->Receive(buffer, static_cast<int>(std::min<long long>(left, 1 << 30)));
        if (!received) return;
        // A datagram that fails the checks is not our reply: it is dropped and the wait goes on.
        if (auto time = NtpPacket::ReadReply(std::span(buffer.data(), *received), attempt->transmit)) {
          attempt->resultTicks.store(time->Ticks(), std::memory_order_release);
          return;
        }
      }
    } catch (...) {
    }
  }

  void TakeResult() {
    if (!thread || ntpDateTime != DateTime::MinValue) return;
    const std::int64_t ticks = thread->resultTicks.load(std::memory_order_acquire);
    if (ticks != 0) ntpDateTime = DateTime(ticks);
  }

  void CloseRequest() {
    if (thread) thread->Cancel();
    thread.reset();
  }

  // The owner is gone or the application quits: nothing more is reported.
  void Cancel() {
    ++run;
    CloseRequest();
    threadRunning = false;
  }

  void OnApplicationQuit() { Cancel(); }

  static engine::Routine WaitForRequest(std::shared_ptr<Core> self, std::uint64_t run,
                                        SucceededCallback succeededCallback, FailedCallback failedCallback) {
    const std::int32_t start = engine::Time::TickCount();
    bool timedOut = false;
    for (;;) {
      if (self->run != run) co_return;
      self->TakeResult();
      if (!self->threadRunning || self->ntpDateTime != DateTime::MinValue) break;
      // Unsigned difference: right across the counter's wrap, never a signed overflow.
      const std::uint32_t elapsed =
          static_cast<std::uint32_t>(engine::Time::TickCount()) - static_cast<std::uint32_t>(start);
      if (static_cast<std::int64_t>(elapsed) > self->timeout) {
        timedOut = true;
        break;
      }
      co_await engine::NextFrame();
    }
    self->CloseRequest();
    self->threadRunning = false;
    if (timedOut) {
      if (self->retryCount < static_cast<int>(self->NTP_SERVER.size()) - 1) {
        ++self->retryCount;
        self->_threadStart();
        co_await WaitForRequest(self, run, std::move(succeededCallback), std::move(failedCallback));
        co_return;
      }
      failedCallback();
      co_return;
    }
    if (succeededCallback) succeededCallback(self->ntpDateTime);
  }
};

// Tells the world's live requests that the application quits.
struct NtpRequest::QuitHook : engine::FrameSystem {
  explicit QuitHook(engine::World&) {}
  void Add(const std::shared_ptr<Core>& core) {
    std::erase_if(cores, [](const std::weak_ptr<Core>& c) { return c.expired(); });
    const bool known = std::any_of(cores.begin(), cores.end(), [&](const std::weak_ptr<Core>& c) {
      return !c.owner_before(core) && !core.owner_before(c);
    });
    if (!known) cores.push_back(core);
  }
  void OnApplicationQuit() override {
    for (const auto& weak : cores)
      if (auto core = weak.lock()) core->OnApplicationQuit();
  }
  std::vector<std::weak_ptr<Core>> cores;
};

NtpRequest::NtpRequest() : core(std::make_shared<Core>()) {
  core->NTP_SERVER = Settings().servers;
  core->port = Settings().port;
}

NtpRequest::~NtpRequest() { core->Cancel(); }

engine::Coroutine NtpRequest::GetNetworkTime(engine::MonoBehaviour& behaviour, SucceededCallback succeededCallback,
                                             FailedCallback failedCallback, int timeout) {
  if (core->threadRunning) return {};
  behaviour.gameObject()->world().GetSystem<QuitHook>().Add(core);
  core->timeout = timeout;
  core->retryCount = 0;
  core->ntpDateTime = DateTime::MinValue;
  core->_threadStart();
  engine::Coroutine handle = behaviour.StartCoroutine(
      Core::WaitForRequest(core, core->run, std::move(succeededCallback), std::move(failedCallback)));
  // A host that cannot run routines never reports: end the worker and stay reusable.
  if (!handle && core->threadRunning) core->Cancel();
  return handle;
}

void NtpRequest::SetServers(std::array<std::string, 2> servers, std::uint16_t port) {
  Settings().servers = std::move(servers);
  Settings().port = port;
}

std::array<std::string, 2> NtpRequest::DefaultServers() { return ServerSettings{}.servers; }
