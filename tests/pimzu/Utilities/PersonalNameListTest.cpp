/*
 * Guards a fixed table of names and the random draw from it: the table's size and repeats, the
 * spelling of its entries, and that draws repeat under a seed.
 */
#include "pimzu/Utilities/PersonalNameList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/math/Random.h"

namespace {

using Pimzu::Utilities::PersonalNameList::USNameList;

TEST(PersonalNameList, TableHas2000EntriesOf1928NamesNoneMoreThanTwice) {
  std::map<std::string_view, int> counts;
  for (const std::string_view name : USNameList) ++counts[name];
  EXPECT_EQ(USNameList.size(), 2000u);
  EXPECT_EQ(counts.size(), 1928u);
  // 1856 names occur once and 72 twice: 1856 + 144 = 2000 entries.
  EXPECT_EQ(std::count_if(counts.begin(), counts.end(), [](const auto& c) { return c.second == 2; }), 72);
  EXPECT_EQ(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
              return a.second < b.second;
            })->second,
            2);
}

TEST(PersonalNameList, EveryEntryIsOneCapitalisedWordOfTwoToElevenLetters) {
  for (const std::string_view name : USNameList) {
    ASSERT_GE(name.size(), 2u) << name;
    ASSERT_LE(name.size(), 11u) << name;
    EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    EXPECT_TRUE(std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << name;
  }
  // Sorting the table would change which name a given seed draws.
  EXPECT_FALSE(std::is_sorted(USNameList.begin(), USNameList.end()));
}

TEST(PersonalNameList, RandomNameDrawsTableEntriesFromTheSharedGenerator) {
  engine::Random::InitState(2024);
  std::vector<std::string> first;
  for (int i = 0; i < 50; ++i) first.push_back(Pimzu::Utilities::PersonalNameList::RandomName());
  // The same seed has to replay the same 50 names, so RandomName may draw only from the shared
  // generator.
  engine::Random::InitState(2024);
  for (const std::string& name : first) EXPECT_EQ(Pimzu::Utilities::PersonalNameList::RandomName(), name);
  const std::set<std::string_view> table(USNameList.begin(), USNameList.end());
  for (const std::string& name : first) EXPECT_TRUE(table.count(name)) << name;
  // A few repeats are expected among 50 draws; a stuck generator would give far fewer distinct
  // names.
  EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 40u);
}

}  // namespace
