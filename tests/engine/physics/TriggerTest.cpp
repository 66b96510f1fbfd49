// Trigger enter, stay and exit: who gets them, when, and what the collision matrix allows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/reflect/TypeInfo.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

std::vector<std::string>* gEvents = nullptr;

// Records "<object>:<Enter|Stay|Exit>:<other object>".
class TriggerRecorder : public MonoBehaviour {
 public:
  void OnTriggerEnter(Collider& other) override { Record("Enter", other); }
  void OnTriggerStay(Collider& other) override { Record("Stay", other); }
  void OnTriggerExit(Collider& other) override { Record("Exit", other); }
  bool throwOnEnter = false;

 private:
  void Record(const char* kind, Collider& other) {
    if (gEvents) gEvents->push_back(gameObject()->name() + ":" + kind + ":" + other.gameObject()->name());
    if (throwOnEnter && std::string(kind) == "Enter") throw InvalidOperationException("boom");
  }
};

class TriggerTest : public testing_support::PhysicsScene {
 protected:
  TriggerTest() { gEvents = &events; }
  ~TriggerTest() override {
    gEvents = nullptr;
    Physics::IgnoreLayerCollision(8, 11, false);
  }
  // A kinematic mover with a box, placed by code each step.
  Ref<Rigidbody> Mover(const Vector3& at, int layer = 0) {
    auto body = BoxBody(at, {1, 1, 1}, layer, "Mover");
    body->set_isKinematic(true);
    body->gameObject()->AddComponent<TriggerRecorder>();
    return body;
  }
  Ref<BoxCollider> Zone(const Vector3& at, int layer = 0) {
    auto zone = Box(at, {2, 2, 2}, layer, "Zone");
    zone->set_isTrigger(true);
    zone->gameObject()->AddComponent<TriggerRecorder>();
    return zone;
  }
  std::vector<std::string> Take() {
    auto out = events;
    events.clear();
    return out;
  }
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(TriggerTest, EnterAndStayInTheFirstStepStayEveryStepExitOnceApart) {
  auto zone = Zone({0, 0, 0});
  auto mover = Mover({0, 0, 5});
  FixedSteps(2);
  EXPECT_TRUE(Take().empty());
  mover->transform()->set_position({0, 0, 1});  // overlapping from the next step
  FixedSteps(1);
  EXPECT_EQ(Take(), (Events{"Zone:Enter:Mover", "Mover:Enter:Zone", "Zone:Stay:Mover", "Mover:Stay:Zone"}));
  FixedSteps(3);
  EXPECT_EQ(Take().size(), 6u);  // two stays per step
  mover->transform()->set_position({0, 0, 5});
  FixedSteps(1);
  EXPECT_EQ(Take(), (Events{"Zone:Exit:Mover", "Mover:Exit:Zone"}));
  FixedSteps(2);
  EXPECT_TRUE(Take().empty());
  // No fixed step, no events: a frame at time scale 0.
  mover->transform()->set_position({0, 0, 0});
  world().time().timeScale = 0;
  Step();
  EXPECT_TRUE(Take().empty());
  world().time().timeScale = 1;
  (void)zone;
}

TEST_F(TriggerTest, APairNeedsABodyATriggerAndLayersThatInteract) {
  Zone({0, 0, 0}, 11);
  // A static collider in a static trigger: no body, no events.
  auto still = Box({0, 0, 0.5f}, {1, 1, 1}, 8, "Still");
  still->gameObject()->AddComponent<TriggerRecorder>();
  FixedSteps(2);
  EXPECT_TRUE(Take().empty());
  // Two solids with a body: contacts, not triggers.
  auto solid = Box({10, 0, 0}, {1, 1, 1}, 8, "Solid");
  solid->gameObject()->AddComponent<TriggerRecorder>();
  auto body = Mover({10, 0, 0.5f}, 8);
  FixedSteps(1);
  EXPECT_TRUE(Take().empty());
  // A body on a layer the matrix keeps apart from the trigger's.
  Physics::IgnoreLayerCollision(8, 11);
  body->transform()->set_position({0, 0, 0.5f});
  FixedSteps(2);
  EXPECT_TRUE(Take().empty());
  Physics::IgnoreLayerCollision(8, 11, false);
  FixedSteps(1);
  EXPECT_EQ(Take(), (Events{"Zone:Enter:Mover", "Mover:Enter:Zone", "Zone:Stay:Mover", "Mover:Stay:Zone"}));
}

TEST_F(TriggerTest, ATriggerOnABodysChildReportsToItsObjectAndTheBodysAndCollidersOnTheBodyToTheBody) {
  // The character: body on the root, a solid capsule on a child, a magnet trigger on another.
  auto root = NewObject("Player");
  root->AddComponent<Rigidbody>()->set_isKinematic(true);
  root->AddComponent<TriggerRecorder>();
  auto capsule = NewObject("Capsule");
  capsule->transform()->SetParent(root->transform(), false);
  capsule->AddComponent<CapsuleCollider>();
  capsule->AddComponent<TriggerRecorder>();
  auto magnet = NewObject("Magnet");
  magnet->transform()->SetParent(root->transform(), false);
  auto field = magnet->AddComponent<SphereCollider>();
  field->set_isTrigger(true);
  field->set_radius(3);
  magnet->AddComponent<TriggerRecorder>();
  auto coin = Sphere({2.5f, 0, 0}, 0.3f, 0, "Coin");
  coin->gameObject()->AddComponent<TriggerRecorder>();
  FixedSteps(1);
  // Magnet (trigger) and its body's object hear the coin; the coin hears the magnet. The
  // capsule and the magnet on the same body make no pair.
  EXPECT_EQ(Take(), (Events{"Magnet:Enter:Coin", "Player:Enter:Coin", "Coin:Enter:Magnet", "Magnet:Stay:Coin",
                            "Player:Stay:Coin", "Coin:Stay:Magnet"}));
  // A trigger zone touched by the capsule reports to the zone and to the capsule's body.
  Zone({0, 0, -1.5f});
  FixedSteps(1);
  Events got = Take();
  EXPECT_NE(std::find(got.begin(), got.end(), "Zone:Enter:Capsule"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "Player:Enter:Zone"), got.end());
  EXPECT_EQ(std::find(got.begin(), got.end(), "Capsule:Enter:Zone"), got.end());
}

TEST_F(TriggerTest, AColliderSwitchedOffInAHandlerLeavesThePairAtOnceWithoutAnExit) {
  class Picker : public MonoBehaviour {
   public:
    void OnTriggerStay(Collider& other) override {
      ++stays;
      other.set_enabled(false);
    }
    int stays = 0;
  };
  auto zone = Zone({0, 0, 0});
  auto picker = zone->gameObject()->AddComponent<Picker>();
  Mover({0, 0, 0.5f});
  FixedSteps(3);
  EXPECT_EQ(picker->stays, 1);
  // The zone's recorder saw enter and stay; the mover's stay came after it left: none.
  EXPECT_EQ(Take(), (Events{"Zone:Enter:Mover", "Mover:Enter:Zone", "Zone:Stay:Mover"}));
}

TEST_F(TriggerTest, AHandlerThatThrowsIsLoggedAndTheOthersStillHear) {
  auto zone = Zone({0, 0, 0});
  zone->gameObject()->GetComponent<TriggerRecorder>()->throwOnEnter = true;
  Mover({0, 0, 0.5f});
  FixedSteps(1);
  EXPECT_EQ(Take().size(), 4u);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "InvalidOperationException: boom");
}

TEST_F(TriggerTest, ABodyCarryingATriggerNeverSleeps) {
  Box({0, -0.5f, 0}, {20, 1, 20}, 0, "Floor");
  auto plain = BoxBody({-3, 0.5f, 0}, {1, 1, 1}, 0, "Plain");
  auto carrier = BoxBody({3, 0.5f, 0}, {1, 1, 1}, 0, "Carrier");
  auto magnet = NewObject("Magnet");
  magnet->transform()->SetParent(carrier->transform(), false);
  magnet->AddComponent<SphereCollider>()->set_isTrigger(true);
  FixedSteps(300);
  EXPECT_TRUE(plain->IsSleeping());
  EXPECT_FALSE(carrier->IsSleeping());
  // The carrier's trigger still meets a coin set beside it long after it came to rest.
  auto coin = Sphere({3, 0.5f, 0.8f}, 0.3f, 0, "Coin");
  coin->gameObject()->AddComponent<TriggerRecorder>();
  FixedSteps(1);
  Events got = Take();
  EXPECT_NE(std::find(got.begin(), got.end(), "Coin:Enter:Magnet"), got.end());
}

}  // namespace
