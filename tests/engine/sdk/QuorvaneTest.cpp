#include "engine/sdk/Quorvane.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "engine/core/MonoBehaviour.h"
#include "engine/io/File.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempDataDir.h"

using engine::Quorvane;

namespace {

// Sends level started at once when ready, otherwise from the ready listener, with the
// number current when the listener runs.
class LevelStarter : public engine::MonoBehaviour {
 public:
  std::int64_t stageNum = 1;
  int calls = 0;
  void Start() override {
    Quorvane& sdk = Quorvane::Sdk();
    if (sdk.IsReady()) {
      sdk.LevelStarted(stageNum);
      return;
    }
    sdk.AddReadyListener(engine::Ref<engine::Object>(this), [this] {
      ++calls;
      Quorvane::Sdk().LevelStarted(stageNum);
    });
    sdk.Initialize();
  }
};

class QuorvaneTest : public testing_support::HeadlessWorld {
 protected:
  explicit QuorvaneTest(Quorvane::Settings settings = {}) : saved_(Quorvane::GetSettings()) {
    Quorvane::SetSettings(settings);
  }
  ~QuorvaneTest() override { Quorvane::SetSettings(saved_); }
  std::string Events() const { return dir_.Read("sdk_events.log"); }

  testing_support::TempDataDir dir_;
  Quorvane::Settings saved_;
};

class QuorvaneReadyTest : public QuorvaneTest {
 protected:
  QuorvaneReadyTest() : QuorvaneTest({.ready_at_start = true, .ready_after_frames = 3}) {}
};

TEST_F(QuorvaneTest, NotReadyAtStartSendsTheNoticeFromTheListener) {
  auto starter = NewComponent<LevelStarter>("StageManager");
  Step();  // frame 1: Start initialises
  EXPECT_FALSE(Quorvane::Sdk().IsReady());
  starter->stageNum = 2;  // the goal was reached before the SDK came up
  Steps(2);
  EXPECT_EQ(starter->calls, 0);
  Step();  // frame 4
  EXPECT_TRUE(Quorvane::Sdk().IsReady());
  EXPECT_EQ(starter->calls, 1);
  Steps(5);
  EXPECT_EQ(starter->calls, 1) << "a ready listener runs once";
  EXPECT_EQ(Events(),
            "{\"ev\":\"initialize\",\"frame\":1}\n"
            "{\"ev\":\"ready\",\"frame\":4}\n"
            "{\"ev\":\"level_started\",\"level\":2,\"frame\":4}\n");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Quorvane: {\"ev\":\"level_started\",\"level\":2,\"frame\":4}"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(QuorvaneTest, ReadinessNeverArrivesInsideTheCallerOfInitialize) {
  Quorvane::SetSettings({.ready_at_start = false, .ready_after_frames = 0});
  Quorvane& sdk = Quorvane::Sdk();
  bool called = false;
  sdk.AddReadyListener(nullptr, [&] { called = true; });
  sdk.Initialize();
  sdk.Initialize();  // a second request changes nothing
  EXPECT_FALSE(sdk.IsReady());
  EXPECT_FALSE(called);
  Step();
  EXPECT_TRUE(sdk.IsReady());
  EXPECT_TRUE(called);
}

TEST_F(QuorvaneReadyTest, ReadyAtStartSendsAtOnce) {
  NewComponent<LevelStarter>("StageManager");
  Step();
  EXPECT_EQ(Events(), "{\"ev\":\"level_started\",\"level\":1,\"frame\":1}\n");
}

TEST_F(QuorvaneTest, ListenersDieWithTheirOwnerOrWhenRemoved) {
  auto starter = NewComponent<LevelStarter>("StageManager");
  Step();
  engine::Object::Destroy(starter->gameObject());  // the scene reloads before the SDK is ready
  Quorvane& sdk = Quorvane::Sdk();
  int removedCalls = 0, laterCalls = 0;
  auto id = sdk.AddReadyListener(nullptr, [&] { ++removedCalls; });
  sdk.RemoveReadyListener(id);
  auto owner = NewObject("Owner");
  sdk.AddReadyListener(owner, [] { throw engine::InvalidOperationException("listener failed"); });
  sdk.AddReadyListener(owner, [&] { ++laterCalls; });
  Steps(5);
  EXPECT_EQ(removedCalls, 0);
  EXPECT_EQ(laterCalls, 1) << "a throwing listener does not stop the others";
  EXPECT_EQ(Errors(), std::vector<std::string>{"InvalidOperationException: listener failed"});
  EXPECT_EQ(Events().find("level_started"), std::string::npos) << "no call into the destroyed owner";
}

TEST_F(QuorvaneReadyTest, CompletionCallbacksRunAtALaterFrame) {
  Step();
  bool done = false;
  Quorvane::Sdk().LevelCompleted(7, [&] { done = true; }, "Stage 7");
  EXPECT_FALSE(done);
  Step();
  EXPECT_TRUE(done);
  Quorvane::Sdk().LevelCompleted(8);
  EXPECT_EQ(Events(),
            "{\"ev\":\"level_completed\",\"level\":7,\"name\":\"Stage 7\",\"frame\":1}\n"
            "{\"ev\":\"level_completed\",\"level\":8,\"frame\":2}\n");
}

TEST_F(QuorvaneReadyTest, AnUnwritableEventLogIsAnError) {
  engine::ScopedFileFault fault({engine::FileFault::Op::Write, ENOSPC, 0, "sdk_events.log"});
  Quorvane::Sdk().LevelStarted(1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(Errors()[0].starts_with("Quorvane: cannot write sdk_events.log")) << Errors()[0];
}

}  // namespace
