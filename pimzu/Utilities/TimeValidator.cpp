/*
 * Compares the device clock with network time and hands the outcome to waiting callbacks. Awake
 * and the return from a pause start a check through BeginTimeValidation; its routine makes up to
 * three attempts and ends in OnSucceeded or OnFailed, which set result and state before
 * CallCallbacks runs. While state is Requesting, the public TimeValidation queues callbacks;
 * afterwards it answers from result at once.
 */
#include "pimzu/Utilities/TimeValidator.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/reflect/FieldCodec.h"
#include "pimzu/ApiRequest/NtpRequest.h"
#include "pimzu/Extensions/ActionExtensions.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"

using engine::DateTime;

// Defined here, where NtpRequest is a complete type, as destroying the owned requests needs.
TimeValidator::TimeValidator() = default;
TimeValidator::~TimeValidator() = default;

void TimeValidator::Awake() { coroutine = BeginTimeValidation(); }

void TimeValidator::OnApplicationPause(bool paused) {
  if (paused) {
    MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
    // Callers that ask before the next check ends are queued again instead of getting the outcome
    // from before the pause.
    state = TimeValidateState::Requesting;
  } else {
    coroutine = BeginTimeValidation();
  }
}

void TimeValidator::OnApplicationQuit() {
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  requests.clear();
}

void TimeValidator::OnDestroy() {
  requests.clear();
  // The base clears the registered instance, so it must still run.
  SingletonMonoBehaviour<TimeValidator>::OnDestroy();
}

std::shared_ptr<TimeValidateCoroutine> TimeValidator::TimeValidation(Callback callback) {
  if (state != TimeValidateState::Requesting) {
    // The callback runs before this returns; the null handle means there is nothing to withdraw.
    callback(result);
    return nullptr;
  }
  // Each queued callback gets a new id, so a late Remove finds nothing rather than another
  // caller's entry.
  const std::uint64_t id = ++lastCallbackId;
  callbackList.emplace_back(id, std::move(callback));
  engine::Ref<TimeValidator> self(this);
  return std::make_shared<TimeValidateCoroutine>([self, id] {
    if (!self) return;
    auto& list = self->callbackList;
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; });
    if (it != list.end()) list.erase(it);
  });
}

engine::Coroutine TimeValidator::BeginTimeValidation() {
  // Callbacks already queued stay queued for a later check.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    result = TimeValidationResult::OffLine;
    state = TimeValidateState::Failed;
    return {};
  }
  return StartCoroutine(TimeValidation([this](DateTime t) { OnSucceeded(t); }, [this] { OnFailed(); }));
}

engine::Routine TimeValidator::TimeValidation(std::function<void(DateTime)> succeededCallback,
                                              std::function<void()> failedCallback) {
  // Shared with the requests' callbacks, which may run after this routine was stopped.
  auto timedOut = std::make_shared<bool>(true);
  int attemptsLeft = 3;
  int timeout = 3000;
  while (*timedOut && attemptsLeft > 0) {
    auto request = std::make_unique<NtpRequest>();
    engine::Coroutine handle = request->GetNetworkTime(
        *this,
        [timedOut, succeededCallback](DateTime t) {
          *timedOut = false;
          succeededCallback(t);
        },
        ActionExtensions::EmptyAction, timeout);
    // Ownership leaves the routine before it waits, so stopping the routine does not destroy a
    // running request.
    Keep(std::move(request), handle);
    co_await handle;
    --attemptsLeft;
    // The attempts get 3000, 15000 and 75000 in turn.
    timeout *= 5;
  }
  if (*timedOut) failedCallback();
}

void TimeValidator::OnSucceeded(DateTime networkTime) {
  const DateTime now = DateTime::UtcNow();
  const bool ahead = networkTime < now;
  // The earlier time is taken from the later, so the difference is never negative. With a boundary
  // of 5, a device at 12:10 against a network time of 12:00 differs by 10 and yields
  // HardwareTimeShiftLater; a difference of exactly 5 is a success.
  const double difference = (ahead ? now - networkTime : networkTime - now).TotalMinutes();
  if (difference <= boundaryMinutes) {
    result = TimeValidationResult::Success;
    state = TimeValidateState::Succeeded;
  } else {
    state = TimeValidateState::Failed;
    result = ahead ? TimeValidationResult::HardwareTimeShiftLater : TimeValidationResult::HardwareTimeShiftFaster;
  }
  CallCallbacks();
}

void TimeValidator::OnFailed() {
  result = TimeValidationResult::TimeOut;
  state = TimeValidateState::Failed;
  CallCallbacks();
}

void TimeValidator::CallCallbacks() {
  // Over a copy: a callback may queue or withdraw; only the entries called leave the list,
  // and only when none of them threw.
  const auto called = callbackList;
  // Read once, so every callback of this round gets the same answer even if result changes
  // meanwhile.
  const TimeValidationResult answer = result;
  for (const auto& entry : called) entry.second(answer);
  std::erase_if(callbackList, [&](const auto& entry) {
    return std::any_of(called.begin(), called.end(), [&](const auto& c) { return c.first == entry.first; });
  });
}

void TimeValidator::Keep(std::unique_ptr<NtpRequest> request, engine::Coroutine handle) {
  // Finished requests are released here, when the next one is kept, not at the moment they end.
  std::erase_if(requests, [](const auto& r) { return !r.second.IsRunning(); });
  // A request that has already finished is not stored and is destroyed on return.
  if (handle.IsRunning()) requests.emplace_back(std::move(request), handle);
}

ENGINE_TYPE(TimeValidator) {
  t.Base<engine::MonoBehaviour>();
  t.Field("boundaryMinutes", &TimeValidator::boundaryMinutes);
}
