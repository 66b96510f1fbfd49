#pragma once
// Whether the device clock agrees with network time within `boundaryMinutes`. A check runs
// when the validator is created and whenever the application resumes: up to three network
// time requests with time-outs of 3, 15 and 75 seconds (each tries both servers), then a
// comparison with the device's UTC clock. TimeValidation answers at once once a check has
// finished, otherwise it queues the callback until the running check ends.
//
// The answer is advisory: network time comes in an unauthenticated reply, which someone on
// the path can forge. Do not build anything that must resist a determined user on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/datetime/DateTime.h"
#include "pimzu/Utilities/SingletonMonoBehaviour.h"
#include "pimzu/Utilities/TimeValidateCoroutine.h"
#include "pimzu/Utilities/TimeValidateState.h"
#include "pimzu/Utilities/TimeValidationResult.h"

class NtpRequest;

class TimeValidator : public SingletonMonoBehaviour<TimeValidator> {
 public:
  using Callback = std::function<void(TimeValidationResult)>;

  TimeValidator();
  ~TimeValidator() override;

  // After a finished check: calls back with the result before returning, and returns none.
  // During a check: queues the callback and returns the handle that withdraws it. A callback
  // that throws stops the calls after it and leaves the list queued; callbacks must not
  // withdraw queued callbacks while the list is being called.
  std::shared_ptr<TimeValidateCoroutine> TimeValidation(Callback callback);

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  // Ends the check and its requests: nothing starts after the application quits.
  void OnApplicationQuit() override;

  float boundaryMinutes = 5;  // the largest accepted difference, in minutes

 private:
  engine::Coroutine BeginTimeValidation();
  engine::Routine TimeValidation(std::function<void(engine::DateTime)> succeededCallback,
                                 std::function<void()> failedCallback);
  void OnSucceeded(engine::DateTime networkTime);
  void OnFailed();
  void CallCallbacks();
  void Keep(std::unique_ptr<NtpRequest> request, engine::Coroutine handle);

  TimeValidateState state = TimeValidateState::Requesting;
  TimeValidationResult result = TimeValidationResult::Success;
  std::vector<std::pair<std::uint64_t, Callback>> callbackList;  // by queue id
  std::uint64_t lastCallbackId = 0;
  engine::Coroutine coroutine;
  // Requests still under way: a check stopped at a pause leaves its request running, and
  // its answer still counts.
  std::vector<std::pair<std::unique_ptr<NtpRequest>, engine::Coroutine>> requests;
};
