/*
 * Exercises the transform helpers on a small fixed tree: component setters, distance tests, walks
 * by name or component type, destruction, reparenting, bounds and horizontal angles. The fixture
 * rebuilds the tree for each test, so tests may rename, move or destroy nodes freely. Walks report
 * through callbacks, and the tests record the visited names to check order as well as content.
 * Several tests change the hierarchy from inside a callback or destroy hook to prove that the walk
 * still ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "pimzu/Extensions/TransformExtensions.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
namespace TE = TransformExtensions;
using TE::TransformRef;

namespace {

// Empty component types that exist only to be searched for; two are needed so that a search can
// miss.
class Marker : public MonoBehaviour {};
class Other : public MonoBehaviour {};

// Destroys all children of a given node from its own destroy hook.
class ClearsOnDestroy : public MonoBehaviour {
 public:
  TransformRef target;
  // Runs while the target may itself be in the middle of being destroyed, which is the case the
  // teardown test sets up.
  void OnDestroy() override { TE::DestroyAllChildrens(target); }
};

// Allows for the rounding that world-space conversions through rotation and scale bring in.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Root with children A (A1 (A1a)) and B (B1).
class TransformExtensionsTest : public testing_support::HeadlessWorld {
 protected:
  // The order of creation matters: A becomes an earlier sibling than B, and the expected walk
  // orders rely on it.
  TransformExtensionsTest() {
    root = Node("Root", nullptr);
    a = Node("A", root);
    a1 = Node("A1", a);
    a1a = Node("A1a", a1);
    b = Node("B", root);
    b1 = Node("B1", b);
  }
  // A null parent leaves the node as a root. Passing false keeps the local pose, so each new node
  // sits exactly on its parent.
  TransformRef Node(const std::string& name, const TransformRef& parent) {
    auto t = NewObject(name)->transform();
    if (parent) t->SetParent(parent, false);
    return t;
  }
  // Takes the walk as a function and hands it a recording callback, so the result lists the
  // visited nodes in visiting order, repeats included.
  std::vector<std::string> Names(const std::function<void(const TE::TransformAction&)>& walk) {
    std::vector<std::string> out;
    walk([&](const TransformRef& t) { out.push_back(t->name()); });
    return out;
  }

  TransformRef root, a, a1, a1a, b, b1;
};

using Strings = std::vector<std::string>;

TEST_F(TransformExtensionsTest, ComponentSettersTouchOnlyTheirComponents) {
  struct Case {
    std::function<void(const TransformRef&)> apply;
    Vector3 start, expected;
  };
  // Each row resets all three components before applying one helper, so a component changed by
  // mistake shows up. Forms taking a Vector2 must leave z alone.
  const Case scale[] = {
      {[](const TransformRef& t) { TE::SetLocalScale(t, 3.0f); }, {1, 2, 3}, {3, 3, 3}},
      {[](const TransformRef& t) { TE::AddLocalScale(t, 1.0f); }, {1, 2, 3}, {2, 3, 4}},
      {[](const TransformRef& t) { TE::MulLocalScale(t, Vector2(2, 3)); }, {1, 1, 5}, {2, 3, 5}},
      {[](const TransformRef& t) { TE::SetLocalScale(t, Vector2(4, 5)); }, {1, 2, 3}, {4, 5, 3}},
      {[](const TransformRef& t) { TE::MulLocalScaleZ(t, -2.0f); }, {1, 2, 3}, {1, 2, -6}},
  };
  for (const auto& c : scale) {
    a1a->set_localScale(c.start);
    c.apply(a1a);
    EXPECT_EQ(a1a->localScale(), c.expected);
  }
  const Case local[] = {
      {[](const TransformRef& t) { TE::AddLocalPositionX(t, 2.5f); }, {1, 2, 3}, {3.5f, 2, 3}},
      {[](const TransformRef& t) { TE::SetLocalPosition(t, Vector2(7, 8)); }, {1, 2, 3}, {7, 8, 3}},
      {[](const TransformRef& t) { TE::AddLocalPosition(t, Vector2(1, -1)); }, {1, 2, 3}, {2, 1, 3}},
      {[](const TransformRef& t) { TE::SetLocalPositionZ(t, -4.0f); }, {1, 2, 3}, {1, 2, -4}},
  };
  for (const auto& c : local) {
    a1a->set_localPosition(c.start);
    c.apply(a1a);
    EXPECT_EQ(a1a->localPosition(), c.expected);
  }
  // The world forms act in world space under a moved, scaled parent.
  a->set_localPosition(Vector3(10, 0, 0));
  a->set_localScale(Vector3(2, 2, 2));
  a1->set_localPosition(Vector3(1, 1, 1));
  // World x starts at 10 + 2 * 1 = 12, so reaching 0 means a local x of (0 - 10) / 2 = -5. Writing
  // 0 to the local value would put the node at 10.
  TE::SetPositionX(a1, 0.0f);
  ExpectNear(a1->position(), Vector3(0, 2, 2));
  TE::AddPosition(a1, Vector2(1, 1));
  ExpectNear(a1->position(), Vector3(1, 3, 2));
  TE::SetLocalEulerAnglesY(a1, 90.0f);
  TE::AddLocalEulerAnglesY(a1, 45.0f);
  EXPECT_NEAR(a1->localEulerAngles().y, 135.0f, 1e-3f);
}

TEST_F(TransformExtensionsTest, DistanceTestsAreInclusiveAndTakeTheMagnitudeOfMax) {
  a->set_position(Vector3(0, 0, 0));
  b->set_position(Vector3(0, 2, 0));
  // The nodes are exactly 2 apart: a limit of 2 passes, and so does -2, because its sign is
  // dropped.
  EXPECT_TRUE(TE::NearCheck(a, b, 2.0f));
  EXPECT_TRUE(TE::NearCheck(a, b, -2.0f));
  EXPECT_FALSE(TE::NearCheck(a, b, 1.99f));
  EXPECT_TRUE(TE::NearCheckX(a, b, 0.0f));
  EXPECT_FALSE(TE::NearCheckY(a, b, 1.0f));
  // The offset (1.2, 0, 1.6) has length 2, since 1.44 + 2.56 = 4.
  EXPECT_TRUE(TE::NearCheck(a, Vector3(1.2f, 0, 1.6f), 2.0f));
  // Local forms compare the raw local vectors, whatever the parents.
  a->set_position(Vector3(100, 0, 0));
  // The parents are now about 100 apart in the world, yet the local vectors differ by only 3, so a
  // world-space comparison would fail here.
  a1->set_localPosition(Vector3(0, 0, 3));
  b1->set_localPosition(Vector3(0, 0, 0));
  EXPECT_TRUE(TE::LocalNearCheck(a1, b1, 3.0f));
  EXPECT_FALSE(TE::LocalNearCheckZ(a1, b1, 2.0f));
  EXPECT_TRUE(TE::LocalNearCheck(a1, Vector3(0, 0, 3), 0.0f));
}

TEST_F(TransformExtensionsTest, NameWalksVisitInTheirOrderAndNeverTestTheStart) {
  // Downward walks are depth-first, with a node before its children and siblings in order; the
  // upward walk runs from the nearest parent to the root. The starting node is left out of both.
  EXPECT_EQ(Names([&](auto f) { TE::FindAllChildrens(root, f); }), (Strings{"A", "A1", "A1a", "B", "B1"}));
  EXPECT_EQ(Names([&](auto f) { TE::AllChildrens(a, f); }), (Strings{"A1", "A1a"}));
  EXPECT_EQ(Names([&](auto f) { TE::FindAllParents(a1a, f); }), (Strings{"A1", "A", "Root"}));

  // Two nodes share a name, one in each branch, to show which one a search settles on.
  b1->gameObject()->set_name("Twin");
  a1a->gameObject()->set_name("Twin");
  TransformRef hit;
  auto keep = [&](const TransformRef& t) { hit = t; };
  EXPECT_TRUE(TE::FindChildrensByName(root, "Twin", keep));
  EXPECT_TRUE(hit == a1a);  // deeper under the earlier child wins
  EXPECT_TRUE(TE::FindChildrensByName(b, "Twin", keep));
  EXPECT_TRUE(hit == b1);
  // The start is never a candidate, so looking for Root from Root finds nothing.
  EXPECT_FALSE(TE::FindChildrensByName(root, "Root", keep));

  EXPECT_FALSE(TE::FindChildByName(a1a, "Twin", keep));  // no children, own name not tested
  EXPECT_FALSE(TE::FindParentByName(root, "Root", keep));
  EXPECT_FALSE(TE::FindChildByName(root, "A1", keep));  // direct children only
  EXPECT_TRUE(TE::FindChildByName(root, "B", keep));
  EXPECT_TRUE(hit == b);
  EXPECT_TRUE(TE::FindParentByName(a1a, "A", keep));
  EXPECT_TRUE(hit == a);
  // The nearest ancestor is tested first, so A1, which merely contains the letter, is found before
  // A itself.
  EXPECT_TRUE(TE::FindParentByContainsName(a1a, "A", keep));
  EXPECT_TRUE(hit == a1);
  EXPECT_FALSE(TE::FindParentByContainsName(a1a, "a", keep));  // case-sensitive
}

TEST_F(TransformExtensionsTest, WalksUseSnapshotsSoChangingCallbacksEnd) {
  // Growing every visited node cannot make the walk endless; new nodes wait for the next walk.
  int visits = 0;
  TE::FindAllChildrens(root, [&](const TransformRef& t) {
    ++visits;
    Node("Grown", t);
  });
  // Only the original five descendants are visited; the nodes added under them during the walk are
  // not.
  EXPECT_EQ(visits, 5);
  // Nor can giving the topmost ancestor a new parent each time.
  int ups = 0;
  TE::FindAllParents(a1a, [&](const TransformRef& p) {
    ++ups;
    if (!p->parent()) p->SetParent(Node("Top", nullptr));
  });
  // The ancestors were collected beforehand, so Top, attached when Root is reached, is not
  // visited. The path below confirms that the new parent really was attached.
  EXPECT_EQ(ups, 3);
  EXPECT_EQ(TE::GetPath(a1a), "Top/Root/A/A1/A1a");
  // A node destroyed before its turn is skipped.
  std::vector<std::string> seen;
  TE::FindAllChildrens(root, [&](const TransformRef& t) {
    seen.push_back(t->name());
    // B and B1 come after A in the walk and vanish while A is being visited, so their saved
    // references must be checked again before use.
    if (t == a) Object::DestroyImmediate(b->gameObject());
  });
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "B"), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "B1"), 0);
}

TEST_F(TransformExtensionsTest, DestroyAllChildrensActsAtOnceAndEndsDuringATeardown) {
  TE::DestroyAllChildrens(a);
  // No Step is needed: the children are gone on return, deeper descendants included, while the
  // node itself remains.
  EXPECT_EQ(a->childCount(), 0);
  EXPECT_FALSE(a1a);
  EXPECT_TRUE(a);
  // Clearing a node whose children are already being destroyed must not spin.
  auto clearer = b1->gameObject()->AddComponent<ClearsOnDestroy>();
  clearer->target = b;
  // Destroying B takes B1 with it, and B1's hook then tries to clear B. A loop that waits for the
  // child count to reach zero could run forever, as B1 is already on its way out.
  Object::DestroyImmediate(b->gameObject());
  EXPECT_FALSE(b);
  EXPECT_FALSE(b1);
}

TEST_F(TransformExtensionsTest, SetLayerCoversTheSubtreeAndGetPathNamesTheChain) {
  // The layer goes to the node itself and everything below it; its parent and siblings keep
  // theirs.
  TE::SetLayer(a, 5);
  EXPECT_EQ(a->gameObject()->layer(), 5);
  EXPECT_EQ(a1a->gameObject()->layer(), 5);
  EXPECT_EQ(b->gameObject()->layer(), 0);
  EXPECT_EQ(root->gameObject()->layer(), 0);
  EXPECT_EQ(TE::GetPath(root), "Root");
  EXPECT_EQ(TE::GetPath(a1a), "Root/A/A1/A1a");
  TE::SetLayer(a, std::string("Ignore Raycast"));
  EXPECT_EQ(a1a->gameObject()->layer(), 2);
  TE::SetLayer(a, std::string("NoSuchLayer"));  // -1 is refused by the engine: layers stay
  EXPECT_EQ(a1a->gameObject()->layer(), 2);
}

TEST_F(TransformExtensionsTest, ReparentingResetsOrKeepsThePose) {
  b->set_position(Vector3(5, 0, 0));
  b->set_rotation(Quaternion::Euler(0, 90, 0));
  b->set_localScale(Vector3(2, 2, 2));
  a1->set_position(Vector3(1, 2, 3));
  a1->set_localScale(Vector3(1.5f, 1.5f, 1.5f));
  // Captured before the move, since the test compares world poses from either side of it.
  const Vector3 worldPos = a1->position();
  const Quaternion worldRot = a1->rotation();
  // Position and rotation are kept in world space, but the scale is kept as the local value. The
  // local 1.5 under a parent scaled by 2 therefore gives a world scale of 3.
  TE::AddChildKeepState(b, a1);
  EXPECT_TRUE(a1->parent() == b);
  ExpectNear(a1->position(), worldPos);
  EXPECT_NEAR(Quaternion::Angle(a1->rotation(), worldRot), 0.0f, 1e-2f);
  EXPECT_EQ(a1->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  ExpectNear(a1->lossyScale(), Vector3(3, 3, 3));  // world size doubles

  TE::SetParentKeepState(a1a, root);
  EXPECT_TRUE(a1a->parent() == root);

  // In contrast to the state-keeping form, this one clears the local pose, so A lands exactly on B
  // and takes over its rotation and scale.
  TE::AddChild(b, a);
  EXPECT_TRUE(a->parent() == b);
  ExpectNear(a->localPosition(), Vector3(0, 0, 0));
  ExpectNear(a->localEulerAngles(), Vector3(0, 0, 0));
  ExpectNear(a->localScale(), Vector3(1, 1, 1));
  ExpectNear(a->position(), b->position());
}

TEST_F(TransformExtensionsTest, BoxesConvertCentreAndCornerWithoutRefitting) {
  a->set_position(Vector3(1, 0, 0));
  a->set_rotation(Quaternion::Euler(0, 90, 0));
  a->set_localScale(Vector3(2, 2, 2));
  const Bounds local(Vector3(0, 0, 0), Vector3(2, 2, 2));  // extents (1, 1, 1)
  // The centre moves to the node's position. The corner offset (1, 1, 1) is doubled and then
  // turned by 90 degrees about y, which maps x to -z, giving (2, 2, -2).
  const Bounds world = TE::TransformBounds(a, local);
  ExpectNear(world.center, Vector3(1, 0, 0));
  ExpectNear(world.extents, Vector3(2, 2, -2));  // the rotated corner keeps its sign
  // Because the sign was kept, the inverse restores the original box; taking absolute values on
  // the way would lose that.
  const Bounds back = TE::InverseTransformBounds(a, world);
  ExpectNear(back.center, Vector3(0, 0, 0));
  ExpectNear(back.extents, Vector3(1, 1, 1));
}

TEST_F(TransformExtensionsTest, HorizontalAngleToATarget) {
  struct Case {
    float yaw;
    Vector3 target;
    float expected;
  };
  // Angles are signed, with targets to the right positive. Height is ignored, so (-1, 5, 0) is
  // simply -90, and a target directly above or at the node has no horizontal direction and gives
  // 0. The row with yaw 90 shows that the angle is measured from the node's forward direction, not
  // from the world axis.
  for (const Case& c : {Case{0, {1, 0, 0}, 90}, Case{0, {-1, 5, 0}, -90}, Case{0, {0, 0, 0}, 0},
                        Case{0, {0, 7, 0}, 0}, Case{90, {3, 0, 0}, 0}, Case{0, {1, 0, 1}, 45}}) {
    a->set_position(Vector3(0, 0, 0));
    a->set_rotation(Quaternion::Euler(0, c.yaw, 0));
    EXPECT_NEAR(TE::ForwardToTargetPositionXZAngle(a, c.target), c.expected, 1e-3f) << c.yaw;
  }
  a->set_rotation(Quaternion::identity);
  // Directly behind, 180 and -180 mean the same and rounding may choose either, so only the size
  // is checked.
  EXPECT_NEAR(std::fabs(TE::ForwardToTargetPositionXZAngle(a, Vector3(0, 0, -2))), 180.0f, 1e-3f);
  b->set_position(Vector3(-4, 0, 0));
  EXPECT_NEAR(TE::ForwardToTargetPositionXZAngle(a, b), -90.0f, 1e-3f);
  a->set_rotation(Quaternion::Euler(-90, 0, 0));  // forward straight up
  // Looking straight up leaves no horizontal forward direction to measure from, and the result is
  // 0.
  EXPECT_EQ(TE::ForwardToTargetPositionXZAngle(a, Vector3(1, 0, 0)), 0.0f);
}

TEST_F(TransformExtensionsTest, ComponentSearches) {
  for (const auto& t : {a, a1, a1a, b1}) t->gameObject()->AddComponent<Marker>();
  // A second Marker on A1 shows which searches report each component and which report one per
  // node.
  a1->gameObject()->AddComponent<Marker>();
  b->gameObject()->AddComponent<Other>();
  root->gameObject()->AddComponent<Marker>();
  std::vector<std::string> got;
  auto rec = [&](const auto& c) { got.push_back(c->name()); };

  // Must run before B gets its own Marker further down; B1's Marker does not count, as this form
  // looks only at the node itself.
  EXPECT_FALSE(TE::FindComponent<Marker>(b, rec));
  EXPECT_TRUE(TE::FindComponents<Marker>(a1, rec));
  EXPECT_EQ(got, (Strings{"A1", "A1"}));

  got.clear();
  // Stops at the first direct child that has the component, whereas the All form below reports A
  // and B but does not descend to A1.
  EXPECT_TRUE(TE::FindChildComponent<Marker>(root, rec));
  EXPECT_EQ(got, (Strings{"A"}));
  got.clear();
  b->gameObject()->AddComponent<Marker>();
  EXPECT_TRUE(TE::FindAllChildComponent<Marker>(root, rec));
  EXPECT_EQ(got, (Strings{"A", "B"}));

  got.clear();
  EXPECT_TRUE(TE::FindAllChildrensComponent<Marker>(root, rec));
  // Root's own Marker is missing because the start is excluded, and A1 appears twice because each
  // of its components is reported.
  EXPECT_EQ(got, (Strings{"A", "A1", "A1", "A1a", "B", "B1"}));
  got.clear();
  EXPECT_FALSE(TE::FindAllChildrensComponent<Other>(a, rec));
  EXPECT_TRUE(got.empty());

  // Breadth under each node before deeper levels; the earlier child's subtree first.
  got.clear();
  EXPECT_TRUE(TE::FindChildrensComponent<Other>(root, rec));
  EXPECT_EQ(got, (Strings{"B"}));
  a1a->gameObject()->AddComponent<Other>();
  got.clear();
  EXPECT_TRUE(TE::FindChildrensComponent<Other>(root, rec));
  EXPECT_EQ(got, (Strings{"B"}));  // a direct child beats a deeper node
  // With B's component removed, no direct child of Root has one, and the search has to go deeper.
  Object::DestroyImmediate(b->gameObject()->GetComponent<Other>());
  b1->gameObject()->AddComponent<Other>();
  got.clear();
  EXPECT_TRUE(TE::FindChildrensComponent<Other>(root, rec));
  // A's whole branch is searched before B's, so A1a wins although B1 is one level nearer to Root.
  EXPECT_EQ(got, (Strings{"A1a"}));

  got.clear();
  EXPECT_TRUE(TE::FindParentsComponent<Marker>(a1a, rec));
  EXPECT_EQ(got, (Strings{"A1"}));
  got.clear();
  EXPECT_TRUE(TE::FindAllParentsComponent<Marker>(a1a, rec));
  // Going up, A1 is listed once despite its two Markers, unlike in the downward walk.
  EXPECT_EQ(got, (Strings{"A1", "A", "Root"}));
  got.clear();
  // Root has a Marker but no parent, so nothing is found; an upward search does not test its start
  // either.
  EXPECT_FALSE(TE::FindParentsComponent<Marker>(root, rec));
  EXPECT_FALSE(TE::FindAllParentsComponent<Other>(b, rec));
  EXPECT_TRUE(got.empty());
}

}  // namespace
