/*
 * Drives a stack of back handlers by an injected Escape key and by direct calls, and compares the
 * order in which they ran. Handlers append to a shared list, with a suffix telling a key press
 * from a call in code. The key takes the newest handler off the stack and falls through to the
 * generic action when the stack is empty; PopAction from code does not fall through.
 */
#include "pimzu/Utilities/BackButtonManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/input/Input.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class BackButtonManagerTest : public testing_support::HeadlessWorld {
 protected:
  BackButtonManagerTest() {
    world().MakeCurrent();
    back_ = NewComponent<BackButtonManager>("BackButtonManager");
  }
  // One press takes two frames, down and then up, so that the next Back() counts as a new press.
  void Back() {
    Input::InjectKey(KeyCode::Escape, true);
    Step();
    Input::InjectKey(KeyCode::Escape, false);
    Step();
  }
  std::function<void(bool)> Record(const std::string& name) {
    return [this, name](bool key) { runs_.push_back(name + (key ? " key" : " code")); };
  }

  Ref<BackButtonManager> back_;
  std::vector<std::string> runs_;
};

TEST_F(BackButtonManagerTest, TheBackKeyRunsTheNewestHandlerThenTheGenericAction) {
  back_->SetAction(Record("A"));
  back_->SetAction(Record("B"));
  back_->SetGenericAction([this] { runs_.push_back("generic"); });
  Back();
  Back();
  Back();
  Back();
  EXPECT_EQ(runs_, (std::vector<std::string>{"B key", "A key", "generic", "generic"}));

  // From code: the newest one, told that no key was pressed; an empty stack does nothing.
  back_->SetAction([this] { runs_.push_back("no flag"); });
  back_->SetAction(Record("C"));
  runs_.clear();
  // Three pops for two handlers: the third finds the stack empty and must not run the generic
  // action, which is still set.
  back_->PopAction();
  back_->PopAction();
  back_->PopAction();
  EXPECT_EQ(runs_, (std::vector<std::string>{"C code", "no flag"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(BackButtonManagerTest, DisablingStopsTheKeyButNotCodeAndHandlersCanBeDropped) {
  back_->SetAction(Record("A"));
  back_->SetDisable();
  Back();
  EXPECT_TRUE(runs_.empty());
  // The key press made while disabled neither ran A nor removed it, so it is still there to be
  // popped.
  back_->PopAction();
  EXPECT_EQ(runs_, (std::vector<std::string>{"A code"}));
  back_->SetEnable();

  back_->DestroyOneAction();  // empty: nothing
  back_->SetAction(Record("A"));
  back_->SetAction(Record("B"));
  // Drops B, the newest, without running it, so the next key press reaches A.
  back_->DestroyOneAction();
  Back();
  back_->SetAction(Record("C"));
  back_->SetAction(Record("D"));
  back_->DestroyAllAction();
  Back();  // the default generic action does nothing
  EXPECT_EQ(runs_, (std::vector<std::string>{"A code", "A key"}));
}

TEST_F(BackButtonManagerTest, AFailingHandlerIsDroppedWithAWarningAndAFailingGenericActionIsAnError) {
  back_->SetAction(Record("A"));
  // This handler is on top of A. It is taken off although it throws, so the second press runs A.
  back_->SetAction([](bool) { throw ArgumentException("boom"); });
  Back();
  EXPECT_EQ(log().Texts(LogLevel::Warning),
            (std::vector<std::string>{"BackButtonManager: a back action failed and was dropped: ArgumentException: boom"}));
  Back();
  EXPECT_EQ(runs_, (std::vector<std::string>{"A key"}));

  back_->SetGenericAction([] { throw InvalidOperationException("no quit here"); });
  Back();
  EXPECT_EQ(Errors(), (std::vector<std::string>{"InvalidOperationException: no quit here"}));
  // Unlike a failing handler, the generic action stays set after it throws, so this press logs a
  // second error.
  Back();  // the manager goes on
  EXPECT_EQ(Errors().size(), 2u);
}

}  // namespace
