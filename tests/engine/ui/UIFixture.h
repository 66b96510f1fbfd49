/*
 * Gives UI tests a known screen, short builders for canvases and rectangles, and pointer helpers
 * that inject input and then step the world. Screen settings are global, so they are reset both
 * before and after each test.
 */
#pragma once
// A headless world with a 1080 x 1920 screen and helpers to build canvases, event systems
// and rectangles in canvas pixels.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/screen/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"

namespace ui_testing {

class UIFixture : public testing_support::HeadlessWorld {
 protected:
  // Runs before the constructors of derived fixtures, so those can already build their canvases at
  // this screen size.
  UIFixture() {
    engine::Screen::ResetToDefaults();
    engine::Screen::set_size(1080, 1920);
    engine::Input::set_multiTouchEnabled(true);
  }
  ~UIFixture() override { engine::Screen::ResetToDefaults(); }

  // No scaler is added, so one canvas unit is one screen pixel. The raycaster is what lets
  // pointers hit the canvas.
  engine::Ref<engine::Canvas> MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto go = NewObject(name);
    auto canvas = go->AddComponent<engine::Canvas>();
    canvas->set_sortingOrder(sortingOrder);
    go->AddComponent<engine::GraphicRaycaster>();
    return canvas;
  }

  engine::Ref<engine::EventSystem> MakeEventSystem() { return NewComponent<engine::EventSystem>("EventSystem"); }

  // A child rectangle placed by its lower-left corner in the parent's lower-left space.
  template <class T = engine::Image>
  engine::Ref<T> MakeRect(const std::string& name, const engine::Ref<engine::Transform>& parent, float x, float y,
                          float w, float h) {
    auto go = NewObject(name);
    go->transform()->SetParent(parent, false);
    // Must come before the cast below: adding a UI component replaces the plain transform with a
    // rectangle. With equal anchors, sizeDelta is the size itself.
    auto c = go->template AddComponent<T>();
    auto rt = go->transform().template As<engine::RectTransform>();
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_sizeDelta({w, h});
    rt->set_anchoredPosition({x, y});
    return c;
  }

  // Down and up arrive in the same frame, unlike Press followed by Release, which takes two. The
  // id tells pointers apart when several are down.
  void Tap(engine::Vector2 p, int id = 0) {
    engine::Input::InjectPointer(engine::PointerAction::Down, p, id);
    engine::Input::InjectPointer(engine::PointerAction::Up, p, id);
    Step();
  }
  void Press(engine::Vector2 p, int id = 0) {
    engine::Input::InjectPointer(engine::PointerAction::Down, p, id);
    Step();
  }
  void MoveTo(engine::Vector2 p, int id = 0) {
    engine::Input::InjectPointer(engine::PointerAction::Move, p, id);
    Step();
  }
  void Release(engine::Vector2 p, int id = 0) {
    engine::Input::InjectPointer(engine::PointerAction::Up, p, id);
    Step();
  }
};

}  // namespace ui_testing
