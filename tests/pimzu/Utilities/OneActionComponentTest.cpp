/*
 * Drives a component that holds one replaceable action, runs it at the next update and then
 * destroys its object, even when the action throws.
 */
#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "pimzu/Utilities/OneActionComponent.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using OneAction = testing_support::HeadlessWorld;

TEST_F(OneAction, RunsOnceAtTheNextUpdateThenDestroysItsObject) {
  auto c = NewComponent<OneActionComponent>();
  auto go = c->gameObject();
  Step();
  EXPECT_TRUE(go);  // idle without an action
  int runs = 0;
  c->SetAction([&] { runs = 100; });
  c->SetAction([&] { ++runs; });  // replaces the first
  Step();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(go);
}

TEST_F(OneAction, AThrowingActionRunsOnlyOnce) {
  auto c = NewComponent<OneActionComponent>();
  auto go = c->gameObject();
  int runs = 0;
  c->SetAction([&] {
    ++runs;
    throw InvalidOperationException("boom");
  });
  Step();
  // A second frame would raise runs to 2 if the throw had left the action in place.
  Step();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(go);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"InvalidOperationException: boom"}));
}
