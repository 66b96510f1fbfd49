// Image scrollers: the UV rectangle moved on scaled or unscaled frame time.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/screen/Screen.h"
#include "engine/ui/RawImage.h"
#include "pimzu/UI/ImageScroller.h"
#include "pimzu/UI/ImageScrollerUnscaled.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class ImageScrollerTest : public testing_support::HeadlessWorld {
 protected:
  ~ImageScrollerTest() override { Screen::ResetToDefaults(); }
  // The scroller is set up on an inactive object, so its creation hook reads the settings.
  template <class S>
  Ref<S> Make(float speedX, bool stretch, Rect uv = {0, 0, 1, 1}) {
    auto go = NewObject("Scroller");
    go->SetActive(false);
    auto s = go->AddComponent<S>();
    s->speedX = speedX;
    s->speedY = -speedX;
    s->isStretchWidth = stretch;
    go->GetComponent<RawImage>()->set_uvRect(uv);
    go->SetActive(true);
    return s;
  }
  template <class S>
  Rect Uv(const Ref<S>& s) {
    return s->template GetComponent<RawImage>()->uvRect();
  }
};

TEST_F(ImageScrollerTest, StretchesByTheScreensAspectAgainstNineBySixteen) {
  const struct {
    int w, h;
    float factor;
  } cases[] = {{1080, 1920, 1.0f}, {1080, 2340, 0.8205128f}, {1536, 2048, 1.3333334f}};
  for (const auto& c : cases) {
    Screen::set_size(c.w, c.h);
    auto s = Make<ImageScroller>(0, true, {0, 0, 2, 1});
    auto u = Make<ImageScrollerUnscaled>(0, true, {0, 0, 2, 1});
    Step(0.25);
    EXPECT_NEAR(Uv(s).width, 2 * c.factor, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(Uv(u).width, 2 * c.factor, 1e-5f);
    EXPECT_EQ(Uv(s).height, 1);
  }
  auto plain = Make<ImageScroller>(0, false, {0, 0, 2, 1});
  Step(0.25);
  EXPECT_EQ(Uv(plain).width, 2);
}

TEST_F(ImageScrollerTest, ScaledStopsAtTimeScaleZeroUnscaledGoesOnAndOtherWritesAreOverwritten) {
  auto s = Make<ImageScroller>(0.1f, false);
  auto u = Make<ImageScrollerUnscaled>(0.1f, false);
  Steps(4, 0.25);
  EXPECT_NEAR(Uv(s).x, 0.1f, 1e-6f);
  EXPECT_NEAR(Uv(s).y, -0.1f, 1e-6f);
  EXPECT_NEAR(Uv(u).x, 0.1f, 1e-6f);
  Time::set_timeScale(0);
  Steps(4, 0.25);
  EXPECT_NEAR(Uv(s).x, 0.1f, 1e-6f);
  EXPECT_NEAR(Uv(u).x, 0.2f, 1e-6f);
  Time::set_timeScale(1);
  s->GetComponent<RawImage>()->set_uvRect({5, 5, 1, 1});
  Step(0.25);
  EXPECT_NEAR(Uv(s).x, 0.125f, 1e-6f);  // its own rectangle, not the one written from elsewhere
  // Offsets are not wrapped: many seconds later they have simply grown.
  Steps(400, 0.25);
  EXPECT_NEAR(Uv(u).x, 10.225f, 1e-4f);
}

}  // namespace
