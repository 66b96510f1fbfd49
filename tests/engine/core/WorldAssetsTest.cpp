/*
 * Checks who keeps run-time assets alive and when they are freed. An asset handed to a world lives
 * until it is destroyed, until its last hold goes if it is counted, or until the world itself
 * ends. Blob reports each destructor run through a counter, so the tests see real deletion and not
 * just a reference turning false.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// The counter belongs to the test and must outlive the blob, which writes to it on destruction.
class Blob : public Object {
 public:
  explicit Blob(int* deaths) : deaths_(deaths) {}
  ~Blob() override { ++*deaths_; }

 private:
  int* deaths_;
};

using WorldAssets = testing_support::HeadlessWorld;

}  // namespace

TEST_F(WorldAssets, RunTimeAssetsLiveUntilDestroyed) {
  int deaths = 0;
  auto deferred = NewAsset<Blob>(&deaths);
  auto now = NewAsset<Blob>(&deaths);
  EXPECT_TRUE(world().OwnsAsset(deferred.handle()));
  Object::Destroy(deferred);
  EXPECT_TRUE(deferred);  // until the end of the frame
  Object::DestroyImmediate(now);
  EXPECT_FALSE(now);
  EXPECT_EQ(deaths, 1);
  Step();
  EXPECT_FALSE(deferred);
  EXPECT_EQ(deaths, 2);
  EXPECT_TRUE(Errors().empty());

  // An object the world does not own is not destroyed, and says why.
  Blob stray(&deaths);
  // The stray blob lives on the stack, so deleting it through the world would be invalid; the call
  // is refused and logged.
  Object::DestroyImmediate(Ref<Object>(&stray));
  EXPECT_EQ(Errors().size(), 1u);
  Object::Destroy(Ref<Object>(&stray));
  Step();
  EXPECT_FALSE(stray.IsDestroyPending());
}

TEST_F(WorldAssets, CountedAssetsGoWithTheirLastHold) {
  int deaths = 0;
  auto counted = world().AdoptAsset(std::make_unique<Blob>(&deaths), true);
  {
    AssetHold first(world(), counted.handle());
    AssetHold second = first;
    // Dropping one of two holds changes nothing; the asset goes when second leaves the block.
    first = AssetHold();
    EXPECT_TRUE(counted);
  }
  EXPECT_FALSE(counted);
  // An uncounted asset ignores holds.
  auto kept = NewAsset<Blob>(&deaths);
  { AssetHold hold(world(), kept.handle()); }
  EXPECT_TRUE(kept);
  EXPECT_EQ(deaths, 1);
}

TEST(WorldAssetsEnd, TheWorldFreesWhatItOwns) {
  int deaths = 0;
  // Compared against a starting count because other objects may already be registered.
  const auto live = ObjectRegistry::LiveCount();
  {
    World world;
    NewAsset<Blob>(&deaths);
    world.AdoptAsset(std::make_unique<Blob>(&deaths), true);
  }
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(ObjectRegistry::LiveCount(), live);
}
