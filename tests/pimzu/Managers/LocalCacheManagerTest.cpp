/*
 * Exercises a process-wide cache that maps text keys to values of any type. Save stores a value
 * under a key, replacing an earlier one even if its type differs, and Load must ask for a matching
 * type. An absent key and a wrong type raise different exceptions, and object pointers may also be
 * read as a base type.
 */
#include "pimzu/Managers/LocalCacheManager.h"

#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "tests/support/HeadlessWorld.h"

namespace {

struct Animal {
  virtual ~Animal() = default;
};
struct Dog : Animal {};

class LocalCacheManagerTest : public testing_support::HeadlessWorld {
 protected:
  // The cache is static and would carry values from one test to the next. The destructor body runs
  // before the base class is torn down, so saved references go while the world still exists.
  LocalCacheManagerTest() { LocalCacheManager::Clear(); }
  ~LocalCacheManagerTest() override { LocalCacheManager::Clear(); }
};

TEST_F(LocalCacheManagerTest, ValuesKeepTheirExactType) {
  LocalCacheManager::Save("DefaultScreenHalfHeight", 540);
  EXPECT_EQ(LocalCacheManager::Load<int>("DefaultScreenHalfHeight"), 540);
  // No numeric conversion takes place, not even from int to a wider integer.
  EXPECT_THROW(LocalCacheManager::Load<float>("DefaultScreenHalfHeight"), engine::InvalidCastException);
  EXPECT_THROW(LocalCacheManager::Load<long long>("DefaultScreenHalfHeight"), engine::InvalidCastException);
  EXPECT_THROW(LocalCacheManager::Load<int>("defaultscreenhalfheight"), engine::KeyNotFoundException);
  EXPECT_EQ(LocalCacheManager::Load<int>("absent", 7), 7);
  LocalCacheManager::Save("DefaultScreenHalfHeight", std::string("text"));
  EXPECT_EQ(LocalCacheManager::Load<std::string>("DefaultScreenHalfHeight"), "text");
}

TEST_F(LocalCacheManagerTest, RemoveAndClear) {
  LocalCacheManager::Save("a", 1);
  LocalCacheManager::Save("b", 2);
  EXPECT_TRUE(LocalCacheManager::Remove("a"));
  EXPECT_FALSE(LocalCacheManager::Remove("a"));
  LocalCacheManager::Clear();
  EXPECT_FALSE(LocalCacheManager::Exists("b"));
}

TEST_F(LocalCacheManagerTest, ObjectValuesReadAsTheirBaseTypes) {
  auto dog = std::make_shared<Dog>();
  LocalCacheManager::Save("pet", dog);
  EXPECT_EQ(LocalCacheManager::Load<std::shared_ptr<Dog>>("pet"), dog);
  std::shared_ptr<Animal> animal = LocalCacheManager::Load<std::shared_ptr<Animal>>("pet");
  EXPECT_EQ(animal.get(), dog.get());
  // The pointer read as a base type shares ownership with the original and is not a new object.
  EXPECT_EQ(animal.use_count(), dog.use_count());
  EXPECT_THROW(LocalCacheManager::Load<std::shared_ptr<int>>("pet"), engine::InvalidCastException);

  auto go = NewObject("Holder");
  LocalCacheManager::Save("object", go);
  EXPECT_EQ(LocalCacheManager::Load<engine::Ref<engine::Object>>("object"), go);
  EXPECT_THROW(LocalCacheManager::Load<engine::Ref<engine::Transform>>("object"), engine::InvalidCastException);
}

TEST_F(LocalCacheManagerTest, ValuesOutliveTheirSaversAndSceneLoads) {
  auto go = NewObject("Saver");
  LocalCacheManager::Save("k", 3);
  engine::Object::DestroyImmediate(go);
  world().SetSceneBuilder([](engine::World&, const std::string&) {});
  // Neither destroying the saving object nor replacing the scene clears the cache.
  world().LoadSceneNow("Main");
  EXPECT_EQ(LocalCacheManager::Load<int>("k"), 3);
}

}  // namespace
