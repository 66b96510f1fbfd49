/*
 * Resets engine::Assets before and after each test, the second time once the world is gone.
 */
#include "tests/support/HeadlessWorld.h"

#include "engine/assets/Assets.h"

namespace testing_support {

HeadlessWorld::HeadlessWorld() : world_(std::make_unique<engine::World>(clock_)) { engine::Assets::Reset(); }

HeadlessWorld::~HeadlessWorld() {
  world_.reset();
  engine::Assets::Reset();
}

}  // namespace testing_support
