#pragma once
// The autoplay bot: plays the default pack headless through injected pointer input only,
// the way a player's finger would (the joystick pressed at a point of its area and dragged;
// buttons found by object name and tapped at their centres). It reads the game's state to
// decide where to go and to check what a player would see, never to change it.
//
// PlayStageOne plays the tutorial (dig the trench, collect, stopped by the red wall, buy
// power then magnet at the house, dig through the wall, reach the goal), checks the result
// panel, the SDK notices, the saved file and that the player is stopped, presses NEXT and
// checks the start of stage 2. The input primitives are public for the soak test.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/runtime/Runtime.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class LogSink;
}  // namespace engine

class AutoplayBot {
 public:
  struct Result {
    bool passed = false;
    std::string failure;            // the first check that failed
    std::vector<std::string> steps;  // what was done, with the simulated time
    double seconds = 0;              // simulated time played
    int errorsLogged = 0;
  };

  // Reference pixel (1080 x 1920 canvas) where the stick is pressed: inside the joystick area.
  static constexpr float kStickX = 540;
  static constexpr float kStickY = 500;
  // Drag length in reference pixels: well past the base radius, so the stick is at full tilt.
  static constexpr float kStickReach = 120;
  static constexpr double kTimeLimit = 180;

  // The runtime must have booted the scene "Main"; frames are stepped by dt.
  explicit AutoplayBot(engine::Runtime& runtime, double dt = 1.0 / 60.0);
  ~AutoplayBot();
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  Result PlayStageOne();

  // Called after every frame the bot steps (benchmarks time frames with it).
  void set_frameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
  // Steps no faster than real time (a game second per second), so that sound played on a
  // real device keeps time with the game.
  void set_realTime(bool realTime) { realTime_ = realTime; }

  // ---- input, as a finger gives it
  void Step(int frames = 1);
  // Holds the stick tilted toward a world direction on the ground (x east, y north); a
  // zero direction holds it pressed at its centre.
  void HoldStick(engine::Vector2 direction);
  void ReleaseStick();
  bool stickHeld() const { return stickHeld_; }
  // Down and up at a screen pixel, then one frame.
  void Tap(engine::Vector2 screen);
  // Taps the centre of the named object under the canvas ("UpgradePanel/SafeArea/Window/button_power");
  // false when it is not there or not active.
  bool TapButton(const std::string& path);
  // Reference pixels to screen pixels with the canvas scaler's factor.
  engine::Vector2 ToScreen(engine::Vector2 reference) const;

  // ---- what the bot reads
  double simulatedSeconds() const { return frames_ * dt_; }
  int errorsLogged() const;
  engine::Vector3 PlayerPosition() const;
  engine::Ref<engine::GameObject> CanvasChild(const std::string& path) const;
  std::string TextOf(const std::string& path) const;

 private:
  struct Failure {
    std::string what;
  };
  [[noreturn]] void Fail(const std::string& what) const;
  void Expect(bool ok, const std::string& what) const;
  void Note(const std::string& what);
  // Steps until done() or the limit; fails with `what` on the limit.
  void StepUntil(const std::function<bool()>& done, double seconds, const std::string& what);
  // Walks toward (x, z) on the ground. Returns true when within tolerance, false when the
  // character has been held up for `stuckSeconds` (a wall it cannot dig); stops early
  // when `stop` holds.
  bool WalkTo(float x, float z, float tolerance, double limit, double stuckSeconds = 4.0,
              const std::function<bool()>& stop = {});
  void CheckPanelButton(const std::string& name, const std::string& lv, const std::string& cost, bool masked,
                        bool needCoin, bool needPower);
  std::vector<std::string> SdkEvents(const std::string& ev) const;

  engine::Runtime& runtime_;
  double dt_;
  long frames_ = 0;
  std::function<void()> frameObserver_;
  bool realTime_ = false;
  std::chrono::steady_clock::time_point wallStart_;
  bool stickHeld_ = false;
  engine::Vector2 stickAt_;
  std::shared_ptr<engine::LogSink> counter_;
  std::shared_ptr<engine::LogSink> previousSink_;
  Result* result_ = nullptr;
};
