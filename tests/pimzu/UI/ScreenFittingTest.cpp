// Canvas fitting, safe-area fitting, bringing to front and the scroll view's opening item.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/ui/ScrollRect.h"
#include "pimzu/UI/CanvasFitter.h"
#include "pimzu/UI/SafeArea.h"
#include "pimzu/UI/SiblingIndexLastSetter.h"
#include "tests/engine/ui/UIFixture.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

using ScreenFittingTest = UIFixture;

// No frame is stepped before the check, so the fitter has to act while it is being added. In the
// first two cases the long side is about 2.17 times the short one, in either orientation, and the
// match becomes 0; at 1.78 and 1.33 it is left as it was.
TEST_F(ScreenFittingTest, CanvasFitterMatchesTheWidthOnNarrowScreensOnly) {
  struct Case {
    int w, h;
    float match;
  } cases[] = {{1080, 2340, 0}, {2340, 1080, 0}, {1080, 1920, 0.7f}, {1536, 2048, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    Screen::set_size(c.w, c.h);
    auto go = NewObject("Canvas");
    go->AddComponent<Canvas>();
    auto scaler = go->AddComponent<CanvasScaler>();
    // A value other than 0, set before the fitter exists, tells a scaler that was left alone (0.7)
    // from one that was written (0).
    scaler->set_matchWidthOrHeight(0.7f);
    go->AddComponent<CanvasFitter>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
  }
}

TEST_F(ScreenFittingTest, SafeAreaAnchorsTheElementToTheSafeAreaBeforeTheFirstFrame) {
  struct Case {
    int w, h;
    Rect safe;
  } cases[] = {{1080, 2340, Rect(0, 80, 1080, 2180)}, {2436, 1125, Rect(132, 63, 2172, 1062)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    Screen::set_size(c.w, c.h);
    Screen::set_safeArea(c.safe);
    auto canvas = MakeCanvas();
    auto panel = MakeRect("Panel", canvas->transform(), 0, 0, 0, 0)->rectTransform();
    // These anchors are well away from the expected ones, so the panel cannot pass by keeping its
    // start values.
    panel->set_anchorMin({0.2f, 0.2f});
    panel->set_anchorMax({0.4f, 0.4f});
    panel->set_pivot({0.5f, 0.5f});
    panel->gameObject()->AddComponent<SafeArea>();
    Step();
    const auto corners = panel->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.safe.x, 0.01f);
    EXPECT_NEAR(corners[0].y, c.safe.y, 0.01f);
    EXPECT_NEAR(corners[2].x, c.safe.xMax(), 0.01f);
    EXPECT_NEAR(corners[2].y, c.safe.yMax(), 0.01f);
    // On the tall screen the anchors come to 80 / 2340 = 0.0342 and (80 + 2180) / 2340 = 0.9658.
    // The safe area spans the full width, so x runs exactly from 0 to 1.
    if (c.h == 2340) {
      EXPECT_NEAR(panel->anchorMin().y, 0.0342f, 5e-5f);
      EXPECT_NEAR(panel->anchorMax().y, 0.9658f, 5e-5f);
      EXPECT_EQ(panel->anchorMin().x, 0);
      EXPECT_EQ(panel->anchorMax().x, 1);
    }
    // The canvas goes before the next case changes the screen, so that the following Step deals
    // with just the new one.
    Object::DestroyImmediate(canvas->gameObject());
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ScreenFittingTest, SiblingIndexLastSetterBringsItsElementToTheFront) {
  auto parent = NewObject("Parent");
  auto front = NewObject("Front");
  front->transform()->SetParent(parent->transform(), false);
  for (const char* n : {"A", "B"}) NewObject(n)->transform()->SetParent(parent->transform(), false);
  // Front is child 0, with A and B after it at 1 and 2, so being last means index 2.
  front->AddComponent<SiblingIndexLastSetter>();
  EXPECT_EQ(front->transform()->GetSiblingIndex(), 0) << "not before the first frame";
  Step();
  EXPECT_EQ(front->transform()->GetSiblingIndex(), 2);
  NewComponent<SiblingIndexLastSetter>("Root");  // no parent: nothing to do
  Step();
  EXPECT_TRUE(Errors().empty());
}

// A 100 x 100 view over content of 500 x 500 (both axes hidden by 400), children as given:
// '1' active, '0' inactive.
std::string ScrollScene(const std::string& name, const std::string& items, int firstIndex) {
  std::string children;
  for (char c : items) {
    if (!children.empty()) children += ",";
    children += R"({"name": "Item", "active": )";
    children += c == '1' ? "true}" : "false}";
  }
  // A raw literal ends at its closing parenthesis and quote, so the name is spliced in between
  // JSON quotes, giving for example "Scroll0/Content" as the content path. That path starts with
  // the root's name, so scrolls built into one world need different names.
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
      {"type": "ScrollRect", "content": ")" + name + R"(/Content"},
      {"type": "ScrollNormalizedPositionInitializer", "initializeHorizontal": true, "initializeVertical": true,
       "firstIndex": )" + std::to_string(firstIndex) + R"(}],
     "children": [{"name": "Content", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [500, 500]}],
      "children": [)" + children + "]}]}";
}

// The expected values follow (firstIndex + 1) / (active - 1) horizontally and 1 minus that
// vertically, where 1 is the top. Five active items with firstIndex 1 give 2 / 4 = 0.5, three give
// 2 / 2 = 1 and so 0 vertically. In "1101011", counting all seven items would give 2 / 6 instead
// of 0.5.
TEST_F(ScreenFittingTest, ScrollOpensAtTheItemAfterFirstIndexAmongTheActiveItems) {
  struct Case {
    const char* items;
    int firstIndex;
    float horizontal, vertical;
  } cases[] = {
      {"11111", 1, 0.5f, 0.5f},
      {"111", 1, 1, 0},
      {"1101011", 1, 0.5f, 0.5f},  // five active: the inactive items do not count
      {"111", 0, 0.5f, 0.5f},
  };
  std::string objects;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (i) objects += ",";
    objects += ScrollScene("Scroll" + std::to_string(i), cases[i].items, cases[i].firstIndex);
  }
  ContentLoader::Build(world(), Json::parse(R"({"objects": [)" + objects + "]}"), "Scrolls.json", Residence::Scene);
  Step();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].items);
    auto scroll = GameObject::Find("Scroll" + std::to_string(i))->GetComponent<ScrollRect>();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), cases[i].horizontal, 1e-5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), cases[i].vertical, 1e-5f);
  }
}

// With one active item the divisor active - 1 would be 0, and with none it would be -1, so neither
// scene has a position to compute. "10" has two children but one active, which shows that the
// limit too is on active items.
TEST_F(ScreenFittingTest, ScrollWithFewerThanTwoActiveItemsIsLeftWhereItIs) {
  std::string objects = ScrollScene("One", "10", 1) + "," + ScrollScene("None", "", 1);
  ContentLoader::Build(world(), Json::parse(R"({"objects": [)" + objects + "]}"), "Scrolls.json", Residence::Scene);
  Step();
  for (const char* name : {"One", "None"}) {
    auto content = GameObject::Find(name)->transform()->Find("Content").As<RectTransform>();
    EXPECT_EQ(content->anchoredPosition().x, 0) << name;
    EXPECT_EQ(content->anchoredPosition().y, 0) << name;
  }
}

}  // namespace
