/*
 * Exposes the current world's time values as static calls. Every call fetches the world through
 * World::Require, so nothing is cached here and a change made by a setter shows in the next read.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

namespace {
TimeState& T() { return World::Require().time(); }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return T().smoothDeltaTime; }
void Time::set_smoothDeltaTime(float value) {
  T().smoothDeltaTime = value;
  T().smoothSeeded = true;
}
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// The floor keeps the step above zero; a NaN fails the comparison and takes the floor as well.
void Time::set_fixedDeltaTime(float value) { T().fixedDeltaTime = value > 0.0001f ? value : 0.0001f; }
float Time::fixedUnscaledDeltaTime() {
  auto& t = T();
  // A step of 0.02 at scale 0.5 spans 0.04 unscaled seconds. At scale 0 the plain step is
  // returned, which avoids dividing by zero.
  return t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
}
// Narrowed from a double, so it gets coarser as the value grows; timeAsDouble keeps the full
// precision.
float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(World::Require().RealtimeSinceStartup()); }
double Time::realtimeSinceStartupAsDouble() { return World::Require().RealtimeSinceStartup(); }
float Time::timeScale() { return T().timeScale; }
void Time::set_timeScale(float value) { T().timeScale = value < 0 ? 0 : value; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::set_maximumDeltaTime(float value) { T().maximumDeltaTime = value; }
int Time::frameCount() { return static_cast<int>(T().frameCount); }
bool Time::inFixedTimeStep() { return T().inFixedStep; }
std::int32_t Time::TickCount() { return World::Require().clock().TickCount(); }

}  // namespace engine
