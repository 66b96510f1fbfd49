/*
 * Checks a component that compares the device clock with network time and reports the result to
 * callbacks. TimeValidation either answers before it returns, with a null handle, or queues the
 * callback and returns a handle that can withdraw it. The check moves on as the world is stepped:
 * it asks two servers in turn, and a resume after a pause starts it again. The tests point both
 * servers at local responders, replace the device clock or the reachability, and step until an
 * answer arrives.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/datetime/DateTime.h"
#include "engine/datetime/TimeSpan.h"
#include "pimzu/Utilities/TimeValidateCoroutineExtensions.h"
#include "pimzu/Utilities/TimeValidator.h"
#include "tests/support/NetworkTimeWorld.h"
#include "tests/support/NtpResponder.h"
#include "tests/support/rigs/LoopbackChrony.h"

using engine::DateTime;
using engine::IPAddress;
using engine::NetworkReachability;
using engine::TimeSpan;
using testing_support::NtpResponder;
using Reply = NtpResponder::Reply;
using R = TimeValidationResult;

namespace {

class TimeValidatorTest : public testing_support::NetworkTimeWorld {
 protected:
  // The answer TimeValidation gives now, or none when it queued the callback.
  std::optional<R> AnswerNow() {
    std::optional<R> answer;
    auto handle = validator->TimeValidation([&](R r) { answer = r; });
    // The two outcomes exclude each other: a null handle comes with an immediate answer, and a
    // handle comes without one.
    EXPECT_EQ(handle == nullptr, answer.has_value());
    // The callback writes to a local variable through a reference, so it must leave the queue
    // before this function returns.
    if (handle) handle->Remove();
    return answer;
  }
  void Offline(bool offline) {
    // The flag is captured by value because the source is kept and called after this function has
    // returned.
    engine::Application::SetInternetReachabilitySource([offline] {
      return offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
    });
  }
  void DeviceClock(DateTime now) {
    // The clock stands still at this moment, so the difference from the server does not drift
    // while a test runs.
    engine::DateTime::SetUtcNowSource([now] { return now; });
  }
  // Steps until the check has answered, in real time (no tick passes).
  bool Finish() {
    // Each poll queues a callback and withdraws it again, so the callbacks a test has queued are
    // left alone.
    return StepUntil([&] { return AnswerNow().has_value(); });
  }

  // AnswerNow() and Finish() use it, so a test sets it before calling either.
  engine::Ref<TimeValidator> validator;
};

TimeSpan Minutes(int m, int s = 0) { return TimeSpan(0, m, s); }

// The machine's clock, read past the injectable one.
DateTime SystemUtcNow() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
  // Ticks of 100 ns, ten million a second, counted from the Unix epoch; UnixEpochTicks moves them
  // to the origin that DateTime uses.
  const auto since = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(DateTime::UnixEpochTicks + since.count(), engine::DateTimeKind::Utc);
}

}  // namespace

TEST_F(TimeValidatorTest, DeviceClockAgainstNetworkTimeToTheMinuteBoundary) {
  struct Case {
    const char* what;
    TimeSpan deviceAhead;
    R expected;
  };
  // Five minutes exactly still passes on both sides, and one second more fails. A device ahead of
  // the network gives Later, one behind it gives Faster.
  const Case cases[] = {
      {"4:59 ahead", Minutes(4, 59), R::Success},
      {"5:00 ahead", Minutes(5), R::Success},
      {"5:01 ahead", Minutes(5, 1), R::HardwareTimeShiftLater},
      {"5:00 behind", -Minutes(5), R::Success},
      {"5:01 behind", -Minutes(5, 1), R::HardwareTimeShiftFaster},
      {"6:00 behind", -Minutes(6), R::HardwareTimeShiftFaster},
  };
  NtpResponder server(Reply::Good);
  Servers(IPAddress::Loopback(), IPAddress::Loopback(), server.port());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Derived from the responder's own time, so the real time of day plays no part.
    DeviceClock(server.time() + c.deviceAhead);
    validator = NewComponent<TimeValidator>("TimeValidator");
    // Queued, or answered at once when the loopback exchange already won the race.
    std::vector<R> first;
    validator->TimeValidation([&](R r) { first.push_back(r); });
    // The callback writes into "first", which lives for this pass only, so the answer has to
    // arrive before the loop goes on.
    ASSERT_TRUE(StepUntil([&] { return !first.empty(); }));
    EXPECT_EQ(first, std::vector<R>{c.expected});
    // Finished: the answer comes before the call returns, and no handle.
    std::vector<R> now;
    EXPECT_EQ(validator->TimeValidation([&](R r) { now.push_back(r); }), nullptr);
    EXPECT_EQ(now, std::vector<R>{c.expected});
    // A finished validator keeps its result, so each case needs a new one.
    engine::Object::DestroyImmediate(validator->gameObject());
  }
}

TEST_F(TimeValidatorTest, AgainstLoopbackChronyWithTheDeviceClockMoved) {
  rigs::LoopbackChrony chrony;
  Servers(Address(rigs::LoopbackChrony::kHost), Address(rigs::LoopbackChrony::kHost),
          static_cast<std::uint16_t>(chrony.port()));
  struct Case {
    const char* what;
    TimeSpan deviceAhead;
    R expected;
  };
  // The cases stay at least a second away from the five-minute limit, where the milliseconds of a
  // real exchange would decide the result.
  const Case cases[] = {
      {"on time", TimeSpan(), R::Success},
      {"4:59 ahead", Minutes(4, 59), R::Success},
      {"5:01 ahead", Minutes(5, 1), R::HardwareTimeShiftLater},
      {"6:00 behind", -Minutes(6), R::HardwareTimeShiftFaster},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TimeSpan shift = c.deviceAhead;
    // chrony serves a running time, so the device clock has to run as well: the shift is added to
    // the machine's clock on every read.
    engine::DateTime::SetUtcNowSource([shift] { return SystemUtcNow() + shift; });
    validator = NewComponent<TimeValidator>("TimeValidator");
    ASSERT_TRUE(Finish()) << chrony.Log();
    EXPECT_EQ(AnswerNow(), c.expected);
    engine::Object::DestroyImmediate(validator->gameObject());
  }
}

TEST_F(TimeValidatorTest, QueuedCallbacksRunInOrderAndAWithdrawnOneDoesNot) {
  // With no reply the check stays open, so all three callbacks are queued and get handles.
  NtpResponder server(Reply::Silent);
  Servers(IPAddress::Loopback(), IPAddress::Loopback(), server.port());
  DeviceClock(server.time());
  validator = NewComponent<TimeValidator>("TimeValidator");
  std::vector<std::pair<char, R>> calls;
  auto a = validator->TimeValidation([&](R r) { calls.emplace_back('a', r); });
  auto b = validator->TimeValidation([&](R r) { calls.emplace_back('b', r); });
  auto c = validator->TimeValidation([&](R r) { calls.emplace_back('c', r); });
  ASSERT_TRUE(a && b && c);
  // The middle one is withdrawn, so the result shows both that it is skipped and that the others
  // keep their order.
  TimeValidateCoroutineExtensions::StopCoroutine(b);
  TimeValidateCoroutineExtensions::StopCoroutine(b);  // a second withdrawal does nothing
  TimeValidateCoroutineExtensions::StopCoroutine(nullptr);
  SettleFor(20);
  // Nothing is called while the check is still waiting for a reply.
  EXPECT_TRUE(calls.empty());
  server.SetReply(Reply::Good);
  Step(3.5);  // the silent first server times out; the second answers
  ASSERT_TRUE(Finish());
  const std::vector<std::pair<char, R>> expected{{'a', R::Success}, {'c', R::Success}};
  EXPECT_EQ(calls, expected);
  // Both the callback and its queue entry are done by now, so the old handle must be harmless.
  a->Remove();  // after the check: nothing left to withdraw
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimeValidatorTest, OfflineAnswersAtOnceWithoutAnyRequest) {
  NtpResponder server(Reply::Good);
  Servers(IPAddress::Loopback(), IPAddress::Loopback(), server.port());
  // Set before the component exists, so its first check already finds no network.
  Offline(true);
  validator = NewComponent<TimeValidator>("TimeValidator");
  EXPECT_EQ(AnswerNow(), R::OffLine);
  SettleFor(30);
  // Counted only after some time has passed, so that a request sent late would show up.
  EXPECT_EQ(server.requests(), 0);
}

TEST_F(TimeValidatorTest, PausedAndResumedOfflineKeepsTheQueueForALaterCheck) {
  NtpResponder server(Reply::Silent);
  Servers(IPAddress::Loopback(), IPAddress::Loopback(), server.port());
  DeviceClock(server.time());
  validator = NewComponent<TimeValidator>("TimeValidator");
  std::vector<R> queued;
  ASSERT_TRUE(validator->TimeValidation([&](R r) { queued.push_back(r); }));
  Step(0);  // started: pauses reach it
  world().SetPaused(true);
  Offline(true);
  // The resume starts a new check, which ends offline at once. New callers get that answer, but
  // the earlier callback is not used up by it.
  world().SetPaused(false);
  EXPECT_EQ(AnswerNow(), R::OffLine);
  EXPECT_TRUE(queued.empty());
  // Back online: the next resume checks again, and its answer reaches the queued callback.
  Offline(false);
  server.SetReply(Reply::Good);
  world().SetPaused(true);
  world().SetPaused(false);
  ASSERT_TRUE(StepUntil([&] { return !queued.empty(); }));
  // Extra time in which a second call of the same callback would show; it must run exactly once.
  SettleFor(20);
  EXPECT_EQ(queued, std::vector<R>{R::Success});
}

TEST_F(TimeValidatorTest, ARequestUnderWayAtAPauseStillAnswersAfterTheResume) {
  NtpResponder server(Reply::Late);
  // The reply is held back long enough for the pause and the resume to happen before it arrives.
  server.delayMs = 200;
  Servers(IPAddress::Loopback(), IPAddress::Loopback(), server.port());
  DeviceClock(server.time());
  validator = NewComponent<TimeValidator>("TimeValidator");
  std::vector<R> queued;
  ASSERT_TRUE(validator->TimeValidation([&](R r) { queued.push_back(r); }));
  Step(0);
  // The pause stops the check, not its request; the resume finds no network.
  world().SetPaused(true);
  Offline(true);
  world().SetPaused(false);
  EXPECT_EQ(AnswerNow(), R::OffLine);
  ASSERT_TRUE(StepUntil([&] { return !queued.empty(); }));
  // The late reply still settles the queue with a real result, although the resumed check had
  // ended offline.
  EXPECT_EQ(queued, std::vector<R>{R::Success});
  // The same reply also replaces the offline result for new callers.
  EXPECT_EQ(AnswerNow(), R::Success);
  // Only the request from before the pause was sent; the offline resume added none.
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(TimeValidatorTest, ThreeAttemptsWithoutAnAnswerTimeOutAfterAbout186Seconds) {
  NtpResponder a(Reply::Silent, {Address("127.0.0.2"), 0});
  // Both servers are reached through a single port number, so the second responder has to take the
  // port the first was given.
  NtpResponder b(Reply::Silent, {Address("127.0.0.3"), a.port()});
  Servers(Address("127.0.0.2"), Address("127.0.0.3"), a.port());
  validator = NewComponent<TimeValidator>("TimeValidator");
  std::vector<R> queued;
  ASSERT_TRUE(validator->TimeValidation([&](R r) { queued.push_back(r); }));
  // Seconds of tick per frame; each server attempt ends in the first frame past its time-out.
  const int frames = 2 * (3 + 15 + 75);
  for (int i = 0; i < frames; ++i) Step(1.0);
  EXPECT_TRUE(queued.empty());
  EXPECT_FALSE(AnswerNow());
  // Six waits that each run slightly past their time-out add up, so the answer comes some frames
  // after the 186th.
  ASSERT_TRUE(StepUntil([&] { return !queued.empty(); }, 1.0, 12, 0));
  EXPECT_EQ(queued, std::vector<R>{R::TimeOut});
  EXPECT_EQ(AnswerNow(), R::TimeOut);
}

TEST_F(TimeValidatorTest, AThrowingCallbackStopsTheRestAndLeavesTheListQueued) {
  NtpResponder server(Reply::Late);  // late enough for the three to queue
  server.delayMs = 200;
  Servers(IPAddress::Loopback(), IPAddress::Loopback(), server.port());
  DeviceClock(server.time());
  validator = NewComponent<TimeValidator>("TimeValidator");
  std::vector<std::string> calls;
  validator->TimeValidation([&](R) { calls.push_back("a"); });
  validator->TimeValidation([&](R) {
    calls.push_back("b");
    throw std::runtime_error("callback failed");
  });
  validator->TimeValidation([&](R) { calls.push_back("c"); });
  ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  // The exception does not escape from the step; it is logged as a single error.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("callback failed"), std::string::npos) << Errors()[0];
  // The next check calls the same list again, from the start.
  calls.clear();
  // A pause and a resume are enough to start another check on the same component.
  world().SetPaused(true);
  world().SetPaused(false);
  ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
  // "a" runs a second time because the queue is not emptied when a callback throws, and "c" is
  // again not reached.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}
