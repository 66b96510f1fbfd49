/*
 * Checks a pool that makes copies of a template component under a given parent and reuses those
 * handed back. Rent copies the template when no returned instance is waiting; Return deactivates
 * the instance's object, and the next Rent gives out that same instance.
 */
#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "pimzu/Utilities/SimpleObjectPool.h"
#include "tests/support/HeadlessWorld.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

class PoolPiece : public MonoBehaviour {
 public:
  int charge = 0;
};

using SimpleObjectPoolTest = HeadlessWorld;

TEST_F(SimpleObjectPoolTest, NewInstancesAreCopiesUnderTheParentWithTheTemplatesLocalPose) {
  auto prefabObject = world().CreateGameObject("Piece", Residence::Template);
  auto prefab = prefabObject->AddComponent<PoolPiece>();
  // Differs from the default 0, so a 7 on an instance can only have come from the template.
  prefab->charge = 7;
  prefab->transform()->set_localPosition(Vector3(1, 2, 3));
  prefab->transform()->set_localRotation(Quaternion::Euler(0, 90, 0));
  prefab->transform()->set_localScale(Vector3(2, 2, 2));
  auto parent = NewObject("Parent")->transform();
  // The parent is moved and scaled so that keeping the world pose on parenting would show: local x
  // would be (1 - 10) / 3 = -3 instead of 1.
  parent->set_position(Vector3(10, 0, 0));
  parent->set_localScale(Vector3(3, 3, 3));

  SimpleObjectPool<PoolPiece> pool(prefab, parent);
  auto a = pool.Rent();
  auto b = pool.Rent();
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a == b);
  for (const auto& p : {a, b}) {
    EXPECT_TRUE(p->transform()->parent() == parent);
    EXPECT_EQ(p->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(p->transform()->localRotation(), prefab->transform()->localRotation());
    EXPECT_EQ(p->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(p->charge, 7);
    EXPECT_TRUE(p->gameObject()->activeInHierarchy());
  }
  pool.Return(a);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(pool.Rent() == a);
  // Three rents, but two children: the third reused the returned one.
  EXPECT_EQ(parent->childCount(), 2);
}

}  // namespace

ENGINE_TYPE(PoolPiece) { t.Base<engine::MonoBehaviour>().Field("charge", &PoolPiece::charge); }
