// One headless frame of the library's UI widgets with layout: a paging scroll view of 100
// pages (each with an icon) under a drag that moves every frame, and 50 buttons whose
// labels and icons follow their disabled and pressed tints (one button changes its
// interactable flag every frame, so fades are always running). Reports the median frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/screen/Screen.h"
#include "engine/ui/Button.h"
#include "pimzu/UI/PageScrollRect.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

// Writes the scene as JSON text, with the page and button lists pasted into two grids; the
// benchmark builds a world from it and drives that with injected pointer moves. A page takes a
// 1000 cell plus 80 spacing, hence pages * 1080 for the content width: 100 pages give 108000 and
// stay in one row. Buttons fit ten to a row, since 10 * 100 + 9 * 8 = 1072 of 1080.
std::string Scene(int pages, int buttons) {
  std::string pageJson;
  for (int i = 0; i < pages; ++i) {
    // JSON allows no trailing comma, so one goes before every entry but the first.
    if (i) pageJson += ",";
    pageJson += R"({"name": "Page", "components": [{"type": "Image"}],
                    "children": [{"name": "Icon", "components": [{"type": "Image", "raycastTarget": false}]}]})";
  }
  std::string buttonJson;
  for (int i = 0; i < buttons; ++i) {
    if (i) buttonJson += ",";
    buttonJson += R"({"name": "Button", "components": [{"type": "Image"}, {"type": "Button"},
                      {"type": "SyncButtonColor"}, {"type": "SyncButtonPressedColor"}],
                     "children": [{"name": "Label", "components": [{"type": "Image", "raycastTarget": false}],
                                   "children": [{"name": "Icon", "components": [
                                     {"type": "Image", "raycastTarget": false}]}]}]})";
  }
  return R"({"objects": [
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920]},
                                      {"type": "GraphicRaycaster"}], "children": [
      {"name": "View", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "sizeDelta": [1080, 1400], "anchoredPosition": [0, 520]},
        {"type": "Image"},
        {"type": "PageScrollRect", "content": "Canvas/View/Content", "vertical": false}],
       "children": [{"name": "Content", "components": [
         {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
          "sizeDelta": [)" + std::to_string(pages * 1080) + R"(, 1400]},
         {"type": "GridLayoutGroup", "cellSize": [1000, 1400], "spacing": [80, 0]}],
         "children": [)" + pageJson + R"(]}]},
      {"name": "Buttons", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "sizeDelta": [1080, 500]},
        {"type": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [8, 8]}],
       "children": [)" + buttonJson + R"(]}]}]})";
}

constexpr double kFrame = 1.0 / 60.0;

void BM_WidgetsFrame(benchmark::State& state) {
  // Equal to the scaler's reference resolution, so pointer pixels and canvas units agree.
  Screen::set_size(1080, 1920);
  auto world = std::make_unique<World>(std::make_shared<ManualClock>());
  World& w = *world;
  w.MakeCurrent();
  ContentLoader::Build(w, Json::parse(Scene(100, 50)), "Widgets.json", Residence::Scene);
  std::vector<Ref<Button>> buttons;
  // The buttons share one name, so they are collected from their parent's children and not by
  // path.
  for (const Transform* t : GameObject::Find("Canvas/Buttons")->transform()->children())
    buttons.push_back(t->owner()->GetComponent<Button>());
  w.Step(kFrame);

  // Held on the view and dragged back and forth over the pages.
  Vector2 pointer{900, 1200};
  float step = -12;
  Input::InjectPointer(PointerAction::Down, pointer);
  long long frame = 0;
  auto advance = [&] {
    pointer.x += step;
    // Turns round just after leaving the range, and the next move is back inside, so it cannot
    // flip twice in a row. From 900, the 67th move reaches 96 and reverses; 76 moves later x is
    // 1008 and it reverses again.
    if (pointer.x < 100 || pointer.x > 1000) step = -step;
    Input::InjectPointer(PointerAction::Move, pointer);
    // Goes round the buttons in turn, so with 50 of them each one flips every 50 frames, and the
    // 300 warm-up frames are six full rounds. The list must not be empty, as its size is the
    // divisor.
    Ref<Button>& b = buttons[static_cast<std::size_t>(frame++ % static_cast<long long>(buttons.size()))];
    b->set_interactable(!b->interactable());
    w.Step(kFrame);
  };
  for (int i = 0; i < 300; ++i) advance();  // warm

  std::vector<double> times;
  times.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    advance();
    const auto t1 = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    // Stops at the reserved capacity, so the vector never reallocates during the run.
    if (times.size() < times.capacity()) times.push_back(s);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times.empty() ? 0 : times[times.size() / 2] * 1e6;
  auto pager = GameObject::Find("Canvas/View")->GetComponent<PageScrollRect>();
  // Read before the release below: 1 confirms that the drag was still held when the measured
  // frames ended.
  state.counters["dragging"] = pager->isDragging() ? 1 : 0;
  // Input is reached through static calls and outlives this world, so the pointer is let go, with
  // one more frame to handle it, before another run presses again.
  Input::InjectPointer(PointerAction::Up, pointer);
  w.Step(kFrame);
}

}  // namespace

BENCHMARK(BM_WidgetsFrame)->Name("WidgetsFrame")->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
