/*
 * Exercises the path from injected pointer input through raycasting to the handlers on UI objects.
 * Button listeners and Recorder components append to one shared log, so the tests can compare the
 * exact order of events across objects; hit order is checked separately by raycasting without any
 * input. Input is queued first and handled when a frame steps, which lets a test put several
 * events into the same frame. The expected lists fix the rules for blocking, clicking, dragging,
 * bubbling, hovering and scrolling.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

// Outlives the single test, so the fixture clears it before building the scene; otherwise entries
// of an earlier test would break the exact comparisons.
std::vector<std::string> events;

// Logs every pointer event it handles as "<object>.<event>".
class Recorder : public MonoBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Log("Down"); }
  void OnPointerUp(PointerEventData&) override { Log("Up"); }
  void OnPointerClick(PointerEventData&) override { Log("Click"); }
  void OnPointerEnter(PointerEventData&) override { Log("Enter"); }
  void OnPointerExit(PointerEventData&) override { Log("Exit"); }
  // Runs after the press and before any drag, which is the moment to waive the threshold for this
  // press. It is not logged, so the expected lists leave it out.
  void OnInitializePotentialDrag(PointerEventData& e) override {
    if (noThreshold) e.useDragThreshold = false;
  }
  void OnBeginDrag(PointerEventData&) override { Log("BeginDrag"); }
  void OnDrag(PointerEventData& e) override {
    Log("Drag");
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData& e) override {
    Log("EndDrag");
    // Overwrites the delta seen by the last drag, so after a release the field holds what the end
    // event carried.
    lastDelta = e.delta;
  }
  void OnScroll(PointerEventData& e) override {
    Log("Scroll");
    lastScroll = e.scrollDelta;
  }
  void Log(const char* what) { events.push_back(name() + "." + what); }
  bool noThreshold = false;
  Vector2 lastDelta, lastScroll;
};

// Rejects every point (a hit-test mask that is transparent everywhere).
class RejectAll : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2, const Ref<Camera>&) const override { return false; }
};

class EventSystemTest : public UIFixture {
 protected:
  EventSystemTest() {
    events.clear();
    es = MakeEventSystem();
    canvas = MakeCanvas();
  }
  // Raycasts directly with its own event data, so nothing is dispatched or logged. The names keep
  // the order of the results, topmost first.
  std::vector<std::string> HitsAt(Vector2 p) {
    PointerEventData data(es);
    data.position = p;
    std::vector<RaycastResult> results;
    es->RaycastAll(data, results);
    std::vector<std::string> names;
    for (auto& r : results) names.push_back(r.gameObject->name());
    return names;
  }
  Ref<Button> MakeButton(const std::string& name, Ref<Transform> parent, float x, float y, float w, float h) {
    auto img = MakeRect(name, parent, x, y, w, h);
    auto b = img->gameObject()->AddComponent<Button>();
    // The name is captured by value because the listener outlives this call.
    b->onClick.AddListener([name] { events.push_back(name + ".onClick"); });
    return b;
  }
  Ref<EventSystem> es;
  Ref<Canvas> canvas;
};

using Names = std::vector<std::string>;

TEST_F(EventSystemTest, RaycastsListTopmostFirst) {
  auto root = canvas->transform();
  MakeRect("Back", root, 0, 0, 1080, 1920);
  auto front = MakeRect("Front", root, 100, 100, 200, 200);
  MakeRect("Hidden", root, 0, 0, 1080, 1920)->gameObject()->SetActive(false);
  MakeRect("NoTarget", root, 0, 0, 1080, 1920)->set_raycastTarget(false);
  MakeRect("Off", root, 0, 0, 1080, 1920)->set_enabled(false);
  // The last three rects are later siblings covering the whole area, so they would head the list
  // if being inactive, not a raycast target or disabled did not exclude them.
  EXPECT_EQ(HitsAt({150, 150}), (Names{"Front", "Back"}));
  EXPECT_EQ(HitsAt({350, 150}), (Names{"Back"}));
  // Front spans 100 to 300 on both axes, with the near edge inside and the far edge outside.
  EXPECT_EQ(HitsAt({300, 300}), (Names{"Back"})) << "the far edges are outside";

  // Sibling order is the stacking order, so the first sibling drops beneath Back.
  front->transform()->SetAsFirstSibling();
  EXPECT_EQ(HitsAt({150, 150}), (Names{"Back", "Front"}));

  // A later canvas is on top, a higher sorting order more so.
  auto second = MakeCanvas("Second");
  MakeRect("Over", second->transform(), 0, 0, 1080, 1920);
  EXPECT_EQ(HitsAt({150, 150}), (Names{"Over", "Back", "Front"}));
  // The sorting order outranks creation order, which had put the second canvas on top.
  canvas->set_sortingOrder(1);
  EXPECT_EQ(HitsAt({150, 150}), (Names{"Back", "Front", "Over"}));
}

TEST_F(EventSystemTest, CanvasGroupsAndFiltersDecideWhatBlocks) {
  auto root = canvas->transform();
  MakeRect("Below", root, 0, 0, 1080, 1920);
  auto panel = MakeRect("Panel", root, 0, 0, 1080, 1920);
  auto group = panel->gameObject()->AddComponent<CanvasGroup>();
  auto button = MakeButton("Button", panel->transform(), 100, 100, 200, 100);

  EXPECT_EQ(HitsAt({150, 150}), (Names{"Button", "Panel", "Below"}));
  group->set_blocksRaycasts(false);
  // The group covers the graphic on its own object as well as its descendants, so both drop out
  // and the rect beneath is reached.
  EXPECT_EQ(HitsAt({150, 150}), (Names{"Below"}));
  group->set_blocksRaycasts(true);

  // Not interactable: still hit (so it blocks what lies under it), but the button ignores
  // the tap and shows disabled.
  group->set_interactable(false);
  EXPECT_EQ(HitsAt({150, 150}), (Names{"Button", "Panel", "Below"}));
  // The button's own flag stays set; only IsInteractable takes the group above into account.
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(button->IsInteractable());
  Tap({150, 150});
  EXPECT_TRUE(events.empty());
  Steps(6);  // the tint fades over 0.1 s
  EXPECT_FLOAT_EQ(button->targetGraphic()->tintColor().a, 0.5f) << "disabled tint";
  group->set_interactable(true);
  Tap({150, 150});
  EXPECT_EQ(events, (Names{"Button.onClick"}));

  // The filter sits on the panel, yet the button goes too, because filters on ancestors are also
  // asked. Below is a sibling of the panel and so stays.
  panel->gameObject()->AddComponent<RejectAll>();
  EXPECT_EQ(HitsAt({150, 150}), (Names{"Below"})) << "a filter above a graphic rejects it too";
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedObject) {
  auto root = canvas->transform();
  MakeButton("A", root, 0, 0, 100, 100);
  auto b = MakeButton("B", root, 200, 0, 100, 100);
  Tap({50, 50});
  EXPECT_EQ(events, (Names{"A.onClick"}));
  events.clear();

  // Three gestures that must not click: pressed on A and released over B, the reverse, and pressed
  // on empty space and released over A.
  Press({50, 50});
  MoveTo({250, 50});
  Release({250, 50});
  Press({250, 50});
  Release({50, 50});
  Press({500, 500});
  Release({50, 50});
  EXPECT_TRUE(events.empty());

  // What counts is the object under the pointer at the release, not where the pointer went in
  // between.
  Press({50, 50});
  MoveTo({250, 50});
  MoveTo({60, 60});
  Release({60, 60});
  EXPECT_EQ(events, (Names{"A.onClick"})) << "leaving and coming back still clicks";
  events.clear();

  b->set_interactable(false);
  Tap({250, 50});
  EXPECT_TRUE(events.empty());
}

TEST_F(EventSystemTest, AThrowingClickListenerIsLoggedAndInputGoesOn) {
  auto a = MakeButton("A", canvas->transform(), 0, 0, 100, 100);
  // Runs after the logging listener that MakeButton added, so the name is logged before the
  // exception. The second tap shows that the first failure did not leave the pointer stuck.
  a->onClick.AddListener([] { throw ArgumentException("boom"); });
  Tap({50, 50});
  Tap({50, 50});
  EXPECT_EQ(events, (Names{"A.onClick", "A.onClick"}));
  EXPECT_EQ(Errors(), (Names{"ArgumentException: boom", "ArgumentException: boom"}));
}

TEST_F(EventSystemTest, DragsStartPastTheThresholdAndEndWithTheReleaseFramesMovement) {
  auto target = MakeRect("Target", canvas->transform(), 0, 0, 1080, 1920);
  auto rec = target->gameObject()->AddComponent<Recorder>();
  es->set_pixelDragThreshold(10);
  Press({100, 100});
  // Nine pixels are below the threshold of 10. The next move makes it exactly 10, which is enough,
  // and brings BeginDrag and the first Drag together.
  MoveTo({109, 100});
  EXPECT_EQ(events, (Names{"Target.Enter", "Target.Down"}));
  MoveTo({110, 100});
  EXPECT_EQ(events, (Names{"Target.Enter", "Target.Down", "Target.BeginDrag", "Target.Drag"}));
  events.clear();
  // Both events are queued before one step. The pointer goes from 110 through 102 to 100, so the
  // frame carries a single Drag with a delta of -8 - 2 = -10, sent before the release.
  Input::InjectPointer(PointerAction::Move, {102, 100});
  Input::InjectPointer(PointerAction::Up, {100, 100});
  Step();
  EXPECT_EQ(events, (Names{"Target.Drag", "Target.Up", "Target.Click", "Target.EndDrag", "Target.Exit"}))
      << "the dragged object is the pressed one, so the release over it still clicks";
  EXPECT_EQ(rec->lastDelta.x, -10) << "both moves of the release frame";

  events.clear();
  // The recorder now clears the threshold flag on the press, so a single pixel starts the drag.
  rec->noThreshold = true;
  Press({100, 100});
  MoveTo({101, 100});
  EXPECT_EQ(events, (Names{"Target.Enter", "Target.Down", "Target.BeginDrag", "Target.Drag"}));
}

TEST_F(EventSystemTest, DraggingAParentLetsGoOfThePressedButtonWithoutAClick) {
  auto view = MakeRect("View", canvas->transform(), 0, 0, 1080, 1920);
  view->gameObject()->AddComponent<Recorder>();
  MakeButton("Item", view->transform(), 0, 0, 500, 500);
  // The press goes to the button, but the drag goes to the view, the nearest object that handles
  // drags. As the two differ, starting the drag gives up the press, and the release gives no click
  // although it is still over the button.
  Press({100, 100});
  MoveTo({100, 140});
  Release({100, 140});
  EXPECT_EQ(std::count(events.begin(), events.end(), "Item.onClick"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "View.EndDrag"), 1);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestEnabledHandler) {
  auto parent = MakeRect("Parent", canvas->transform(), 0, 0, 500, 500);
  parent->gameObject()->AddComponent<Recorder>();
  auto child = MakeRect("Child", parent->transform(), 0, 0, 100, 100);
  auto off = child->gameObject()->AddComponent<Recorder>();
  off->set_enabled(false);
  // The child is the object hit, but its recorder is disabled, so the search for a handler moves
  // on to the parent.
  Tap({50, 50});
  EXPECT_EQ(events, (Names{"Parent.Enter", "Parent.Down", "Parent.Up", "Parent.Click", "Parent.Exit"}));
}

TEST_F(EventSystemTest, EnterAndExitStopAtTheCommonParent) {
  auto parent = MakeRect("Parent", canvas->transform(), 0, 0, 500, 500);
  parent->gameObject()->AddComponent<Recorder>();
  MakeRect("A", parent->transform(), 0, 0, 100, 100)->gameObject()->AddComponent<Recorder>();
  MakeRect("B", parent->transform(), 200, 0, 100, 100)->gameObject()->AddComponent<Recorder>();
  // Queues a mouse move with no button held; nothing is sent until the next step.
  auto hover = [](Vector2 p) {
    InputEvent e;
    e.type = InputEventType::PointerMove;
    e.source = PointerSource::Mouse;
    e.position = p;
    Input::Enqueue(e);
  };
  hover({50, 50});
  Step();
  // Enter runs from the hit object outwards to its parents.
  EXPECT_EQ(events, (Names{"A.Enter", "Parent.Enter"}));
  events.clear();
  hover({250, 50});
  Step();
  // Parent lies above both children and stays hovered, so it gets neither an Exit nor a second
  // Enter.
  EXPECT_EQ(events, (Names{"A.Exit", "B.Enter"}));
  events.clear();
  hover({400, 400});
  Step();
  // The point (400, 400) is outside both children but still within the 500 wide parent, so the
  // parent gets no Exit.
  EXPECT_EQ(events, (Names{"B.Exit"}));
  events.clear();
  // A finger leaves everything when it lifts.
  Tap({50, 50}, 3);
  // The mouse still rests over Parent, yet the finger enters it anew: hover is tracked separately
  // per pointer.
  EXPECT_EQ(events, (Names{"A.Enter", "Parent.Enter", "A.Down", "A.Up", "A.Click", "A.Exit", "Parent.Exit"}));
}

TEST_F(EventSystemTest, ScrollGoesToTheHandlerUnderTheMouse) {
  auto target = MakeRect("Target", canvas->transform(), 0, 0, 500, 500);
  auto rec = target->gameObject()->AddComponent<Recorder>();
  InputEvent move;
  move.type = InputEventType::PointerMove;
  move.source = PointerSource::Mouse;
  move.position = {100, 100};
  // The move must be queued ahead of the scroll, which is injected with only a delta; it goes to
  // whatever the mouse is over by then.
  Input::Enqueue(move);
  Input::InjectScroll({0, 3});
  Step();
  EXPECT_EQ(events, (Names{"Target.Enter", "Target.Scroll"}));
  EXPECT_EQ(rec->lastScroll.y, 3);
  EXPECT_TRUE(es->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ACameraCanvasTakesInputThroughItsCamera) {
  // Turns off the fixture's overlay canvas so that the camera canvas alone can take the taps.
  canvas->set_enabled(false);
  auto camGo = NewObject("Camera");
  camGo->transform()->set_position({5, 2, -3});
  auto cam = camGo->AddComponent<Camera>();
  auto world = MakeCanvas("CameraCanvas");
  world->set_renderMode(RenderMode::ScreenSpaceCamera);
  world->set_worldCamera(cam);
  world->set_planeDistance(50);
  // Places the canvas at once instead of waiting for a frame: 50 in front of a camera at z -3 is z
  // 47.
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(world->transform()->position().z, 47, 1e-4);
  MakeButton("TopLeft", world->transform(), 0, 960, 540, 960);
  // The button spans x 0 to 540 and y 960 to 1920. The first tap is at its centre, the second in
  // the opposite quarter, where it must miss.
  Tap({270, 1440});
  Tap({810, 480});
  EXPECT_EQ(events, (Names{"TopLeft.onClick"}));
}

TEST_F(EventSystemTest, WithoutAnEnabledEventSystemTheUITakesNoInput) {
  MakeButton("A", canvas->transform(), 0, 0, 100, 100);
  es->set_enabled(false);
  Tap({50, 50});
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(EventSystem::current());
  // Enabling makes the system current again. The single click below also shows that the tap made
  // while it was off is not delivered late.
  es->set_enabled(true);
  EXPECT_EQ(EventSystem::current(), es);
  Tap({50, 50});
  EXPECT_EQ(events, (Names{"A.onClick"}));
}

}  // namespace
