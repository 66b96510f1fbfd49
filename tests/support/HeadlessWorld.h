/*
 * Each test gets its own log capture, manual clock and world, so neither time nor logged errors
 * carry over between tests. Time moves when a test calls Step or Steps, by 1/60 second a frame
 * unless told otherwise.
 */
#pragma once
// A world stepped with exact deltas and a capturing log, for tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/World.h"

namespace testing_support {

class HeadlessWorld : public ::testing::Test {
 protected:
  HeadlessWorld();
  ~HeadlessWorld() override;

  engine::World& world() { return *world_; }
  engine::CaptureSink& log() { return log_.sink(); }
  std::vector<std::string> Errors() { return log().Texts(engine::LogLevel::Error); }

  void Step(double dt = 1.0 / 60.0) { world_->Step(dt); }
  void Steps(int n, double dt = 1.0 / 60.0) { world_->StepFrames(n, dt); }

  engine::Ref<engine::GameObject> NewObject(const std::string& name = "Object") {
    return world_->CreateGameObject(name);
  }
  template <class T>
  engine::Ref<T> NewComponent(const std::string& name = "Object") {
    return NewObject(name)->AddComponent<T>();
  }

  // Declaration order matters: the capture starts before the world is built and outlasts it, and
  // clock_ must exist when the constructor passes it to world_.
  engine::ScopedLogCapture log_;
  std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
