// ListExtensions, ArrayExtensions, DictionaryExtensions and QueueExtensions.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Exception.h"
#include "engine/math/Random.h"
#include "pimzu/Extensions/ArrayExtensions.h"
#include "pimzu/Extensions/DictionaryExtensions.h"
#include "pimzu/Extensions/ListExtensions.h"
#include "pimzu/Extensions/QueueExtensions.h"

namespace {

using engine::ArgumentOutOfRangeException;
using Strings = std::vector<std::string>;

// Hands out scripted draws and records the bound of every integer draw.
struct ScriptedRandom {
  // Either script may be left out: {{1, 0}} scripts only integers, and {{}, {0.5}} scripts only
  // one fraction.
  explicit ScriptedRandom(std::vector<int> i = {}, std::vector<double> f = {})
      : ints(std::move(i)), fractions(std::move(f)) {}
  std::vector<int> ints;
  std::vector<double> fractions;
  std::vector<int> bounds;
  std::size_t nextInt = 0;
  std::size_t nextFraction = 0;
  int Next(int n) {
    // The bound is stored before the value is read. The reads use at(), so one draw more than the
    // script holds throws instead of reading past the end, and the test fails.
    bounds.push_back(n);
    const int v = ints.at(nextInt++);
    // Holds the script to what a real generator could return: 0 <= v < n, or exactly 0 when n is
    // 0. A negative bound fails for every v.
    EXPECT_TRUE(n == 0 ? v == 0 : (v >= 0 && v < n)) << v << " drawn below " << n;
    return v;
  }
  double NextDouble() { return fractions.at(nextFraction++); }
  // Counts both kinds of draw together, so 0 means that the generator was not touched at all.
  int Draws() const { return static_cast<int>(nextInt + nextFraction); }
};

// A weighted item for the pointer overloads. ratio is a member of the base, so it is assigned in
// the body; a constructor's initializer list can name only its own class's members and bases.
struct Prize : ChooseData {
  explicit Prize(std::string n, float r) : name(std::move(n)) { ratio = r; }
  std::string name;
};
using PrizePtr = std::shared_ptr<Prize>;

std::string Name(std::size_t i) {
  std::string name = "p";
  name += std::to_string(i);
  return name;
}

// Name(list.size()) is evaluated before push_back grows the list, so each name carries the item's
// own index: {1, 0, 2} gives p0, p1, p2.
std::vector<PrizePtr> Prizes(std::initializer_list<float> ratios) {
  std::vector<PrizePtr> list;
  for (const float r : ratios) list.push_back(std::make_shared<Prize>(Name(list.size()), r));
  return list;
}

TEST(ListExtensions, EndsAndPops) {
  Strings list = {"b"};
  // The nested call shows that AddHead hands back the list itself: AddLast works on that result,
  // and list still ends up with all three items.
  ListExtensions::AddLast(ListExtensions::AddHead(list, "a"), "c");
  EXPECT_EQ(list, (Strings{"a", "b", "c"}));
  EXPECT_EQ(ListExtensions::Head(list), "a");
  EXPECT_EQ(ListExtensions::Front(list), "a");
  // Back is marked deprecated, so the warning is switched off around the one call below and
  // restored right after it.
  EXPECT_EQ(ListExtensions::Last(list), "c");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  EXPECT_EQ(ListExtensions::Back(list), "c");
#pragma GCC diagnostic pop
  // Tail must not change list, because the pops below still expect "a" at the head.
  EXPECT_EQ(ListExtensions::Tail(list), (Strings{"b", "c"}));
  // The pops depend on their order: taking index 1 leaves a, c, then the head leaves c, then the
  // last leaves nothing.
  EXPECT_EQ(ListExtensions::PopAt(list, 1), "b");
  EXPECT_EQ(ListExtensions::PopHead(list), "a");
  EXPECT_EQ(ListExtensions::PopLast(list), "c");
  EXPECT_TRUE(ListExtensions::Empty(list));
  Strings one = {"x"};
  EXPECT_TRUE(ListExtensions::Tail(one).empty());
  EXPECT_EQ(one, Strings{"x"});
  // one goes from x to w, x and then, with the last item removed, to w alone. The RemoveHead check
  // below relies on that single item being left.
  EXPECT_TRUE(ListExtensions::Empty(ListExtensions::RemoveLast(ListExtensions::AddHead(one, "w"))) == false);
  EXPECT_EQ(ListExtensions::RemoveHead(one), Strings{});
}

TEST(ListExtensions, EmptyListsAndBadIndexesThrowAndRemoveNothing) {
  Strings empty;
  Strings two = {"a", "b"};
  EXPECT_THROW(ListExtensions::Head(empty), ArgumentOutOfRangeException);
  EXPECT_THROW(ListExtensions::Front(empty), ArgumentOutOfRangeException);
  EXPECT_THROW(ListExtensions::Last(empty), ArgumentOutOfRangeException);
  EXPECT_THROW(ListExtensions::PopHead(empty), ArgumentOutOfRangeException);
  EXPECT_THROW(ListExtensions::PopLast(empty), ArgumentOutOfRangeException);
  EXPECT_THROW(ListExtensions::RemoveHead(empty), ArgumentOutOfRangeException);
  EXPECT_THROW(ListExtensions::RemoveLast(empty), ArgumentOutOfRangeException);
  EXPECT_THROW(ListExtensions::RandomChoose(empty), ArgumentOutOfRangeException);
  // Two items make 0 and 1 the valid indexes, so -1 and 2 are the nearest ones outside on each
  // side.
  for (const int bad : {-1, 2}) EXPECT_THROW(ListExtensions::PopAt(two, bad), ArgumentOutOfRangeException) << bad;
  // A pop that threw must have left the list as it was.
  EXPECT_EQ(two, (Strings{"a", "b"}));
}

TEST(ListExtensions, ShuffleSwapsFromTheEnd) {
  // With fewer than two items there is nothing to swap. The script is empty, so any draw would
  // throw.
  for (Strings list : {Strings{}, Strings{"only"}}) {
    ScriptedRandom rand;
    const Strings before = list;
    // Comparing addresses shows that the shuffle works in place and returns the same list, not a
    // copy.
    EXPECT_EQ(&ListExtensions::Shuffle(list, rand), &list);
    EXPECT_EQ(list, before);
    EXPECT_EQ(rand.Draws(), 0);
  }
  Strings list = {"a", "b", "c", "d"};
  // Each draw picks a partner for position i among 0 to i. From a b c d, the first swap gives d b
  // c a, the second changes nothing, and the third gives b d c a.
  ScriptedRandom rand{{0, 2, 0}};
  ListExtensions::Shuffle(list, rand);
  EXPECT_EQ(rand.bounds, (std::vector<int>{4, 3, 2}));  // n - 1 draws
  // i = 3 swaps with 0, i = 2 stays, i = 1 swaps with 0.
  EXPECT_EQ(list, (Strings{"b", "d", "c", "a"}));
}

// Three distinct items have 3! = 6 orders, so 6000 shuffles should give each about 1000. The
// standard deviation is near 29, which makes 150 about five of them, and the fixed seed repeats
// the same run.
TEST(ListExtensions, ShuffleReachesEveryOrderEvenly) {
  engine::SysRandom rand(12345);
  std::map<Strings, int> seen;
  for (int k = 0; k < 6000; ++k) {
    Strings list = {"a", "b", "c"};
    ++seen[ListExtensions::Shuffle(list, rand)];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, n] : seen) EXPECT_NEAR(n, 1000, 150);
}

TEST(ListExtensions, RandomChooseOfSeveral) {
  const Strings ab = {"a", "b"};
  // One generator with nothing to draw serves the three calls below; Draws() then covers them
  // together.
  ScriptedRandom none{};
  EXPECT_TRUE(ListExtensions::RandomChoose(ab, 0, none).empty());
  EXPECT_TRUE(ListExtensions::RandomChoose(ab, -3, none).empty());
  EXPECT_EQ(ListExtensions::RandomChoose(ab, 3, none), ab);  // too many: all, in order, unshuffled
  EXPECT_EQ(none.Draws(), 0);
  // Index 1 of a, b picks b. One item is left, so the second draw is below 1 and can only be 0,
  // which picks a.
  ScriptedRandom rand{{1, 0}};
  EXPECT_EQ(ListExtensions::RandomChoose(ab, 2, rand), (Strings{"b", "a"}));
  EXPECT_EQ(rand.bounds, (std::vector<int>{2, 1}));
  // Each draw removes the first item equal to the one drawn.
  ScriptedRandom dup{{2, 0, 0}};
  // Index 2 picks the second x, but the first x is the one removed, leaving y, x. The two draws of
  // 0 then give y and x. Removing by index would have left x, y and given x, x, y.
  EXPECT_EQ(ListExtensions::RandomChoose(Strings{"x", "y", "x"}, 3, dup), (Strings{"x", "y", "x"}));
  EXPECT_EQ(dup.bounds, (std::vector<int>{3, 2, 1}));
  ScriptedRandom single{{1}};
  EXPECT_EQ(ListExtensions::RandomChoose(ab, single), "b");
}

// The weights 1, 0, 2 give running sums 1, 1, 3. Fraction 0.33 makes a threshold of 0.99, which
// the first sum exceeds; 0.3334 makes 1.0002, which only the third does. The zero weight adds
// nothing to the sum, so it cannot be the first to pass a threshold.
TEST(ListExtensions, WeightedChoiceFollowsTheRunningSum) {
  const auto prizes = Prizes({1, 0, 2});
  // threshold = 3 x fraction; the first running sum above it wins.
  const std::vector<std::pair<double, int>> cases = {
      {0.0, 0}, {0.33, 0}, {0.3334, 2}, {0.9, 2}, {0.99999999, 2} /* rounds to 1.0f: threshold = total */};
  for (const auto& [fraction, expected] : cases) {
    // A single fraction is scripted, so a second draw for one choice would throw.
    ScriptedRandom rand{{}, {fraction}};
    EXPECT_EQ(ListExtensions::RandomChooseRatio(prizes, rand), prizes[static_cast<std::size_t>(expected)])
        << fraction;
  }
  // Weights that sum to zero and an empty list both have no winner, and the result is a null
  // pointer.
  for (const auto& zeros : {Prizes({0, 0}), Prizes({})}) {
    ScriptedRandom rand{{}, {0.5}};
    EXPECT_EQ(ListExtensions::RandomChooseRatio(zeros, rand), nullptr);
  }
  // Shares of 1/3 and 2/3 of 30000 choices give 10000 and 20000. The standard deviation is about
  // 82, so 400 is nearly five of them.
  engine::SysRandom rand(99);
  std::map<PrizePtr, int> counts;
  for (int k = 0; k < 30000; ++k) ++counts[ListExtensions::RandomChooseRatio(prizes, rand)];
  EXPECT_NEAR(counts[prizes[0]], 10000, 400);
  EXPECT_NEAR(counts[prizes[2]], 20000, 400);
  // count() looks the key up without inserting it, so 0 means the item with weight zero did not
  // come up once.
  EXPECT_EQ(counts.count(prizes[1]), 0u);
}

// In {1, 2} the threshold is 3 and the last running sum is also 3, so no sum is above it and index
// 1 takes the draw. Items at the end without a positive weight are passed over: {1, 0} and {3, -1}
// both give index 0.
TEST(ListExtensions, WeightedChoiceNeverGivesNothingWhileAWeightIsPositive) {
  // Fractions that round to 1.0f put the threshold at the total, which a float running sum
  // does not exceed; the last positive weight takes the draw.
  const std::vector<std::pair<std::vector<float>, int>> cases = {
      {{1, 2}, 1}, {{1, 0}, 0}, {{0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 6}, {{3, -1}, 0}};
  for (const auto& [weights, expected] : cases) {
    std::vector<PrizePtr> list;
    std::vector<std::pair<float, std::string>> pairs;
    for (const float w : weights) {
      // All these prizes share a name because they are compared by pointer. The pairs are compared
      // by value, so theirs need distinct names, or equal weights could hide a wrong index.
      list.push_back(std::make_shared<Prize>("p", w));
      pairs.emplace_back(w, Name(pairs.size()));
    }
    // One fraction for each of the two calls below; both overloads must agree on the index.
    ScriptedRandom rand{{}, {0.99999999, 0.99999999}};
    EXPECT_EQ(ListExtensions::RandomChooseRatio(list, rand), list[static_cast<std::size_t>(expected)]);
    EXPECT_EQ(ListExtensions::RandomChooseRatio(pairs, rand), pairs[static_cast<std::size_t>(expected)]);
  }
}

TEST(ListExtensions, WeightedChoiceOfSeveral) {
  const auto prizes = Prizes({1, 0, 2});
  ScriptedRandom none{};
  // Asking for more than there is returns the list in its own order, zero weights included, and
  // draws nothing.
  EXPECT_EQ(ListExtensions::RandomChooseRatio(prizes, 5, none), prizes);  // too many: the whole list
  EXPECT_TRUE(ListExtensions::RandomChooseRatio(prizes, 0, none).empty());
  EXPECT_TRUE(ListExtensions::RandomChooseRatio(prizes, -1, none).empty());
  EXPECT_EQ(none.Draws(), 0);
  // Without repetition: after both weighted items, only the zero weight is left, which draws none.
  ScriptedRandom rand{{}, {0.9, 0.0, 0.5}};
  // 0.9 x 3 = 2.7 is first exceeded at p2. With p2 gone the total is 1 and the threshold 0, so p0
  // wins. The third place is still filled, with a null, so the result has the requested length.
  EXPECT_EQ(ListExtensions::RandomChooseRatio(prizes, 3, rand), (std::vector<PrizePtr>{prizes[2], prizes[0], nullptr}));

  const std::vector<std::pair<float, std::string>> pairs = {{1, "a"}, {0, "b"}, {2, "c"}};
  // The pair overload for several items returns the values without their weights.
  EXPECT_EQ(ListExtensions::RandomChooseRatio(pairs, 5, none), (Strings{"a", "b", "c"}));
  // Both thresholds are 0. The first sum, 1, exceeds it and gives a; then b's sum of 0 does not,
  // as the comparison is strict, and c is chosen.
  ScriptedRandom pairRand{{}, {0.0, 0.0}};
  EXPECT_EQ(ListExtensions::RandomChooseRatio(pairs, 2, pairRand), (Strings{"a", "c"}));
  ScriptedRandom zero{{}, {0.5}};
  // With no winner the result is a zeroed pair, which equals neither item, as their values are 4
  // and 5.
  EXPECT_EQ(ListExtensions::RandomChooseRatio(std::vector<std::pair<float, int>>{{0, 4}, {0, 5}}, zero),
            (std::pair<float, int>{0, 0}));
  std::vector<PrizePtr> holed = {prizes[0], nullptr};
  // A null entry is reported by an exception and not skipped as if its weight were zero.
  EXPECT_THROW(ListExtensions::RandomChooseRatio(holed, zero), engine::NullReferenceException);
}

TEST(ArrayExtensions, RandomChooseDrawsFromTheSharedGenerator) {
  const std::array<int, 3> array = {10, 20, 30};
  // The overload without a generator draws from engine::Random. Setting the same state twice must
  // therefore replay the same 20 choices.
  engine::Random::InitState(5);
  std::vector<int> first;
  for (int k = 0; k < 20; ++k) first.push_back(ArrayExtensions::RandomChoose(array));
  engine::Random::InitState(5);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(ArrayExtensions::RandomChoose(array), first[static_cast<std::size_t>(k)]);
  for (const int v : first) EXPECT_TRUE(v == 10 || v == 20 || v == 30);
  EXPECT_THROW(ArrayExtensions::RandomChoose(std::vector<int>{}), ArgumentOutOfRangeException);
  ScriptedRandom rand{{2}};
  EXPECT_EQ(ArrayExtensions::RandomChoose(array, rand), 30);
}

// The value 2 sits at indexes 1 and 4. A forward search stops after 2 calls and a backward one
// after 1, while FindAll and failed searches test all 5 items.
TEST(ArrayExtensions, SearchesScanOnceFromTheRightEnd) {
  const int array[] = {1, 2, 3, 4, 2};
  int calls = 0;
  const auto isTwo = [&](int v) { ++calls; return v == 2; };
  const auto isNine = [&](int v) { ++calls; return v == 9; };
  // Each search is wrapped so that it yields an int: a bool becomes 0 or 1, and FindAll becomes
  // its item count. Failed index searches give -1, and a failed Find gives 0.
  struct Case {
    const char* name;
    std::function<int()> run;
    int result;
    int calls;
  };
  const std::vector<Case> cases = {
      {"Exists", [&] { return int{ArrayExtensions::Exists(array, isTwo)}; }, 1, 2},
      {"Exists none", [&] { return int{ArrayExtensions::Exists(array, isNine)}; }, 0, 5},
      {"Find", [&] { return ArrayExtensions::Find(array, isTwo); }, 2, 2},
      {"Find none", [&] { return ArrayExtensions::Find(array, isNine); }, 0, 5},
      {"FindIndex", [&] { return ArrayExtensions::FindIndex(array, isTwo); }, 1, 2},
      {"FindIndex none", [&] { return ArrayExtensions::FindIndex(array, isNine); }, -1, 5},
      {"FindLast", [&] { return ArrayExtensions::FindLast(array, isTwo); }, 2, 1},
      {"FindLastIndex", [&] { return ArrayExtensions::FindLastIndex(array, isTwo); }, 4, 1},
      {"FindLastIndex none", [&] { return ArrayExtensions::FindLastIndex(array, isNine); }, -1, 5},
      {"FindAll", [&] { return static_cast<int>(ArrayExtensions::FindAll(array, isTwo).size()); }, 2, 5},
  };
  for (const Case& c : cases) {
    // Both predicates add to the same counter, so it must be cleared before each run.
    calls = 0;
    EXPECT_EQ(c.run(), c.result) << c.name;
    EXPECT_EQ(calls, c.calls) << c.name;
  }
  EXPECT_EQ(ArrayExtensions::FindAll(Strings{"a", "bb", "cc"}, [](const std::string& s) { return s.size() == 2; }),
            (Strings{"bb", "cc"}));
  EXPECT_EQ(ArrayExtensions::Find(Strings{"a"}, [](const std::string&) { return false; }), "");
}

TEST(DictionaryExtensions, GetOrDefaultKeepsStoredDefaults) {
  const std::map<std::string, int> dict = {{"zero", 0}, {"one", 1}};
  // The stored 0 must win over the fallback 7; a lookup that took a zero value for a missing key
  // would return 7.
  EXPECT_EQ(DictionaryExtensions::GetOrDefault(dict, "zero", 7), 0);
  EXPECT_EQ(DictionaryExtensions::GetOrDefault(dict, "one", 7), 1);
  EXPECT_EQ(DictionaryExtensions::GetOrDefault(dict, "two", 7), 7);
  // Asking for the missing key "two" has not added an entry.
  EXPECT_EQ(dict.size(), 2u);
}

TEST(QueueExtensions, EnqueueEndPutsTheItemAtTheHead) {
  std::queue<std::string> empty;
  QueueExtensions::EnqueueEnd(empty, "obj");
  EXPECT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty.front(), "obj");
  std::queue<std::string> q;
  for (const char* c : {"red", "green", "blue"}) q.push(c);
  // std::queue can push only at its back, so the new item has to end up ahead of the three while
  // they keep their order.
  QueueExtensions::EnqueueEnd(q, "obj");
  Strings order;
  // A std::queue shows only its ends, so the order is read by popping until q is empty.
  for (; !q.empty(); q.pop()) order.push_back(q.front());
  EXPECT_EQ(order, (Strings{"obj", "red", "green", "blue"}));
}

}  // namespace
