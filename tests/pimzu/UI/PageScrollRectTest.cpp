#include "pimzu/UI/PageScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UIFixture.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

// Wired to the page event in content.
class PageRecorder : public MonoBehaviour {
 public:
  std::vector<int> pages;
  void Page(int page) { pages.push_back(page); }
};

}  // namespace

ENGINE_TYPE(PageRecorder) { t.Base<MonoBehaviour>().Method("Page", &PageRecorder::Page); }

namespace {

// A 100 x 100 view at (500, 500) over five pages of 90 + 10 spacing, with the previous
// button at (100, 100) and the next button at (300, 100), both active in the file.
std::string Scene(int pages, bool grid = true) {
  std::string children;
  for (int i = 0; i < pages; ++i)
    children += std::string(i ? "," : "") + R"({"name": "Page)" + std::to_string(i) +
                R"(", "components": [{"type": "Image"}]})";
  std::string gridJson = grid ? R"(, {"type": "GridLayoutGroup", "cellSize": [90, 100], "spacing": [10, 0]})" : "";
  return R"({"objects": [
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Recorder", "components": [{"type": "PageRecorder"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [
      {"name": "Prev", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100],
         "anchoredPosition": [100, 100]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Next", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100],
         "anchoredPosition": [300, 100]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "View", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100],
         "anchoredPosition": [500, 500]},
        {"type": "Image"},
        {"type": "PageScrollRect", "content": "Canvas/View/Content", "vertical": false, "duration": 0.2,
         "prevButton": "Canvas/Prev", "nextButton": "Canvas/Next",
         "onPageChanged": {"listeners": [{"target": "Recorder", "method": "PageRecorder.Page"}]}}],
       "children": [
        {"name": "Content", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
           "sizeDelta": [)" + std::to_string(std::max(pages, 1) * 100) + R"(, 100], "anchoredPosition": [0, 0]})" +
         gridJson + R"(], "children": [)" + children + R"(]}]}]}]})";
}

class PageScrollRectTest : public UIFixture {
 protected:
  void Load(int pageCount = 5, bool grid = true) {
    ContentLoader::Build(world(), Json::parse(Scene(pageCount, grid)), "Pages.json", Residence::Scene);
    auto view = GameObject::Find("Canvas/View");
    pager = view->GetComponent<PageScrollRect>();
    content = view->transform()->Find("Content").As<RectTransform>();
    // Find skips inactive objects; the previous button starts hidden.
    prev = GameObject::Find("Canvas")->transform()->Find("Prev")->gameObject();
    next = GameObject::Find("Canvas")->transform()->Find("Next")->gameObject();
    pager->OnPageChanged().AddListener([this](int page) { pages.push_back(page); });
    Step();
  }
  float X() const { return content->anchoredPosition().x; }

  // Drags the content from where it is to x (the pointer passes the drag threshold first,
  // then moves in steps of at most 30 pixels) and releases lastDelta pixels further on.
  void DragTo(float x, float lastDelta = 0) {
    const float y = 550;
    float px = 550;
    Press({px, y});
    px -= 20;
    MoveTo({px, y});  // the drag starts here, the content has not moved yet
    const float target = px + (x - X());
    while (std::fabs(target - px) > 0.001f) {
      px += std::clamp(target - px, -30.0f, 30.0f);
      MoveTo({px, y});
    }
    ASSERT_FLOAT_EQ(X(), x);
    Release({px + lastDelta, y});
  }
  void Click(const Ref<GameObject>& button) { Tap(Vector2{150, 150} + Vector2{button == next ? 200.0f : 0.0f, 0}); }

  Ref<PageScrollRect> pager;
  Ref<RectTransform> content;
  Ref<GameObject> prev, next;
  std::vector<int> pages;
};

TEST_F(PageScrollRectTest, AReleaseSnapsToTheNearestPageHalvesToTheEvenOneInDurationPerPageWidth) {
  Load();
  // At time scale 0 too: the snap runs on real time.
  world().time().timeScale = 0;
  struct Case {
    float releaseX;
    int page;
    int framesOnTheWay, framesToArrive;  // at 60 frames a second
  } cases[] = {{-240, 2, 4, 5}, {-160, 2, 4, 5}, {-250, 2, 5, 7}, {-350, 4, 5, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.releaseX);
    pager->ImmediateChangePage(0);
    pages.clear();
    DragTo(c.releaseX);
    Steps(c.framesOnTheWay);
    EXPECT_NE(X(), -100.0f * c.page) << "still on the way";
    EXPECT_TRUE(pages.empty());
    Steps(c.framesToArrive - c.framesOnTheWay);
    EXPECT_FLOAT_EQ(X(), -100.0f * c.page);
    Steps(5);
    EXPECT_EQ(pages, std::vector<int>{c.page}) << "raised once, on arrival";
  }
  EXPECT_EQ(content->anchoredPosition().y, 0);
}

TEST_F(PageScrollRectTest, AFlickNearThePageAimedAtTurnsOnePageAndIsClampedAtTheEnds) {
  Load();
  pager->set_movementType(ScrollRect::MovementType::Unrestricted);
  struct Case {
    int from;
    float releaseX;
    float lastDelta;
    int page;
  } cases[] = {
      {2, -210, -8, 3},  // left: forward
      {2, -195, 8, 1},   // right: back
      {2, -210, 4, 2},   // too short to flick
      {2, -260, -8, 3},  // rounds to 3, not the page aimed at: no extra turn
      {4, -410, -8, 4},  // beyond the last page
      {0, 10, 8, 0},     // before the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.releaseX << " " << c.lastDelta);
    pager->ImmediateChangePage(c.from);
    pages.clear();
    DragTo(c.releaseX, c.lastDelta);
    Steps(30);
    EXPECT_FLOAT_EQ(X(), -100.0f * c.page);
    EXPECT_EQ(pages, std::vector<int>{c.page});
  }

  // Flicked past an end while already on that page: nothing moves and nothing is raised.
  pager->ImmediateChangePage(0);
  pages.clear();
  DragTo(0, 8);
  Steps(30);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_TRUE(pages.empty());
}

TEST_F(PageScrollRectTest, ButtonsTurnFromThePageLastArrivedAtAndHideAtTheEnds) {
  Load();
  EXPECT_FALSE(prev->activeSelf()) << "hidden after creation";
  EXPECT_TRUE(next->activeSelf()) << "keeps its visibility";

  // Two clicks during one snap both aim at the page after the one last arrived at.
  Click(next);
  Step();
  EXPECT_LT(X(), 0);
  Click(next);
  Steps(30);
  EXPECT_FLOAT_EQ(X(), -100);
  EXPECT_EQ(pages, std::vector<int>{1});
  EXPECT_TRUE(prev->activeSelf());

  for (int i = 0; i < 3; ++i) {
    Click(next);
    Steps(30);
  }
  EXPECT_FLOAT_EQ(X(), -400);
  EXPECT_FALSE(next->activeSelf()) << "hidden on the last page";
  Click(prev);
  Steps(30);
  EXPECT_FLOAT_EQ(X(), -300);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 3}));
  EXPECT_EQ(GameObject::Find("Recorder")->GetComponent<PageRecorder>()->pages, pages) << "the listener wired in content";

  // A jump raises nothing and sets both buttons, also when the content is already in place.
  next->SetActive(false);
  pager->ImmediateChangePage(3);
  EXPECT_TRUE(next->activeSelf());
  pager->ImmediateChangePage(-7);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FALSE(prev->activeSelf());
  EXPECT_EQ(pages.size(), 5u);
}

TEST_F(PageScrollRectTest, ASnapOverThreePagesTakesThreeTimesTheDurationAndAPressStopsIt) {
  Load();
  pager->set_movementType(ScrollRect::MovementType::Unrestricted);
  DragTo(-700);  // rounds to page 7, clamped to 4: 300 to travel in 0.6 s
  Steps(34);
  EXPECT_NE(X(), -400);
  Steps(3);
  EXPECT_FLOAT_EQ(X(), -400);
  EXPECT_EQ(pages, std::vector<int>{4});

  // A press stops the snap where it is; no arrival follows.
  pager->ImmediateChangePage(0);
  pages.clear();
  Click(next);
  Steps(3);
  Press({550, 550});
  const float stopped = X();
  Steps(30);
  EXPECT_EQ(X(), stopped);
  EXPECT_LT(stopped, 0);
  EXPECT_GT(stopped, -100);
  Release({550, 550});
  EXPECT_TRUE(pages.empty());

  // Deactivation ends a snap without the arrival.
  Click(next);
  Step();
  pager->gameObject()->SetActive(false);
  Steps(30);
  pager->gameObject()->SetActive(true);
  Steps(30);
  EXPECT_TRUE(pages.empty());
  EXPECT_FALSE(prev->activeSelf());
}

TEST_F(PageScrollRectTest, BadInputNeverWritesANaNAndEmptyContentReportsPageZeroOnce) {
  Load(0);
  pager->set_movementType(ScrollRect::MovementType::Unrestricted);
  DragTo(-30);
  Steps(30);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_EQ(pages, std::vector<int>{0});
  EXPECT_FALSE(prev->activeSelf());
  EXPECT_FALSE(next->activeSelf());
  DragTo(0);
  Steps(30);
  EXPECT_EQ(pages, std::vector<int>{0}) << "already in place";
}

TEST_F(PageScrollRectTest, NaNPointersAndVelocitiesAndAMissingGridLeaveFiniteTransforms) {
  Load(3, false);
  EXPECT_EQ(log().Texts(LogLevel::Warning).size(), 1u) << "no grid: one warning";
  DragTo(-130);
  Steps(30);
  EXPECT_EQ(X(), 0) << "every page sits at 0 without a grid";

  const float nan = std::nanf("");
  Press({550, 550});
  MoveTo({530, 550});
  MoveTo({nan, 550});
  MoveTo({500, nan});
  MoveTo({510, 550});
  Release({nan, nan});
  pager->set_velocity({nan, nan});
  Steps(30);
  for (float v : {content->anchoredPosition().x, content->anchoredPosition().y, content->localPosition().x})
    EXPECT_TRUE(std::isfinite(v));

  // A zero-size view over zero-size content, dragged with inertia and let go (the press
  // lands on the pages, 100 x 100 around the content's corner).
  pager->viewRect()->set_sizeDelta({0, 0});
  pager->viewRect()->set_anchoredPosition({520, 520});
  content->set_sizeDelta({0, 0});
  pager->set_horizontalNormalizedPosition(std::numeric_limits<float>::infinity());
  pager->set_movementType(ScrollRect::MovementType::Unrestricted);
  DragTo(-40);
  Steps(30);
  for (float v : {content->anchoredPosition().x, content->anchoredPosition().y, content->localPosition().x,
                  pager->velocity().x, pager->horizontalNormalizedPosition()})
    EXPECT_TRUE(std::isfinite(v));
  EXPECT_FALSE(pager->isDragging());
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
