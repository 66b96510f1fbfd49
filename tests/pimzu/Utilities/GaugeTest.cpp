// Gauges: fractions shown as a fill, a width or a height, and their animations.
#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "pimzu/Utilities/Gauge/GaugeImage.h"
#include "pimzu/Utilities/Gauge/GaugeX.h"
#include "pimzu/Utilities/Gauge/GaugeY.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Supplies a bar and a gauge that drives it. Each Make replaces rect, so the checks apply to the
// gauge made last.
class GaugeTest : public testing_support::HeadlessWorld {
 protected:
  template <class G>
  Ref<G> Make(Vector2 size = {300, 40}) {
    auto bar = NewObject("Bar")->AddComponent<Image>();
    rect = bar->rectTransform();
    rect->set_sizeDelta(size);
    rect->set_localPosition({5, 6, 0});
    auto g = NewObject("Gauge")->AddComponent<G>();
    // GaugeImage takes the image and the other gauges take its RectTransform. The choice has to be
    // made at compile time, since the branch for the wrong type would not compile.
    if constexpr (std::is_same_v<G, GaugeImage>)
      g->gauge = bar;
    else
      g->gauge = rect;
    Step(0.25);
    return g;
  }
  Ref<RectTransform> rect;
};

TEST_F(GaugeTest, WidthClampsHeightHasNoLowerBoundAndThePercentageIsKeptAsPassed) {
  auto x = Make<GaugeX>();
  x->Initialize();
  EXPECT_EQ(x->GaugeSize(), 300);
  const struct {
    float p, width;
  } widths[] = {{0.5f, 150},
                {1.5f, 300},
                {-0.5f, 0},
                {std::numeric_limits<float>::quiet_NaN(), 0},
                {std::numeric_limits<float>::infinity(), 300}};
  for (const auto& c : widths) {
    // Moves the bar away first, so the position check can pass only if UpdateGauge puts it back.
    rect->set_localPosition({50, 50, 0});
    x->UpdateGauge(c.p);
    EXPECT_EQ(rect->sizeDelta().x, c.width) << c.p;
    EXPECT_EQ(rect->sizeDelta().y, 40);
    EXPECT_EQ(rect->localPosition(), Vector3(5, 6, 0));  // back where it was recorded
  }
  // Only the drawn width is limited to 0 to 300; the stored percentage stays 1.5.
  x->UpdateGauge(1.5f);
  EXPECT_EQ(x->Percentage(), 1.5f);

  auto y = Make<GaugeY>({40, 200});
  y->Initialize(1);
  // Of 200, a fraction of 0.25 gives 50 and 2 is cut to 200, but -0.5 goes through as -100. NaN
  // and negative infinity both give 0.
  const struct {
    float p, height;
  } heights[] = {{0.25f, 50},
                 {2, 200},
                 {-0.5f, -100},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {-std::numeric_limits<float>::infinity(), 0}};
  for (const auto& c : heights) {
    y->UpdateGauge(c.p);
    EXPECT_EQ(rect->sizeDelta().y, c.height) << c.p;
    EXPECT_EQ(rect->sizeDelta().x, 40);
  }
}

TEST_F(GaugeTest, TheFirstInitializeRecordsTheSizeAndAnEarlyUpdateInitialisesFirst) {
  auto x = Make<GaugeX>();
  x->UpdateGauge(0.5f);  // before any Initialize
  EXPECT_EQ(x->GaugeSize(), 300);
  EXPECT_EQ(rect->sizeDelta().x, 150);
  EXPECT_EQ(rect->localPosition(), Vector3(5, 6, 0));
  // The changed width must not become the new full size: a fraction of 1 restores 300, not 999.
  rect->set_sizeDelta({999, 40});
  x->Initialize(1);  // keeps the first recorded size
  EXPECT_EQ(x->GaugeSize(), 300);
  EXPECT_EQ(rect->sizeDelta().x, 300);
}

TEST_F(GaugeTest, AnimationsRunFromTheShownFractionAndJumpWhenInactive) {
  auto g = Make<GaugeImage>();
  auto image = g->gauge;
  g->Initialize(0);
  g->GaugeAnimation(1, 1.0f);
  // Starting the animation does not move the fill; the following frames do, 0.25 for each step of
  // this 1 s run.
  EXPECT_EQ(image->fillAmount(), 0);
  Steps(2, 0.25);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  g->GaugeAnimation(0.0f, 1.0f);  // from the fraction shown, not from the earlier target
  // Half of the way from 0.5 down to 0 is 0.25. Starting from the earlier target of 1 would give
  // 0.5 instead.
  Steps(2, 0.25);
  EXPECT_FLOAT_EQ(g->Percentage(), 0.25f);
  Steps(3, 0.25);
  EXPECT_FLOAT_EQ(g->Percentage(), 0);
  g->GaugeAnimation(1, 1.0f);
  Step(0.25);
  g->gameObject()->SetActive(false);  // stops the animation where it is
  const float stopped = g->Percentage();
  // Reactivating does not resume the animation, so four more steps leave the fraction unchanged.
  g->gameObject()->SetActive(true);
  Steps(4, 0.25);
  EXPECT_EQ(g->Percentage(), stopped);
  g->gameObject()->SetActive(false);
  // An inactive gauge cannot animate over frames, so it takes the target value within the call.
  g->GaugeAnimation(0.7f, 1.0f);
  EXPECT_FLOAT_EQ(g->Percentage(), 0.7f);
  g->GaugeAnimation(std::numeric_limits<float>::quiet_NaN(), 1.0f);
  EXPECT_EQ(image->fillAmount(), 0);  // NaN fills nothing
}

}  // namespace
