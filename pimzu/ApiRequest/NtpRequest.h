#pragma once
// One SNTP exchange on a worker thread, waited for by a routine on a caller's component:
// each server attempt has `timeout` milliseconds of the system tick; after a time-out the
// second server is tried once, then `failedCallback` runs. A reply counts only when it
// passes NtpPacket's checks and answers the request we sent; it is not authenticated, so
// the time it gives is advisory.
//
// The worker only ever touches its own attempt's state (shared with the main thread and
// atomic) and its socket. The main thread cancels it at the attempt's time-out, when this
// object is destroyed and when the application quits; the worker also gives up by itself
// after `timeout` of real time, so no thread outlives its request by more than that.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/datetime/DateTime.h"

namespace engine {
class MonoBehaviour;
}

class NtpRequest {
 public:
  using SucceededCallback = std::function<void(engine::DateTime)>;
  using FailedCallback = std::function<void()>;

  NtpRequest();
  // Cancels a request under way: its worker stops and neither callback runs.
  ~NtpRequest();
  NtpRequest(const NtpRequest&) = delete;
  NtpRequest& operator=(const NtpRequest&) = delete;

  // None, with nothing else done, while a request of this object is under way (also when
  // its waiting routine was stopped from outside) or when `behaviour` cannot run routines.
  // `succeededCallback` may be empty; `failedCallback` must be given.
  engine::Coroutine GetNetworkTime(engine::MonoBehaviour& behaviour, SucceededCallback succeededCallback,
                                   FailedCallback failedCallback, int timeout = 3000);

  // The servers that new objects ask, first then second, and their UDP port (settings:
  // two public services on port 123 unless set).
  static void SetServers(std::array<std::string, 2> servers, std::uint16_t port = 123);
  static std::array<std::string, 2> DefaultServers();

 private:
  struct Attempt;
  struct Core;
  struct QuitHook;
  std::shared_ptr<Core> core;
};
