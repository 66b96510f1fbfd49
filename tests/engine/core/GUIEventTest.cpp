// The immediate-mode GUI's events in one frame, and a scene load asked for from OnGUI.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GUIEvent.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

std::vector<std::string> seen;

const char* Name(GUIEventType t) {
  switch (t) {
    case GUIEventType::Layout: return "Layout";
    case GUIEventType::Repaint: return "Repaint";
    case GUIEventType::MouseDown: return "MouseDown";
    case GUIEventType::MouseUp: return "MouseUp";
    case GUIEventType::KeyDown: return "KeyDown";
    default: return "Other";
  }
}

class GuiRecorder : public MonoBehaviour {
 public:
  void OnGUI() override {
    seen.push_back(Name(GUIEvent::current().type));
    if (onGui) onGui();
  }
  std::function<void()> onGui;
};

class GuiEvents : public testing_support::HeadlessWorld {
 protected:
  GuiEvents() { seen.clear(); }
};

TEST_F(GuiEvents, LayoutThenOnePerInputEventInOrderThenRepaint) {
  NewComponent<GuiRecorder>();
  Step();  // starts it
  seen.clear();
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"Layout", "Repaint"}));
  seen.clear();
  Input::InjectPointer(PointerAction::Down, {10, 10});
  Input::InjectKey(KeyCode::Space, true);
  Input::InjectPointer(PointerAction::Up, {10, 10});
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"Layout", "MouseDown", "KeyDown", "MouseUp", "Repaint"}));
  seen.clear();
  Step();  // the input events went with their frame
  EXPECT_EQ(seen, (std::vector<std::string>{"Layout", "Repaint"}));
}

TEST_F(GuiEvents, ASceneLoadAskedForInOnGUIWaitsForTheEndOfTheFrame) {
  std::vector<std::string> loads;
  world().SetSceneBuilder([&](World&, const std::string& name) {
    loads.push_back(name + " after " + std::to_string(seen.size()) + " events");
  });
  auto gui = NewComponent<GuiRecorder>();
  gui->onGui = [&] {
    if (GUIEvent::current().type == GUIEventType::Layout) SceneManager::LoadScene("First");
    if (GUIEvent::current().type == GUIEventType::Repaint) SceneManager::LoadScene("Main");
  };
  Step();
  // Both requests of the frame collapse to the last; the frame's events all ran first.
  EXPECT_EQ(loads, (std::vector<std::string>{"Main after 2 events"}));
  EXPECT_FALSE(gui);  // the load replaced the scene
}

}  // namespace
