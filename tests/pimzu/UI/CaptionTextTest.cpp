// Caption texts revealed on real time, stepped with an exact clock (binary fractions of a
// second, so the unit counts fall exactly where the cases say).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Utf16.h"
#include "pimzu/UI/RichTextWithCaptionSpeed.h"
#include "pimzu/UI/TextWithCaptionSpeed.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

constexpr double kDt = 0.125;
constexpr float kUnit = 0.125f;  // seconds per unit

class CaptionTest : public testing_support::HeadlessWorld {
 protected:
  template <class T = TextWithCaptionSpeed>
  Ref<T> Make() {
    auto t = NewComponent<T>("Caption");
    t->onEndChangingCaption.AddListener([this, t] { ends.push_back(t->text()); });
    Step(kDt);
    return t;
  }
  std::vector<std::string> ends;  // the text shown when each end event came
};

TEST_F(CaptionTest, RevealsOnRealTimeAlsoAtTimeScaleZero) {
  for (float scale : {1.0f, 0.0f}) {
    auto t = Make();
    ends.clear();
    Time::set_timeScale(scale);
    t->BeginChangingCaption("ABCDEFGHIJKLMNOP", 0.0625f);  // 16 units: 1 s
    EXPECT_EQ(t->text(), "");                              // the start writes nothing
    EXPECT_FLOAT_EQ(t->TimeUnitlDisplay(), 1.0f);
    Steps(4, kDt);
    EXPECT_EQ(t->text(), "ABCDEFGH") << scale;
    Steps(3, kDt);
    Step(0.0625);
    EXPECT_EQ(t->text(), "ABCDEFGHIJKLMNO");  // the last unit waits for the whole time
    EXPECT_TRUE(ends.empty());
    Step(0.0625);
    EXPECT_EQ(t->text(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(ends, (std::vector<std::string>{"ABCDEFGHIJKLMNOP"}));  // in the same frame
    EXPECT_FALSE(t->IsChangingCaption());
    Time::set_timeScale(1);
  }
}

TEST_F(CaptionTest, EmptyCaptionsAndEarlyEnds) {
  auto t = Make();
  t->ImmidiateEnd();  // idle before any caption: the event and an empty text
  EXPECT_EQ(ends, (std::vector<std::string>{""}));
  t->BeginChangingCaption("");
  Step(kDt);
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_EQ(t->text(), "");
  t->BeginChangingCaption("Hello there", kUnit);
  Steps(2, kDt);
  t->ImmidiateEnd();
  EXPECT_EQ(ends.back(), "He");  // the event sees the last step's text
  EXPECT_EQ(t->text(), "Hello there");
  Steps(20, kDt);
  EXPECT_EQ(ends.size(), 3u);  // the step does nothing more
  t->ImmidiateEnd();           // idle again: the last caption whole once more
  EXPECT_EQ(ends.size(), 4u);
  EXPECT_EQ(t->text(), "Hello there");
}

TEST_F(CaptionTest, EachCallbackRunsOnceAtTheEndOfItsOwnCaption) {
  auto t = Make();
  std::vector<std::string> calls;
  t->intervalForCharacterDisplay = kUnit;
  t->BeginChangingCaption("one", [&] { calls.push_back("one"); });
  Step(kDt);
  t->BeginChangingCaption("two", [&] { calls.push_back("two"); });  // "one" never ends
  Steps(3, kDt);
  t->BeginChangingCaption("three", [&] {
    calls.push_back("three");
    t->BeginChangingCaption("four");  // chained from the callback
  });
  Steps(5, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"two", "three"}));
  EXPECT_EQ(t->text(), "three");  // the ended caption whole; the next one goes on next frame
  EXPECT_TRUE(t->IsChangingCaption());
  Steps(4, kDt);
  t->ImmidiateEnd();
  EXPECT_EQ(calls.size(), 2u);  // no listener piles up
  EXPECT_EQ(t->text(), "four");
}

TEST_F(CaptionTest, IntervalsAndDisplayTimes) {
  auto t = Make();
  t->BeginChangingCaption("ABCDEFGH", kUnit);  // 1 s
  t->intervalForCharacterDisplay = 10;         // does not change this reveal
  Steps(4, kDt);
  EXPECT_EQ(t->text(), "ABCD");
  t->ImmidiateEnd();
  t->BeginChangingCaption("XY");
  EXPECT_FLOAT_EQ(t->TimeUnitlDisplay(), 20);  // an interval stays for later starts
  t->ImmidiateEnd();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float interval : {0.0f, -1.0f, nan}) {
    ends.clear();
    t->BeginChangingCaption("whole at once", interval);
    Step(kDt);
    EXPECT_EQ(t->text(), "whole at once") << interval;
    EXPECT_EQ(ends.size(), 1u);
  }
  t->BeginChangingCaption("never", std::numeric_limits<float>::infinity());
  Steps(10, kDt);
  EXPECT_EQ(t->text(), "");
  EXPECT_TRUE(t->IsChangingCaption());
}

TEST_F(CaptionTest, TheCurrentTextAsTheCaption) {
  auto t = Make();
  t->set_text("ABCD");
  int done = 0;
  t->BeginChangingCaption(kUnit, [&] { ++done; });
  Steps(2, kDt);
  EXPECT_EQ(t->text(), "AB");
  Steps(2, kDt);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(t->text(), "ABCD");
}

TEST_F(CaptionTest, RichRevealKeepsTheLayoutInATransparentTag) {
  auto t = Make<RichTextWithCaptionSpeed>();
  t->BeginChangingCaption("ABCDEFGH", kUnit);
  Step(0.001);
  EXPECT_EQ(t->text(), "<color=#ffffff00>ABCDEFGH</color>");
  Steps(3, kDt);
  EXPECT_EQ(t->text(), "ABC<color=#ffffff00>DEFGH</color>");
}

TEST_F(CaptionTest, RichCaptionsRevealTheirOwnTagsWhole) {
  auto t = Make<RichTextWithCaptionSpeed>();
  // 8 visible units; the tags take no time.
  t->BeginChangingCaption("A<b>BC</b><color=#ff0000>DE</color>FGH", kUnit);
  EXPECT_FLOAT_EQ(t->TimeUnitlDisplay(), 1.0f);
  Steps(2, kDt);
  EXPECT_EQ(t->text(), "A<b>B<color=#ffffff00>C</b>DEFGH</color>");
  Steps(2, kDt);
  // The hidden rest drops the caption's colour tags, which would show it.
  EXPECT_EQ(t->text(), "A<b>BC</b><color=#ff0000>D<color=#ffffff00>EFGH</color>");
  Steps(4, kDt);
  EXPECT_EQ(t->text(), "A<b>BC</b><color=#ff0000>DE</color>FGH");
  // "a<b" is no tag: its units count.
  t->BeginChangingCaption("a<b", kUnit);
  EXPECT_FLOAT_EQ(t->TimeUnitlDisplay(), 0.375f);
}

TEST_F(CaptionTest, SurrogatePairsAreNeverSplit) {
  const std::string grin = "\xF0\x9F\x98\x80";
  auto plain = Make();
  auto rich = Make<RichTextWithCaptionSpeed>();
  plain->BeginChangingCaption("a" + grin + "b", kUnit);  // 4 units
  rich->BeginChangingCaption("a" + grin + "b", kUnit);
  Steps(2, kDt);  // two units: the pair's first half only
  EXPECT_EQ(plain->text(), "a");
  EXPECT_EQ(rich->text(), "a<color=#ffffff00>" + grin + "b</color>");
  Step(kDt);
  EXPECT_EQ(plain->text(), "a" + grin);
  EXPECT_TRUE(Utf16::IsValidUtf8(plain->text()));
}

TEST_F(CaptionTest, InvalidUtf8AndVeryLongCaptionsEnd) {
  auto t = Make();
  const std::string bad =
      "a\xE3\x81"
      "b\xFF";  // a, U+FFFD, b, U+FFFD: 4 units
  t->BeginChangingCaption(bad, kUnit);
  Steps(3, kDt);
  EXPECT_EQ(t->text(),
            "a\xE3\x81"
            "b");
  Step(kDt);
  EXPECT_EQ(t->text(), bad);
  EXPECT_EQ(ends.size(), 1u);

  const std::string longCaption(100000, 'x');
  auto rich = Make<RichTextWithCaptionSpeed>();
  for (Ref<TextWithCaptionSpeedParent> text :
       {Ref<TextWithCaptionSpeedParent>(t), Ref<TextWithCaptionSpeedParent>(rich)}) {
    ends.clear();
    text->BeginChangingCaption(longCaption, 0.0001f);  // 10 s
    Steps(6, 0.25);
    const int shown = Utf16::Length(text->text());
    if (text == t) {
      EXPECT_NEAR(shown, 15000, 10);
    } else {
      EXPECT_EQ(shown, 100000 + 25);  // everything, the rest in the transparent tag
    }
    Steps(40, 0.25);
    EXPECT_EQ(text->text(), longCaption);
    EXPECT_EQ(ends.size(), 1u);
  }
}

}  // namespace
