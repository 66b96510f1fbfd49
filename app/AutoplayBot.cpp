/*
 * Plays a fixed script against the running game and checks its state after each stretch. Game time
 * passes only through Step, and its frame count times dt is the clock behind the deadlines, notes
 * and failure messages. StepUntil and WalkTo read the game, inject pointer events and step again
 * until a condition or a deadline ends them. A failed check throws Failure, which unwinds to
 * PlayStageOne and becomes the failure text of its Result, so nothing after the first failure is
 * played. While the bot lives, its counting sink stands in front of the earlier log sink, so
 * errors the game logs can fail the run too.
 */
#include "app/AutoplayBot.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdk/Quorvane.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/Player.h"
#include "game/PlayerManager.h"
#include "game/StageManager.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

// Passes every line on and counts the errors.
class ErrorCounter : public LogSink {
 public:
  explicit ErrorCounter(std::shared_ptr<LogSink> next) : next_(std::move(next)) {}
  void Write(LogLevel level, std::string_view text) override {
    if (level == LogLevel::Error) ++errors;
    if (next_) next_->Write(level, text);
  }
  // Atomic, so a line logged on another thread is counted correctly while the bot reads the total.
  std::atomic<int> errors{0};

 private:
  std::shared_ptr<LogSink> next_;
};

// Looked up afresh at each call, so after a scene load the caller gets the manager of the new
// scene.
Ref<PlayerManager> Players() { return Object::FindObjectOfType<PlayerManager>(); }
Ref<StageManager> Stages() { return Object::FindObjectOfType<StageManager>(); }

std::string Number(double v) { return Format("{0:F1}", v); }

}  // namespace

AutoplayBot::AutoplayBot(Runtime& runtime, double dt) : runtime_(runtime), dt_(dt) {
  // SetSink hands back the sink it replaces. The first call therefore takes the current sink out
  // so that the counter can wrap it, and the second call puts the counter in its place.
  previousSink_ = Debug::SetSink(nullptr);
  counter_ = std::make_shared<ErrorCounter>(previousSink_);
  Debug::SetSink(counter_);
}

// Restores the sink found at construction, whichever one is set by now.
AutoplayBot::~AutoplayBot() { Debug::SetSink(previousSink_); }

// The cast holds because the constructor stores nothing but an ErrorCounter in counter_; the
// header knows it only as a LogSink.
int AutoplayBot::errorsLogged() const { return static_cast<ErrorCounter&>(*counter_).errors; }

// ---- input ------------------------------------------------------------------------------

void AutoplayBot::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (realTime_) {
      // The start is taken on frame 0 only, so real time has to be switched on before the first
      // step.
      if (frames_ == 0) wallStart_ = std::chrono::steady_clock::now();
      // Each frame is due at a time counted from the start, not from the frame before, so delays
      // do not add up. At 1/60 s frame 120 is due 2 s after the start; after a slow frame the next
      // ones do not sleep until they have caught up.
      std::this_thread::sleep_until(wallStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                     std::chrono::duration<double>(frames_ * dt_)));
    }
    runtime_.RunFrames(1, dt_);
    // Counted before the observer runs, so simulatedSeconds() already includes this frame there.
    ++frames_;
    if (frameObserver_) frameObserver_();
  }
}

Vector2 AutoplayBot::ToScreen(Vector2 reference) const {
  auto canvasObject = GameObject::Find("Canvas");
  // With a factor of 0.5 the stick's (540, 500) becomes (270, 250). Without a canvas the pixels
  // pass through unscaled.
  const float scale = canvasObject ? canvasObject->GetComponent<Canvas>()->scaleFactor() : 1.0f;
  return {reference.x * scale, reference.y * scale};
}

void AutoplayBot::HoldStick(Vector2 direction) {
  const Vector2 centre = ToScreen({kStickX, kStickY});
  // The finger goes down at the centre and the tilt follows as a separate move, so the drag starts
  // from the stick's own point.
  if (!stickHeld_) {
    Input::InjectPointer(PointerAction::Down, centre);
    stickHeld_ = true;
    stickAt_ = centre;
  }
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  Vector2 at = centre;
  // Only the direction counts, not its length: (3, 4) has length 5 and gives the tip (540 + 72,
  // 500 + 96) = (612, 596). A near-zero vector would divide by zero, so it leaves the stick at the
  // centre.
  if (length > 1e-4f) {
    const Vector2 tip = ToScreen({kStickX + direction.x / length * kStickReach, kStickY + direction.y / length * kStickReach});
    at = tip;
  }
  // Changes of half a screen pixel or less are not sent. stickAt_ keeps the last position sent, so
  // small changes add up until they pass the threshold.
  if (std::fabs(at.x - stickAt_.x) > 0.5f || std::fabs(at.y - stickAt_.y) > 0.5f) {
    Input::InjectPointer(PointerAction::Move, at);
    stickAt_ = at;
  }
}

void AutoplayBot::ReleaseStick() {
  // Does nothing when the stick is up, so it can be called at any point. It steps no frame;
  // callers step when the game has to react.
  if (!stickHeld_) return;
  Input::InjectPointer(PointerAction::Up, stickAt_);
  stickHeld_ = false;
}

void AutoplayBot::Tap(Vector2 screen) {
  // The injected events carry no finger number, so the stick must come up before another press
  // goes down.
  ReleaseStick();
  Input::InjectPointer(PointerAction::Down, screen);
  Input::InjectPointer(PointerAction::Up, screen);
  Step();
}

Ref<GameObject> AutoplayBot::CanvasChild(const std::string& path) const {
  auto canvas = GameObject::Find("Canvas");
  // An empty Ref stands for a missing canvas or child. A child that is found may still be
  // inactive, so callers test that themselves.
  if (!canvas) return {};
  auto t = canvas->transform()->Find(path);
  return t ? t->gameObject() : Ref<GameObject>();
}

bool AutoplayBot::TapButton(const std::string& path) {
  auto go = CanvasChild(path);
  // A button inside a closed panel can be active itself, so the whole chain of parents has to be
  // active.
  if (!go || !go->activeInHierarchy()) return false;
  auto rect = go->transform().As<RectTransform>();
  if (!rect) return false;
  // Overlay canvas: world x and y are screen pixels.
  const auto corners = rect->GetWorldCorners();
  // Corners 0 and 2 are opposite, so their midpoint is the centre: (100, 200) and (300, 260) give
  // (200, 230). Tap also steps a frame. The true returned below says only that the tap was sent,
  // so callers check its effect.
  Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
  Note("tapped " + path);
  return true;
}

// ---- reading ----------------------------------------------------------------------------

Vector3 AutoplayBot::PlayerPosition() const {
  auto players = Players();
  // Before the stage is built the position reads as the origin, so wait for _player before
  // trusting it.
  if (!players || !players->_player) return {};
  return players->_player->_trn->position();
}

std::string AutoplayBot::TextOf(const std::string& path) const {
  auto go = CanvasChild(path);
  // A marker instead of an empty string makes the comparison fail and names the missing object in
  // the message.
  if (!go) return "<missing " + path + ">";
  auto text = go->GetComponent<RichText>();
  return text ? text->text() : "<no text on " + path + ">";
}

std::vector<std::string> AutoplayBot::SdkEvents(const std::string& ev) const {
  std::vector<std::string> out;
  // The log is read from its beginning at each call, so the result is the full history in order.
  // Comparing it with {"1"} therefore also proves that the event came exactly once.
  std::ifstream in(Quorvane::EventLogPath());
  std::string line;
  while (std::getline(in, line)) {
    // Parsing without exceptions turns a broken or half-written line into a value that is not an
    // object, and the next line skips it.
    const Json j = Json::parse(line, nullptr, false);
    // dump() gives JSON text: the number 1 becomes 1, while a string would keep its quotes and not
    // match. An event without a level adds an empty entry, so it still counts.
    if (j.is_object() && j.value("ev", "") == ev) out.push_back(j.contains("level") ? j["level"].dump() : "");
  }
  return out;
}

// ---- play -------------------------------------------------------------------------------

void AutoplayBot::Fail(const std::string& what) const {
  throw Failure{Format("at {0} s: {1}", Number(simulatedSeconds()), what)};
}

void AutoplayBot::Expect(bool ok, const std::string& what) const {
  // Callers build the message before the check is made, so its arguments must be valid even when
  // the check holds.
  if (!ok) Fail(what);
}

void AutoplayBot::Note(const std::string& what) {
  // result_ is set only while PlayStageOne runs; at other times the note is dropped, so TapButton
  // also works on its own.
  if (result_) result_->steps.push_back(Number(simulatedSeconds()) + " s: " + what);
}

void AutoplayBot::StepUntil(const std::function<bool()>& done, double seconds, const std::string& what) {
  const double end = simulatedSeconds() + seconds;
  // The condition is tested before the deadlines and before any frame, so one that already holds
  // costs no time.
  while (!done()) {
    if (simulatedSeconds() >= end) Fail("timed out: " + what);
    // This limit counts from the bot's first frame, not from this call.
    if (simulatedSeconds() >= kTimeLimit) Fail("over the time limit: " + what);
    Step();
  }
}

bool AutoplayBot::WalkTo(float x, float z, float tolerance, double limit, double stuckSeconds,
                         const std::function<bool()>& stop) {
  const double end = simulatedSeconds() + limit;
  Vector3 anchor = PlayerPosition();
  double anchorTime = simulatedSeconds();
  while (true) {
    // A stop also returns true, like an arrival, so callers test their condition again afterwards.
    // The stick stays held on every return.
    if (stop && stop()) return true;
    const Vector3 p = PlayerPosition();
    const float dx = x - p.x, dz = z - p.z;
    if (std::sqrt(dx * dx + dz * dz) <= tolerance) return true;
    // Held up: no real progress for a while.
    const float moved = std::sqrt((p.x - anchor.x) * (p.x - anchor.x) + (p.z - anchor.z) * (p.z - anchor.z));
    // Progress is the distance from the anchor, not the path walked, so jittering in place does
    // not reset the timer. The anchor moves up only after more than 0.25 units.
    if (moved > 0.25f) {
      anchor = p;
      anchorTime = simulatedSeconds();
    } else if (simulatedSeconds() - anchorTime >= stuckSeconds) {
      // Being held up is a result for the caller to judge, while running out of time below ends
      // the play.
      return false;
    }
    if (simulatedSeconds() >= end) Fail(Format("could not reach ({0}, {1}) from ({2}, {3})", x, z, p.x, p.z));
    if (simulatedSeconds() >= kTimeLimit) Fail("over the time limit while walking");
    // The direction is worked out again each frame, so sideways drift is corrected.
    HoldStick({dx, dz});
    Step();
  }
}

void AutoplayBot::CheckPanelButton(const std::string& name, const std::string& lv, const std::string& cost,
                                   bool masked, bool needCoin, bool needPower) {
  const std::string base = "UpgradePanel/SafeArea/Window/" + name;
  Expect(TextOf(base + "/text_lv") == lv, name + " shows \"" + TextOf(base + "/text_lv") + "\", not \"" + lv + "\"");
  Expect(TextOf(base + "/text_cost") == cost,
         name + " costs \"" + TextOf(base + "/text_cost") + "\", not \"" + cost + "\"");
  auto mask = CanvasChild(base + "/_mask");
  Expect(mask && mask->activeSelf() == masked, name + (masked ? " is not masked" : " is masked"));
  // The notices lie under the mask, so without it needCoin and needPower are not looked at.
  if (!masked) return;
  auto coinNotice = CanvasChild(base + "/_mask/text_needCoin");
  auto powerNotice = CanvasChild(base + "/_mask/text_needPower");
  Expect(coinNotice && coinNotice->activeSelf() == needCoin,
         name + (needCoin ? " does not show" : " shows") + " the need-coins notice");
  Expect(powerNotice && powerNotice->activeSelf() == needPower,
         name + (needPower ? " does not show" : " shows") + " the need-power notice");
}

AutoplayBot::Result AutoplayBot::PlayStageOne() {
  Result result;
  // Lets Note reach the local result; it is cleared before the return so that no pointer to it
  // remains.
  result_ = &result;
  try {
    // The stage is built before the first frame; the SDK answers a few frames later.
    StepUntil(
        [] {
          auto p = Players();
          return p && p->_player && p->canMovePlayer;
        },
        2, "stage 1 to be built");
    Expect(TextOf("SafeArea/LevelText") == "Level1",
           "the level text is \"" + TextOf("SafeArea/LevelText") + "\", not \"Level1\"");
    StepUntil([&] { return SdkEvents("level_started") == std::vector<std::string>{"1"}; }, 2,
              "the level-started notice with 1");
    Note("stage 1 built, level started");

    // Dig the trench north until the red wall stops the character.
    WalkTo(0, 40, 0.5, 90, 3.0);
    // The walk's own result is ignored: z 40 lies beyond the wall, so being held up for 3 s is the
    // expected end and the position decides.
    const Vector3 atWall = PlayerPosition();
    auto players = Players();
    Expect(atWall.z > 26.5f && atWall.z < 29.0f,
           Format("the character stopped at z {0}, not at the red wall (z 27 to 29)", atWall.z));
    const int coins = players->coinCount;
    // Eight coins pay for both purchases below, 5 for power and 3 for magnet.
    Expect(coins >= 8, Format("only {0} coins collected along the trench", coins));
    Expect(TextOf("SafeArea/CoinText") == std::to_string(coins),
           "the coin text shows \"" + TextOf("SafeArea/CoinText") + "\"");
    Note(Format("stopped by the red wall at z {0} with {1} coins", Number(atWall.z), coins));

    // Back through the trench to the house's ring.
    Expect(WalkTo(0, 1.5f, 0.4f, 60), "held up walking back through the trench");
    // WalkTo steers in a straight line, so the route is cut into legs that turn at (0, 1.5).
    Expect(WalkTo(-8, 1.5f, 0.4f, 30), "held up walking to the house");
    auto panelOpen = [&] {
      auto panel = CanvasChild("UpgradePanel");
      return panel && panel->activeSelf();
    };
    WalkTo(-8, -1.5f, 0.2f, 20, 4.0, panelOpen);
    Expect(panelOpen(), "the upgrade panel did not open on the ring");
    ReleaseStick();
    Step(10);
    Expect(!players->canMovePlayer, "the player may still move while the panel is open");
    Note("upgrade panel open");

    CheckPanelButton("button_power", "Lv 1", "5", false, false, false);
    // With at least 8 coins the price of 3 is covered, so the notice expected here is the one
    // about power.
    CheckPanelButton("button_magnet", "Lv 1", "3", true, coins < 3, coins >= 3);
    auto group = CanvasChild("UpgradePanel")->GetComponent<CanvasGroup>();
    auto purchaseDone = [&] { return group->interactable(); };

    Expect(TapButton("UpgradePanel/SafeArea/Window/button_power"), "no POWER button to tap");
    Expect(players->powerLv == 2 && players->coinCount == coins - 5, "tapping POWER did not buy power");
    // Also guards the wait below, which would end at once if the panel had never been locked.
    Expect(!group->interactable(), "the panel takes input during the purchase");
    StepUntil(purchaseDone, 3, "the power purchase to finish");
    Step(20);
    const int afterPower = coins - 5;
    CheckPanelButton("button_power", "Lv 2", "10", true, afterPower < 10, false);
    CheckPanelButton("button_magnet", "Lv 1", "3", false, false, false);
    Note(Format("bought power: {0} coins left", afterPower));

    Expect(TapButton("UpgradePanel/SafeArea/Window/button_magnet"), "no MAGNET button to tap");
    Expect(players->magnetLv == 2 && players->coinCount == afterPower - 3, "tapping MAGNET did not buy magnet");
    StepUntil(purchaseDone, 3, "the magnet purchase to finish");
    Step(20);
    const int afterMagnet = afterPower - 3;
    // Power is now masked only for lack of coins. Starting from 20 coins, 15 remain after power
    // and its button is masked without a coin notice; 12 remain after magnet, so power is free and
    // magnet shows the power notice.
    CheckPanelButton("button_power", "Lv 2", "10", afterMagnet < 10, afterMagnet < 10, false);
    CheckPanelButton("button_magnet", "Lv 2", "6", true, afterMagnet < 6, afterMagnet >= 6);
    Expect(TextOf("SafeArea/CoinText") == std::to_string(afterMagnet),
           "the coin text shows \"" + TextOf("SafeArea/CoinText") + "\"");
    Note(Format("bought magnet: {0} coins left", afterMagnet));

    Expect(TapButton("UpgradePanel/SafeArea/Window/button_close"), "no close button to tap");
    Expect(!panelOpen(), "the close button did not close the panel");
    Expect(players->canMovePlayer, "the player may not move after closing the panel");
    Note("panel closed");

    // Through the trench and the wall to the goal.
    auto resultShown = [&] {
      auto panel = CanvasChild("ResultPanel");
      return panel && panel->activeSelf();
    };
    Expect(WalkTo(-8, 1.5f, 0.4f, 20), "held up leaving the ring");
    Expect(WalkTo(0, 1.5f, 0.4f, 30), "held up walking back to the trench");
    Expect(WalkTo(0, 44, 0.3f, 100, 6.0, resultShown), "held up digging through the red wall");
    // The walk also returns true on merely reaching (0, 44), so the panel is checked separately.
    Expect(resultShown(), "no result panel after the goal");
    Note(Format("goal reached at z {0}", Number(PlayerPosition().z)));
    ReleaseStick();
    Step(30);

    // The end of the stage as the player and the publisher see it.
    Expect(SdkEvents("level_completed") == std::vector<std::string>{"1"},
           "the SDK was not told exactly once that level 1 was completed");
    const std::string saved = [] {
      std::ifstream in(Application::persistentDataPath() + "/Main_Data.pimzu", std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      return s.str();
    }();
    // The stored stage is already 2 here, before NEXT is tapped. The inner object is a string with
    // escaped quotes, and the comparison is byte for byte.
    const std::string expected = R"({"target":[{"tag":"STAGE_NUM","data":"{\"target\":[2]}"}]})";
    Expect(saved == expected, "the saved file holds " + saved);
    const Vector3 still = PlayerPosition();
    for (int i = 0; i < 60; ++i) {
      // The tilt flips between north-west and north-east for 60 frames, so the game gets fresh
      // input each frame while it should ignore it.
      HoldStick({i % 2 ? 1.0f : -1.0f, 1.0f});
      Step();
    }
    ReleaseStick();
    Step();
    const Vector3 now = PlayerPosition();
    Expect(std::fabs(now.x - still.x) < 1e-3f && std::fabs(now.z - still.z) < 1e-3f,
           "the player moved after the goal");
    Note("result checked; NEXT");

    // Taken before the tap, because the load may happen within the tap's own frame. The wait needs
    // a higher count so that the old scene's manager is not mistaken for the new one.
    const auto loads = runtime_.world().sceneLoadCount();
    Expect(TapButton("ResultPanel/SafeArea/button_next"), "no NEXT button to tap");
    StepUntil(
        [&] {
          auto p = Players();
          return runtime_.world().sceneLoadCount() > loads && p && p->_player && p->canMovePlayer;
        },
        2, "stage 2 to be built");
    // The earlier reference belongs to the scene that was left.
    players = Players();
    Expect(TextOf("SafeArea/LevelText") == "Level2",
           "the level text is \"" + TextOf("SafeArea/LevelText") + "\", not \"Level2\"");
    StepUntil([&] { return SdkEvents("level_started") == std::vector<std::string>{"1", "2"}; }, 2,
              "the level-started notice with 2");
    Expect(players->coinCount == 0 && TextOf("SafeArea/CoinText") == "0", "stage 2 does not start with 0 coins");
    Expect(players->powerLv == 1, "stage 2 does not start at power 1");
    Expect(Stages() && Stages()->stageNum == 2, "the stage manager is not on stage 2");
    Step(30);
    // Covers the bot's whole life, not just stage 2.
    Expect(errorsLogged() == 0, Format("{0} errors were logged", errorsLogged()));
    Note("stage 2 started");
    // Set only here, so each earlier way out leaves the result as not passed.
    result.passed = true;
  } catch (const Failure& f) {
    result.failure = f.what;
  } catch (const std::exception& e) {
    result.failure = Format("at {0} s: {1}", Number(simulatedSeconds()), Debug::DescribeException(e));
  }
  // A failure can leave the stick held, so it is let go on both paths.
  ReleaseStick();
  result.seconds = simulatedSeconds();
  result.errorsLogged = errorsLogged();
  result_ = nullptr;
  return result;
}
