/*
 * Runs NtpRequest against UDP servers on loopback addresses and checks which callback comes, when,
 * and what is left behind. Two clocks are at work: the tests step frames and the tick count by
 * hand, while the network exchange runs on a worker thread in real time. Servers sets the two
 * addresses and their one shared port before a request starts, Start launches it on the host
 * component, and StepUntil runs frames until the Outcome is filled. Thread counts taken before and
 * after show whether the workers have ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/network/UdpSocket.h"
#include "pimzu/ApiRequest/NtpRequest.h"
#include "tests/support/NetworkTimeWorld.h"
#include "tests/support/NtpResponder.h"
#include "tests/support/rigs/LoopbackChrony.h"

using engine::DateTime;
using engine::IPAddress;
using testing_support::NtpResponder;
using Reply = NtpResponder::Reply;

namespace {
// An empty component: GetNetworkTime needs a host to run its coroutine on, and this one adds no
// behaviour of its own.
class NtpHost : public engine::MonoBehaviour {};
}  // namespace

ENGINE_TYPE(NtpHost) { t.Base<engine::MonoBehaviour>(); }

namespace {

// What one request reported. The callbacks are counted, not just flagged, so a second call or a
// call of both kinds shows up in the checks.
struct Outcome {
  std::optional<DateTime> time;
  int succeeded = 0;
  int failed = 0;
  std::int32_t tick = 0;  // the tick count at the callback
  bool done() const { return succeeded + failed > 0; }
};

class NtpRequestTest : public testing_support::NetworkTimeWorld {
 protected:
  // Starts a request whose callbacks write into o. They hold it by reference, so o must stay in
  // place for as long as a callback can still come. The returned handle tests false when nothing
  // was started.
  engine::Coroutine Start(NtpRequest& request, Outcome& o, int timeout) {
    return request.GetNetworkTime(
        *host,
        [&o, this](DateTime t) {
          o.time = t;
          ++o.succeeded;
          o.tick = clock_->TickCount();
        },
        [&o, this] {
          ++o.failed;
          o.tick = clock_->TickCount();
        },
        timeout);
  }
  // Milliseconds between two tick counts, right even when the signed count wraps. Unsigned
  // subtraction works modulo 2^32: from 2147483497 to -2147483599 gives 200, where a signed
  // subtraction would overflow.
  static std::uint32_t Elapsed(std::int32_t from, std::int32_t to) {
    return static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from);
  }

  engine::Ref<NtpHost> host = NewComponent<NtpHost>("Host");
  // A loopback address of its own lets the second server bind the same port number as the first.
  const IPAddress second = Address("127.0.0.3");
};

}  // namespace

TEST_F(NtpRequestTest, LoopbackChronyGivesTheMachinesUtcTime) {
  rigs::LoopbackChrony chrony;
  Servers(Address(rigs::LoopbackChrony::kHost), second, static_cast<std::uint16_t>(chrony.port()));
  NtpRequest request;
  Outcome o;
  ASSERT_TRUE(Start(request, o, 3000));
  // Frames of a tenth of a millisecond: only the exchange itself can end this wait.
  ASSERT_TRUE(StepUntil([&] { return o.done(); }, 0.0001)) << chrony.Log();
  // Read after the answer has come, so the gap includes the end of the exchange and the last
  // frame; the 50 ms below allow for that.
  const DateTime now = DateTime::UtcNow();
  ASSERT_EQ(o.succeeded, 1);
  // The value is UTC although its kind does not say so; code that converts by kind has to know
  // this.
  EXPECT_EQ(o.time->Kind(), engine::DateTimeKind::Unspecified);
  EXPECT_LE(std::abs((now - *o.time).TotalMilliseconds()), 50.0)
      << o.time->ToString("o") << " vs " << now.ToString("o");
}

TEST_F(NtpRequestTest, IPv6ServerAndAnAbsentSuccessCallback) {
  // Port 0 lets the system pick a free port, which server.port() then reports.
  NtpResponder server(Reply::Good, {IPAddress::IPv6Loopback(), 0});
  Servers(IPAddress::IPv6Loopback(), IPAddress::IPv6Loopback(), server.port());
  NtpRequest request;
  Outcome o;
  ASSERT_TRUE(Start(request, o, 3000));
  ASSERT_TRUE(StepUntil([&] { return o.done(); }));
  EXPECT_EQ(o.succeeded, 1);
  EXPECT_EQ(*o.time, server.time());

  // Without a success callback the answer is simply dropped, and the object is free again.
  int failed = 0;
  auto handle = request.GetNetworkTime(*host, {}, [&] { ++failed; });
  ASSERT_TRUE(handle);
  ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); }));
  EXPECT_EQ(failed, 0);
  // The second request did reach the server, so the missing failure call above is not due to an
  // exchange that never ran.
  EXPECT_EQ(server.requests(), 2);
  EXPECT_TRUE(Start(request, o, 3000));
}

TEST_F(NtpRequestTest, RefusedOrMissingFirstServerHandsOverToTheSecondAtTheTimeOut) {
  // What stands at the first address: a responder sending the case's reply, a port without a
  // listener, or a name that cannot be resolved.
  enum class First { Replies, NothingListens, NoSuchName };
  struct Case {
    const char* what;
    First first;
    Reply reply;
  };
  const Case cases[] = {
      {"1 byte", First::Replies, Reply::OneByte},
      {"47 bytes", First::Replies, Reply::Short},
      {"mode 3", First::Replies, Reply::ClientMode},
      {"stratum 0 (kiss-o'-death)", First::Replies, Reply::KissOfDeath},
      {"stratum 16", First::Replies, Reply::Stratum16},
      {"leap indicator 3", First::Replies, Reply::LeapAlarm},
      {"zero transmit time", First::Replies, Reply::ZeroTransmit},
      {"wrong origin", First::Replies, Reply::WrongOrigin},
      {"1000 wrong replies", First::Replies, Reply::Flood},
      {"a reply after the time-out", First::Replies, Reply::Late},
      {"no reply", First::Replies, Reply::Silent},
      {"ICMP refused", First::NothingListens, Reply::Silent},
      {"name does not resolve", First::NoSuchName, Reply::Silent},
  };
  const int timeout = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<NtpResponder> hostile;
    std::uint16_t port = 0;
    if (c.first == First::Replies) {
      hostile = std::make_unique<NtpResponder>(c.reply, engine::IPEndPoint{Address("127.0.0.2"), 0});
      // Far from the good server's 2031, so a wrongly accepted reply would show in the time that
      // comes back.
      hostile->SetTime(DateTime(2040, 1, 1));
      hostile->delayMs = 100;
      port = hostile->port();
    } else {
      // Binding to port 0 finds a free port. The probe closes at the end of this block, which
      // leaves nothing listening there.
      engine::UdpSocket probe(engine::AddressFamily::InterNetwork);
      probe.Bind({Address("127.0.0.2"), 0});
      port = probe.LocalEndPoint().port;
    }
    // Both servers are reached through one port setting, so the good one must bind the number the
    // first one got.
    NtpResponder good(Reply::Good, {second, port});
    good.SetTime(DateTime(2031, 1, 2, 3, 4, 5, 678));
    Servers(Address("127.0.0.2"), second, port);
    // Replaces the addresses by names, so that this case passes through name look-up. The second
    // name has to lead to the good server for the case to succeed.
    if (c.first == First::NoSuchName) NtpRequest::SetServers({"missing.ntp.test", "second.ntp.test"}, port);

    NtpRequest request;
    Outcome o;
    const std::int32_t start = clock_->TickCount();
    ASSERT_TRUE(Start(request, o, timeout));
    // The first exchange runs its course in real time while no tick passes: nothing it
    // sends may count.
    if (hostile) {
      ASSERT_TRUE(StepUntil([&] { return hostile->requests() == 1; }));
    }
    // The late case skips this wait: the frame clock must pass the time-out before the delayed
    // reply is sent.
    if (c.reply != Reply::Late) SettleFor(40);
    EXPECT_FALSE(o.done());
    Step(0.25);  // past the time-out
    ASSERT_TRUE(StepUntil([&] { return o.done(); }));
    if (c.reply == Reply::Late) SettleFor(150);  // the late reply arrives, to a closed socket
    EXPECT_EQ(o.succeeded, 1);
    EXPECT_EQ(o.failed, 0);
    // The checks above do not end the test when they fail, and an empty optional must not be
    // dereferenced.
    if (o.time) {
      EXPECT_EQ(*o.time, good.time());
    }
    // A bad reply does not shorten the first wait: the hand-over comes only once the tick count is
    // past the time-out, here after a step of 250 ms against 200.
    EXPECT_GT(Elapsed(start, o.tick), static_cast<std::uint32_t>(timeout));
    if (hostile) {
      EXPECT_EQ(hostile->requests(), 1);
    }
    EXPECT_EQ(good.requests(), 1);
  }
}

TEST_F(NtpRequestTest, BothServersSilentFailAfterTwiceTheTimeOutAlsoAcrossTheTickWrap) {
  NtpResponder a(Reply::Silent, {Address("127.0.0.2"), 0});
  NtpResponder b(Reply::Silent, {second, a.port()});
  Servers(Address("127.0.0.2"), second, a.port());
  // The second start wraps the signed tick count 150 ms into the wait.
  for (const std::int64_t tickStart : {std::int64_t{0}, std::int64_t{std::numeric_limits<std::int32_t>::max()} - 150}) {
    SCOPED_TRACE(tickStart);
    // Takes off the time already run, so that the count reads tickStart at this moment. If 0.22 s
    // have passed, the base is set 220 lower.
    clock_->tickStart = tickStart - static_cast<std::int64_t>(clock_->seconds * 1000.0);
    NtpRequest request;
    Outcome o;
    const std::int32_t start = clock_->TickCount();
    ASSERT_TRUE(Start(request, o, 100));
    ASSERT_TRUE(StepUntil([&] { return o.done(); }, 0.01, 1000, 0));
    EXPECT_EQ(o.failed, 1);
    EXPECT_EQ(o.succeeded, 0);
    // Each server gets the first frame past 100 ms: two of them, a frame or two of slack.
    EXPECT_GT(Elapsed(start, o.tick), 200u);
    // With 10 ms frames the waits end near 110 and 220 ms, within the limits of 201 and 240.
    EXPECT_LE(Elapsed(start, o.tick), 240u);
  }
}

TEST_F(NtpRequestTest, ARequestUnderWayRefusesASecondOneAndIsUnaffected) {
  NtpResponder silent(Reply::Silent);
  Servers(IPAddress::Loopback(), IPAddress::Loopback(), silent.port());
  NtpRequest request;
  Outcome first, refused;
  ASSERT_TRUE(Start(request, first, 100));
  // The refusal is told by the empty handle alone; neither of the refused request's callbacks is
  // called.
  EXPECT_FALSE(Start(request, refused, 100));
  ASSERT_TRUE(StepUntil([&] { return first.done(); }, 0.05, 100, 0));
  EXPECT_EQ(first.failed, 1);
  // More frames after the failure, to show that it is not reported twice.
  Steps(5, 0.05);
  EXPECT_EQ(first.failed, 1);
  EXPECT_FALSE(refused.done());
  EXPECT_TRUE(Start(request, refused, 100));  // idle again: reusable
}

// Real-time time-outs of a minute: only a cancellation can end these workers quickly.
TEST_F(NtpRequestTest, HundredSilentRequestsLeaveNoThreadBehind) {
  NtpResponder silent(Reply::Silent);
  Servers(IPAddress::Loopback(), IPAddress::Loopback(), silent.port());
  const int baseline = ThreadCount();
  std::vector<std::unique_ptr<NtpRequest>> requests;
  // Sized once and never grown: the callbacks hold references to the elements, which a
  // reallocation would leave dangling.
  std::vector<Outcome> outcomes(100);
  for (auto& o : outcomes) {
    requests.push_back(std::make_unique<NtpRequest>());
    ASSERT_TRUE(Start(*requests.back(), o, 60000));
  }
  EXPECT_GT(ThreadCount(), baseline);
  auto allDone = [&] {
    for (const auto& o : outcomes)
      if (!o.done()) return false;
    return true;
  };
  // Each 61 s frame outruns one 60 s time-out on the tick count, so a few frames take every
  // request past both servers without a real minute going by.
  ASSERT_TRUE(StepUntil(allDone, 61.0, 10, 0));
  for (const auto& o : outcomes) EXPECT_EQ(o.failed, 1);
  EXPECT_TRUE(ThreadsFallTo(baseline, 3000)) << ThreadCount() << " threads, " << baseline << " before";
}

TEST_F(NtpRequestTest, DestructionOrQuitMidRequestEndsTheWorkerWithoutACallback) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "destroyed");
    NtpResponder silent(Reply::Silent);
    Servers(IPAddress::Loopback(), IPAddress::Loopback(), silent.port());
    // Taken once the responder is up, so any thread it uses is already counted and only the
    // request's worker can add to the number.
    const int baseline = ThreadCount();
    auto request = std::make_unique<NtpRequest>();
    Outcome o;
    ASSERT_TRUE(Start(*request, o, 60000));
    ASSERT_TRUE(StepUntil([&] { return silent.requests() == 1; }));  // the worker waits for the reply
    EXPECT_EQ(ThreadCount(), baseline + 1);
    if (quit)
      world().DeliverApplicationQuit();
    else
      request.reset();
    EXPECT_TRUE(ThreadsFallTo(baseline, 3000));
    Steps(3, 61.0);  // past both time-outs
    EXPECT_FALSE(o.done());
    EXPECT_EQ(silent.requests(), 1);  // no second server either
  }
}

// Stopping the coroutine silences both callbacks but does not cancel the worker, which ends by its
// own 150 ms in real time. Until then the object counts as busy and refuses a new start.
TEST_F(NtpRequestTest, WaitStoppedFromOutsideLeavesTheWorkerToItsOwnTimeOut) {
  NtpResponder silent(Reply::Silent);
  Servers(IPAddress::Loopback(), IPAddress::Loopback(), silent.port());
  const int baseline = ThreadCount();
  NtpRequest request;
  Outcome o;
  engine::Coroutine handle = Start(request, o, 150);
  ASSERT_TRUE(StepUntil([&] { return silent.requests() == 1; }));
  host->StopCoroutine(handle);
  EXPECT_FALSE(Start(request, o, 150));  // still under way for this object
  EXPECT_TRUE(ThreadsFallTo(baseline, 5000));
  Steps(3, 1.0);
  EXPECT_FALSE(o.done());
}

// A host that cannot run the coroutine gives an empty handle, one logged error and no lasting
// worker. The failed start must also clear the busy state, or the second Start below would be
// refused.
TEST_F(NtpRequestTest, InactiveHostStartsNothingAndTheObjectStaysUsable) {
  NtpResponder server(Reply::Good);
  Servers(IPAddress::Loopback(), IPAddress::Loopback(), server.port());
  const int baseline = ThreadCount();
  host->gameObject()->SetActive(false);
  NtpRequest request;
  Outcome o;
  EXPECT_FALSE(Start(request, o, 3000));
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(ThreadsFallTo(baseline, 3000));
  host->gameObject()->SetActive(true);
  ASSERT_TRUE(Start(request, o, 3000));
  ASSERT_TRUE(StepUntil([&] { return o.done(); }));
  EXPECT_EQ(o.succeeded, 1);
}
