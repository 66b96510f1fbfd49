// Count-up texts on the smoothed frame time, stepped with exact frames.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "pimzu/UI/TextMeshProUGUIWithCountUpInt.h"
#include "pimzu/UI/TextMeshProWithCountUpInt.h"
#include "pimzu/UI/TextWithCountUp.h"
#include "pimzu/UI/TextWithCountUpFloat.h"
#include "pimzu/UI/TextWithCountUpInfiniteFloat.h"
#include "pimzu/UI/TextWithCountUpInt.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Every text shown, frame by frame (repeats dropped).
template <class T>
std::vector<std::string> Shown(World& w, const Ref<T>& text, int frames, double dt) {
  // The list starts with the text before any frame, so back() is valid from the first comparison
  // and shown[0] is the starting text. Two changes give three entries.
  std::vector<std::string> shown{text->text()};
  for (int i = 0; i < frames; ++i) {
    w.Step(dt);
    if (text->text() != shown.back()) shown.push_back(text->text());
  }
  return shown;
}

// The three int forms with a stored value behave alike.
template <class T>
class CountUpInt : public testing_support::HeadlessWorld {
 protected:
  // The 0.1 s frame gives the smoothed frame time a first sample equal to the step most of these
  // tests use, so progress can be worked out by counting frames.
  Ref<T> Make() {
    auto t = NewComponent<T>("Count");
    Step(0.1);
    return t;
  }
};
using IntForms = ::testing::Types<TextWithCountUpInt, Pimzu::UI::TextMeshProUGUIWithCountUpInt,
                                  Pimzu::UI::TextMeshProWithCountUpInt>;
TYPED_TEST_SUITE(CountUpInt, IntForms);

TYPED_TEST(CountUpInt, CountsUpThenRunsTheCallbackOnce) {
  auto t = this->Make();
  int done = 0;
  std::string atCallback;
  // The lambda captures the test's locals by reference, so the count has to end before the test
  // returns. Copying the text inside the callback proves that the final number is written before
  // the callback runs, not after.
  t->CountUpAnimation("{0} coins", 100, 1.0f, [&] {
    ++done;
    atCallback = t->text();
  });
  EXPECT_EQ(t->text(), "0 coins");  // the first step runs inside the call
  // Twelve frames give 1.2 s for a count of 1 s; the spare frames absorb rounding in the summed
  // time and would expose a second callback.
  auto shown = Shown(this->world(), t, 12, 0.1);
  ASSERT_GE(shown.size(), 9u);
  EXPECT_EQ(shown.back(), "100 coins");
  // std::stoi stops at the space, so "40 coins" reads as 40. Neighbours cannot be equal because
  // repeats were dropped, so this fails only if the count runs backwards.
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LT(std::stoi(shown[i - 1]), std::stoi(shown[i]));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(atCallback, "100 coins");
}

TYPED_TEST(CountUpInt, TruncatesTowardZeroInSinglePrecisionAndKeepsWhatItShowed) {
  auto t = this->Make();
  this->Steps(30, 0.01);  // the smoothed frame time settles on 0.01
  // At 0.01 s a frame the value moves by 0.1, too little to jump over -1. Values such as -0.9
  // truncate to 0, which repeats the text already shown, so the next distinct text is "-1".
  t->CountUpAnimation("{0}", -10, 1.0f);
  auto shown = Shown(this->world(), t, 110, 0.01);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[1], "-1");
  t->ChangeValue("{0}", 0);
  // 16777217 is 2^24 + 1, which a float cannot hold; it rounds to 16777216. These forms store the
  // rounded number, so even the finished count shows it.
  t->CountUpAnimation("{0}", 16777217, 0.1f);
  Shown(this->world(), t, 3, 0.1);
  EXPECT_EQ(t->text(), "16777216");
  t->CountUpAnimation("{0}", 0, 1.0f);
  EXPECT_EQ(t->text(), "16777216");  // the next count starts from the stored value
}

TYPED_TEST(CountUpInt, InterruptionsAndConsecutiveCounts) {
  auto t = this->Make();
  int done = 0;
  t->CountUpAnimation("{0}", 100, 1.0f, [&] { ++done; });
  Shown(this->world(), t, 5, 0.1);
  // ChangeValue both sets the stored value and stops the running count. Half of the 1 s had
  // passed, so the ten frames that follow would have carried an unstopped count to 100 and raised
  // its callback.
  t->ChangeValue("{0}", 7);
  Shown(this->world(), t, 10, 0.1);
  EXPECT_EQ(t->text(), "7");
  EXPECT_EQ(done, 0);  // the stopped count never calls back
  t->CountUpAnimation("{0}", 107, 1.0f);
  Shown(this->world(), t, 5, 0.1);
  // Read from the text, not fixed in the test, because the number reached after five frames
  // depends on how the frame times add up.
  const int reached = std::stoi(t->text());
  t->CountUpAnimation("{0}", 0, 1.0f, [&] { ++done; });
  EXPECT_EQ(t->text(), std::to_string(reached));  // from where the first had got to
  // Nine frames make 0.9 s, just short of the end. Had the second count inherited the 0.5 s spent
  // by the first, it would already show 0 here.
  Shown(this->world(), t, 9, 0.1);
  EXPECT_NE(t->text(), "0");  // the second runs its full duration
  EXPECT_EQ(done, 0);
  Shown(this->world(), t, 2, 0.1);
  EXPECT_EQ(t->text(), "0");
  EXPECT_EQ(done, 1);
}

TYPED_TEST(CountUpInt, OnAnInactiveObjectTheTargetShowsAtOnce) {
  auto t = this->Make();
  t->gameObject()->SetActive(false);
  int done = 0;
  // No frame is stepped before the checks, so both the text and the callback must come from inside
  // the call.
  t->CountUpAnimation("{0}", 5, 1.0f, [&] { ++done; });
  EXPECT_EQ(t->text(), "5");
  EXPECT_EQ(done, 1);
  t->gameObject()->SetActive(true);
  t->CountUpAnimation("{0}", 10, 1.0f);
  EXPECT_EQ(t->text(), "5");
}

TYPED_TEST(CountUpInt, DurationsOfZeroNaNAndInfinity) {
  auto t = this->Make();
  // All three durations behave alike: the call itself still shows the old value, and the next
  // frame lands on the target. ChangeValue puts back the 1 on each pass, since the previous pass
  // left 9 stored.
  for (float d : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    int done = 0;
    t->ChangeValue("{0}", 1);
    t->CountUpAnimation("{0}", 9, d, [&] { ++done; });
    EXPECT_EQ(t->text(), "1");
    this->Step(0.1);
    EXPECT_EQ(t->text(), "9") << d;
    EXPECT_EQ(done, 1);
  }
  // Elapsed time divided by infinity is 0, so the progress stays at the start, the 9 left by the
  // loop.
  t->CountUpAnimation("{0}", 500, std::numeric_limits<float>::infinity());
  Shown(this->world(), t, 10, 0.1);
  EXPECT_EQ(t->text(), "9");  // never moves, never ends
}

TYPED_TEST(CountUpInt, ExtremeCountsSaturate) {
  auto t = this->Make();
  t->ChangeValue("{0}", INT_MIN);
  t->CountUpAnimation("{0}", INT_MAX, 1.0f);
  auto shown = Shown(this->world(), t, 12, 0.1);
  EXPECT_EQ(shown.front(), "-2147483648");
  EXPECT_EQ(shown.back(), "2147483647");  // 2^31 in single precision, saturated
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LT(std::stoll(shown[i - 1]), std::stoll(shown[i]));
}

TYPED_TEST(CountUpInt, ARejectedFormatLogsAndEndsTheCount) {
  auto t = this->Make();
  t->ChangeValue("{0}", 3);
  t->ChangeValue("{1}", 4);
  EXPECT_EQ(t->text(), "3");
  int done = 0;
  // The unclosed brace is rejected at the first step, which ends the count. If it went on, each of
  // the ten frames could log again; the total of two errors is one from ChangeValue and one from
  // here.
  t->CountUpAnimation("{0", 50, 0.5f, [&] { ++done; });
  Shown(this->world(), t, 10, 0.1);
  EXPECT_EQ(t->text(), "3");
  EXPECT_EQ(done, 0);
  const auto errors = this->Errors();
  ASSERT_EQ(errors.size(), 2u);
  for (const auto& e : errors) EXPECT_EQ(e.rfind("FormatException: ", 0), 0u) << e;
}

using CountUpTexts = testing_support::HeadlessWorld;

TEST_F(CountUpTexts, TheStatelessFormEndsOnTheExactCount) {
  auto t = NewComponent<TextWithCountUp>();
  Step(0.1);
  // This form takes both ends in the call and finishes on the integer it was given, so 2^24 + 1
  // survives where the storing forms show 16777216.
  t->CountUpAnimation("{0}", 0, 16777217, 0.2f);
  EXPECT_EQ(t->text(), "0");
  Shown(this->world(), t, 3, 0.1);
  EXPECT_EQ(t->text(), "16777217");
  t->CountUpAnimation("{0:F1}", 1.0f, 2.0f, 1.0f);
  EXPECT_EQ(t->text(), "1.0");
  Shown(this->world(), t, 5, 0.1);
  EXPECT_EQ(t->text(), "1.5");
  Shown(this->world(), t, 6, 0.1);
  EXPECT_EQ(t->text(), "2.0");
  t->gameObject()->SetActive(false);
  t->CountUpAnimation("{0}", 1, 4, 1.0f);
  EXPECT_EQ(t->text(), "4");
}

TEST_F(CountUpTexts, TheFloatFormCountsFromItsStoredValue) {
  // Quarter-second frames are exact in binary, so two of them make exactly half of 1 s and the
  // text is "1.5" with no rounding tail.
  auto t = NewComponent<TextWithCountUpFloat>();
  Step(0.25);
  t->ChangeValue("{0}", 1);
  t->CountUpAnimation("{0}", 2, 1.0f);
  Shown(this->world(), t, 2, 0.25);
  EXPECT_EQ(t->text(), "1.5");
  t->CountUpAnimation("{0}", 0, 0.5f);
  EXPECT_EQ(t->text(), "1.5");
  Shown(this->world(), t, 3, 0.25);
  EXPECT_EQ(t->text(), "0");
}

TEST_F(CountUpTexts, LargeNumbersInEveryDisplayMode) {
  const InfiniteFloat from(1234.5f), to(1.0f, 60);
  const struct {
    bool isFloat, isChinese;
    std::uint32_t decimals;
    const char* start;  // 1234.5 in this mode
  } modes[] = {
      {true, false, 1, "1.2K"}, {true, true, 1, "1234.5"}, {false, true, 1, "1235"}, {false, false, 2, "1.23K"}};
  for (const auto& m : modes) {
    auto t = NewComponent<TextWithCountUpInfiniteFloat>();
    t->isFloat = m.isFloat;
    t->isChineseNumerals = m.isChinese;
    t->decimalCount = m.decimals;
    Step(0.25);
    // Builds the expected text with the same choice of conversion the two flags select. The
    // decimals are passed in only one of the four modes. The starting texts are literals instead,
    // so at least one check per mode does not rest on these conversions.
    auto text = [&](const InfiniteFloat& v) {
      std::string out = "<";
      if (m.isFloat)
        out += m.isChinese ? v.ToChineseNumerals() : v.ToString();
      else
        out += m.isChinese ? v.ToChineseNumeralsInt() : v.ToStringInt(m.decimals, 3);
      return out + ">";
    };
    t->ChangeValue("<{0}>", from);
    EXPECT_EQ(t->text(), engine::Format("<{0}>", m.start));
    t->CountUpAnimation("<{0}>", to, 1.0f);
    Shown(this->world(), t, 2, 0.25);
    EXPECT_EQ(t->text(), text(InfiniteFloat::Lerp(from, to, 0.5f)));
    Shown(this->world(), t, 3, 0.25);
    EXPECT_EQ(t->text(), text(to));
  }
}

}  // namespace
