/*
 * Exercises the object layer in a headless world, from reference validity and cloning to queries,
 * events, messages and update order. The small behaviours declared here are described to the
 * engine through ENGINE_TYPE, and that registration decides which fields Instantiate copies and
 * which methods can be reached by name. Tests build objects through the fixture, advance frames
 * with Step where work is deferred, and read logged failures from Errors().
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Event.h"
#include "engine/core/Messaging.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "tests/support/HeadlessWorld.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// Counts its hooks and calls so a test can tell whether Awake ran, how often Hit was reached and
// what text Say last received.
class Target : public MonoBehaviour {
 public:
  int awakes = 0;
  int hits = 0;
  std::string lastText;
  void Awake() override { ++awakes; }
  void Hit() { ++hits; }
  void Say(std::string s) { lastText = std::move(s); }
};

// Holds one reference of each kind a clone must handle: into the copied tree, out of it, to a
// component, and a list mixing both.
class Pointer : public MonoBehaviour {
 public:
  Ref<Transform> child;
  Ref<GameObject> outside;
  Ref<Target> target;
  std::vector<Ref<Transform>> list;
  int number = 0;
  Event<> onHit;
};

class NeedsTarget : public MonoBehaviour {};
class Single : public MonoBehaviour {};

}  // namespace

// Methods are registered but no fields, so Hit and Say can be found by name while awakes, hits and
// lastText start fresh in a clone.
ENGINE_TYPE(Target) { t.Base<MonoBehaviour>().Method("Hit", &Target::Hit).Method("Say", &Target::Say); }
ENGINE_TYPE(Pointer) {
  t.Base<MonoBehaviour>()
      .Field("child", &Pointer::child)
      .Field("outside", &Pointer::outside)
      .Field("target", &Pointer::target)
      .Field("list", &Pointer::list)
      .Field("number", &Pointer::number)
      .Field("onHit", &Pointer::onHit);
}
// Requires makes AddComponent<NeedsTarget> bring a Target along on the same object.
ENGINE_TYPE(NeedsTarget) { t.Base<MonoBehaviour>().Requires<Target>(); }
ENGINE_TYPE(Single) { t.Base<MonoBehaviour>().DisallowMultiple(); }

using ObjectFixture = HeadlessWorld;

TEST_F(ObjectFixture, RefsTurnFalseAndThrowOnceTheObjectIsGone) {
  auto go = NewObject("a");
  Ref<Object> asObject = go;
  EXPECT_TRUE(go);
  EXPECT_EQ(asObject.As<GameObject>(), go);
  // A cast to the wrong type gives an empty reference instead of throwing.
  EXPECT_FALSE(asObject.As<Transform>());
  Object::DestroyImmediate(go);
  EXPECT_FALSE(go);
  EXPECT_TRUE(go == nullptr);
  // Testing a dead reference is allowed, but dereferencing it throws, and so does a reference that
  // was never set.
  EXPECT_THROW(go->name(), NullReferenceException);
  Ref<Target> empty;
  EXPECT_THROW(empty->Hit(), NullReferenceException);
  // A slot reused by a new object is not mistaken for the old one.
  auto other = NewObject("b");
  EXPECT_FALSE(go);
  EXPECT_TRUE(other);
}

TEST_F(ObjectFixture, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
  auto outside = NewObject("Outside");
  auto root = NewObject("Root");
  auto child = NewObject("Child");
  child->transform()->SetParent(root->transform());
  child->transform()->set_localPosition(Vector3{1, 2, 3});
  auto target = child->AddComponent<Target>();
  auto p = root->AddComponent<Pointer>();
  p->child = child->transform();
  p->outside = outside;
  p->target = target;
  // The first entry lies inside Root's tree and the second outside, so one list shows both
  // remapping and sharing.
  p->list = {child->transform(), outside->transform()};
  p->number = 7;
  target->Hit();

  auto copy = Object::Instantiate(root);
  EXPECT_EQ(copy->name(), "Root(Clone)");
  auto cp = copy->GetComponent<Pointer>();
  ASSERT_TRUE(cp);
  EXPECT_EQ(cp->number, 7);
  EXPECT_NE(cp->child, p->child);
  EXPECT_EQ(cp->child->parent(), copy->transform());
  EXPECT_EQ(cp->child->name(), "Child");
  // Outside is not under Root, so original and clone point at the same object.
  EXPECT_EQ(cp->outside, outside);
  // The component reference is remapped too: it leads to the Target on the cloned Child, not to
  // the one on the original.
  EXPECT_EQ(cp->target->gameObject(), cp->child->gameObject());
  EXPECT_EQ(cp->list[0], cp->child);
  EXPECT_EQ(cp->list[1], outside->transform());
  EXPECT_EQ(cp->target->awakes, 1);  // hooks ran inside the call
  EXPECT_EQ(cp->target->hits, 0);    // unregistered state is not copied
  EXPECT_FLOAT_EQ(cp->child->localPosition().y, 2);
}

TEST_F(ObjectFixture, InstantiatePosesFollowTheOverloads) {
  auto parent = NewObject("Parent");
  parent->transform()->set_position(Vector3{10, 0, 0});
  auto original = NewObject("Original");
  original->transform()->set_position(Vector3{1, 0, 0});
  // With no flag the original's local pose is kept: local x 1 under a parent at 10 gives world x
  // 11.
  auto local = Object::Instantiate(original, parent->transform());
  EXPECT_FLOAT_EQ(local->transform()->position().x, 11);
  // Passing true keeps the world pose, so x stays 1 and the local x becomes -9.
  auto world = Object::Instantiate(original, parent->transform(), true);
  EXPECT_FLOAT_EQ(world->transform()->position().x, 1);
  // An explicit position is in world space even when a parent is given, hence 5 and not 15.
  auto placed = Object::Instantiate(original, Vector3{5, 0, 0}, Quaternion{0, 0, 0, 1}, parent->transform());
  EXPECT_FLOAT_EQ(placed->transform()->position().x, 5);
  EXPECT_EQ(placed->transform()->parent(), parent->transform());
  auto t = original->AddComponent<Target>();
  // Cloning a component clones its whole game object and returns the matching component of the
  // copy.
  Ref<Target> copied = Object::Instantiate(t);
  EXPECT_NE(copied, t);
  EXPECT_EQ(copied->name(), "Original(Clone)");
}

TEST_F(ObjectFixture, TemplatesGetNoHooksAndAreNotFound) {
  // A template can hold components and be queried directly, but it gets no Awake and type searches
  // pass over it; its clone is an ordinary live object.
  auto tmpl = world().CreateGameObject("Template", Residence::Template);
  auto t = tmpl->AddComponent<Target>();
  EXPECT_EQ(t->awakes, 0);
  EXPECT_FALSE(Object::FindObjectOfType<Target>());
  EXPECT_TRUE(tmpl->GetComponent<Target>());
  auto copy = Object::Instantiate(tmpl);
  EXPECT_EQ(copy->GetComponent<Target>()->awakes, 1);
  EXPECT_EQ(Object::FindObjectOfType<Target>(), copy->GetComponent<Target>());
  EXPECT_EQ(t->awakes, 0);
}

TEST_F(ObjectFixture, RequiredComponentsComeAlongAndCopiesCanBeRefused) {
  auto go = NewObject("x");
  go->AddComponent<NeedsTarget>();
  EXPECT_TRUE(go->GetComponent<Target>());
  EXPECT_TRUE(go->AddComponent<Single>());
  // The second Single is refused with an empty reference and a logged error, not an exception.
  EXPECT_FALSE(go->AddComponent<Single>());
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"The component Single can't be added because x already contains the same component."}));
}

TEST_F(ObjectFixture, ComponentQueriesWalkTheHierarchy) {
  auto root = NewObject("root");
  auto a = NewObject("a");
  auto b = NewObject("b");
  a->transform()->SetParent(root->transform());
  b->transform()->SetParent(a->transform());
  auto tb = b->AddComponent<Target>();
  EXPECT_EQ(root->GetComponentInChildren<Target>(), tb);
  // The upward search starts at the object itself, so b's own transform is found before a's.
  EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
  // The path is relative to the transform it is called on, so root's name is not part of it.
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
  EXPECT_FALSE(root->transform()->Find("a/c"));
  // This hides b as well, although b's own flag is untouched; the later queries miss it unless
  // they ask for inactive objects.
  a->SetActive(false);
  EXPECT_FALSE(root->GetComponentInChildren<Target>());
  EXPECT_EQ(root->GetComponentsInChildren<Target>(true).size(), 1u);
  EXPECT_EQ(GameObject::Find("root"), root);
  EXPECT_FALSE(GameObject::Find("b"));
}

TEST_F(ObjectFixture, TransformKeepsWorldOrLocalPoseOnReparent) {
  auto p = NewObject("p");
  p->transform()->set_position(Vector3{0, 0, 5});
  p->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  auto c = NewObject("c");
  c->transform()->set_position(Vector3{1, 0, 0});
  // Keeping the world pose means c stays at (1, 0, 0) although p is moved and turned.
  c->transform()->SetParent(p->transform(), true);
  EXPECT_NEAR(c->transform()->position().x, 1, 1e-5);
  EXPECT_NEAR(c->transform()->position().z, 0, 1e-5);
  auto d = NewObject("d");
  d->transform()->set_position(Vector3{1, 0, 0});
  // Keeping the local pose turns (1, 0, 0) into (0, 0, -1), and p's offset of 5 along z then gives
  // z 4.
  d->transform()->SetParent(p->transform(), false);
  // yaw 90 turns local +x to world -z
  EXPECT_NEAR(d->transform()->position().x, 0, 1e-5);
  EXPECT_NEAR(d->transform()->position().z, 4, 1e-5);
  EXPECT_EQ(p->transform()->childCount(), 2);
  // d was attached after c and so sat at index 1; moving it to 0 puts it first. Two children make
  // index 2 the first one out of range.
  d->transform()->SetSiblingIndex(0);
  EXPECT_EQ(p->transform()->GetChild(0), d->transform());
  EXPECT_THROW(p->transform()->GetChild(2), ArgumentOutOfRangeException);
}

TEST_F(ObjectFixture, EventsRunPersistentThenRuntimeListenersOverASnapshot) {
  auto p = NewComponent<Pointer>("p");
  auto t = NewComponent<Target>("t");
  PersistentCall call;
  call.target = t;
  // The lookup relies on the ENGINE_TYPE registration of Target, which also supplies the method
  // entry for "Hit".
  call.owner = TypeInfo::Find(typeid(Target));
  call.info = call.owner->FindMethod("Hit");
  p->onHit.persistentCalls().push_back(call);
  std::vector<std::string> order;
  p->onHit.AddListener([&] {
    // Reads 1 on the first Invoke because the persistent call to Hit has already run.
    order.push_back(std::to_string(t->hits));
    // A listener added during Invoke is not in that call's snapshot. The second Invoke therefore
    // writes "2" and one "late", while the listener it adds waits for a third.
    p->onHit.AddListener([&] { order.push_back("late"); });
  });
  p->onHit.Invoke();
  EXPECT_EQ(order, (std::vector<std::string>{"1"}));
  p->onHit.Invoke();
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "late"}));
}

TEST_F(ObjectFixture, SendMessageReachesRegisteredMethods) {
  auto t = NewComponent<Target>("receiver");
  t->gameObject()->SendMessage("Say", "0");
  EXPECT_EQ(t->lastText, "0");
  t->gameObject()->SendMessage("Missing");
  EXPECT_EQ(Errors(), (std::vector<std::string>{"SendMessage Missing has no receiver!"}));
}

TEST_F(ObjectFixture, TypeNamesAreTheRegisteredOnes) {
  EXPECT_EQ(TypeName<Target>(), "Target");
  EXPECT_EQ(TypeName<MonoBehaviour>(), "MonoBehaviour");
  auto t = NewComponent<Target>("named");
  EXPECT_EQ(t->ToString(), "named (Target)");
}

namespace {
std::vector<std::string> updateOrder;
class Early : public MonoBehaviour {
 public:
  void Update() override { updateOrder.push_back("early"); }
};
class Late : public MonoBehaviour {
 public:
  void Update() override { updateOrder.push_back("late"); }
};
}  // namespace

ENGINE_TYPE(Early) { t.Base<MonoBehaviour>().ExecutionOrder(-100); }
ENGINE_TYPE(Late) { t.Base<MonoBehaviour>().ExecutionOrder(100); }

TEST_F(ObjectFixture, UpdatesRunByExecutionOrderThenCreationOrder) {
  // The vector is shared at namespace level, so entries from an earlier run would otherwise
  // remain.
  updateOrder.clear();
  NewComponent<Late>("l1");
  NewComponent<Early>("e1");
  NewComponent<Late>("l2");
  NewComponent<Early>("e2");
  Step();
  // The order value outranks creation: both Early objects run before l1, which was created first.
  EXPECT_EQ(updateOrder, (std::vector<std::string>{"early", "early", "late", "late"}));
}

TEST_F(ObjectFixture, MessagesFromAnyThreadArriveAtTheNextInputStep) {
  auto t = NewComponent<Target>("Receiver");
  // Joining first shows that the text is still empty because delivery waits for Step, not because
  // the thread has yet to run.
  std::thread([] { Messaging::SendMessage("Receiver", "Say", "0"); }).join();
  EXPECT_EQ(t->lastText, "");
  Step();
  EXPECT_EQ(t->lastText, "0");
  Messaging::SendMessage("Nobody", "Say", "1");
  Step();
  EXPECT_EQ(Errors(), (std::vector<std::string>{"SendMessage: no object named Nobody for Say"}));
}
