/*
 * Checks how a singleton component is found, replaced and kept unique. Instance() and
 * ExistsInstance() look for an active component when none is registered, and only Instance() logs
 * an error if there is none. CheckInstance() returns true on a duplicate and has that component,
 * not its object, removed by the next step.
 */
#include <gtest/gtest.h>

#include "pimzu/Utilities/SingletonMonoBehaviour.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class StageManager : public SingletonMonoBehaviour<StageManager> {};

// Like the managers that refuse duplicates in their creation hook.
class RefusingManager : public SingletonMonoBehaviour<RefusingManager> {
 public:
  bool initialised = false;
  void Awake() override {
    // True means that this component is a duplicate on its way out, so the hook must leave before
    // it sets anything up.
    if (CheckInstance()) return;
    initialised = true;
  }
  bool Check() { return CheckInstance(); }
};

class OtherComponent : public MonoBehaviour {};

}  // namespace

ENGINE_TYPE(StageManager) { t.Base<MonoBehaviour>(); }
ENGINE_TYPE(RefusingManager) { t.Base<MonoBehaviour>(); }

using Singleton = testing_support::HeadlessWorld;

TEST_F(Singleton, MissingManagerLogsOnEveryInstanceButNotOnExists) {
  EXPECT_FALSE(StageManager::ExistsInstance());
  EXPECT_TRUE(Errors().empty());
  EXPECT_FALSE(StageManager::Instance());
  // A failed lookup is logged again on each call, so the expected list has two entries.
  EXPECT_FALSE(StageManager::Instance());
  EXPECT_EQ(Errors(), (std::vector<std::string>{"StageManager is nothing.", "StageManager is nothing."}));
}

TEST_F(Singleton, InactiveManagersAreNotFound) {
  auto m = NewComponent<StageManager>();
  m->gameObject()->SetActive(false);
  EXPECT_FALSE(StageManager::ExistsInstance());
  // The failed lookup above is not remembered: once active, the component is found.
  m->gameObject()->SetActive(true);
  EXPECT_EQ(StageManager::Instance(), m);
}

TEST_F(Singleton, AfterDestructionTheNextActiveOneIsFound) {
  auto first = NewComponent<StageManager>("first");
  auto second = NewComponent<StageManager>("second");
  EXPECT_TRUE(StageManager::ExistsInstance());  // registers first
  EXPECT_EQ(StageManager::Instance(), first);
  Object::Destroy(second);  // not the registered one: nothing changes
  Step();
  EXPECT_EQ(StageManager::Instance(), first);
  auto third = NewComponent<StageManager>("third");
  Object::Destroy(first);
  Step();
  // The third was created while the first was still registered. With the second gone as well, it
  // is the one left to find.
  EXPECT_EQ(StageManager::Instance(), third);
  Object::DestroyImmediate(third);
  EXPECT_FALSE(StageManager::Instance());
  EXPECT_EQ(Errors(), (std::vector<std::string>{"StageManager is nothing."}));
}

TEST_F(Singleton, DuplicateRemovesOnlyItselfAndSkipsItsHook) {
  auto first = NewComponent<RefusingManager>("first");
  auto dupObject = NewObject("dup");
  dupObject->AddComponent<OtherComponent>();
  auto dup = dupObject->AddComponent<RefusingManager>();
  EXPECT_TRUE(first->initialised);
  // The hook ran inside AddComponent, before any step, while the duplicate still existed.
  EXPECT_FALSE(dup->initialised);
  Step();
  EXPECT_FALSE(dup);
  EXPECT_TRUE(dupObject);
  EXPECT_TRUE(dupObject->GetComponent<OtherComponent>());
  // On the registered instance the check returns false and must not remove it, which the step
  // below confirms.
  EXPECT_FALSE(first->Check());
  Step();
  EXPECT_TRUE(first);
  EXPECT_EQ(RefusingManager::Instance(), first);
}
