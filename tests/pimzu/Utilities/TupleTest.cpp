/*
 * Checks that tuples made by Tuple<>::Create hash, compare, print and unpack by the values of
 * their items, with null texts and null tuples among the inputs. Operands are mostly built afresh
 * for a comparison, so equality has to come from the items and not from a shared address. Expected
 * hashes are literal numbers, so a change to the seed, the multiplier or the order of the items
 * fails the test.
 */
#include "pimzu/Utilities/Tuple.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Exception.h"

namespace {

// An item whose own hash is fixed, to check the hash formula.
struct Hashed {
  int h;
  int GetHashCode() const { return h; }
  bool operator==(const Hashed& o) const { return h == o.h; }
};

using Text = std::shared_ptr<std::string>;
// Allocates a new string at each call, so T("same") twice gives two different pointers to equal
// texts.
Text T(const char* s) { return std::make_shared<std::string>(s); }

TEST(TupleTest, HashFormula) {
  // The hash starts at 17 and takes in each item as hash * 23 + item, a null counting as 0: 17 *
  // 23 = 391, then 391 * 23 = 8993.
  EXPECT_EQ(Tuple<>::Create(Text{}, Text{})->GetHashCode(), 8993);
  EXPECT_EQ(Tuple<>::Create(Text{}, Text{}, Text{})->GetHashCode(), 206839);
  EXPECT_EQ(Tuple<>::Create(Text{}, Text{}, Text{}, Text{})->GetHashCode(), 4757297);
  // Items 1 and 2 give 17 * 23 + 1 = 392, then 392 * 23 + 2 = 9018. A third item 3 gives 9018 * 23
  // + 3 = 207417.
  EXPECT_EQ(Tuple<>::Create(Hashed{1}, Hashed{2})->GetHashCode(), 9018);
  EXPECT_EQ(Tuple<>::Create(Hashed{1}, Hashed{2}, Hashed{3})->GetHashCode(), 207417);
  EXPECT_EQ(Tuple<>::Create(Hashed{1}, Hashed{2}, Hashed{3}, Hashed{4})->GetHashCode(), 4770595);
  EXPECT_EQ(Tuple<>::Create(1, 2)->GetHashCode(), 9018);  // an int hashes as itself
  // Wraps in 32 bits rather than overflowing.
  EXPECT_EQ(Tuple<>::Create(Hashed{0x7fffffff}, Hashed{0x7fffffff}, Hashed{0x7fffffff}, Hashed{0x7fffffff})->GetHashCode(),
            static_cast<int>(((((17u * 23u + 0x7fffffffu) * 23u + 0x7fffffffu) * 23u + 0x7fffffffu) * 23u) + 0x7fffffffu));
}

TEST(TupleTest, EqualityOperator) {
  std::shared_ptr<Tuple<Text, int>> none1, none2;
  const auto a = Tuple<>::Create(T("x"), 5);
  EXPECT_TRUE(none1 == none2);
  EXPECT_FALSE(none1 == a);
  EXPECT_FALSE(a == none1);
  EXPECT_TRUE(a == a);
  EXPECT_TRUE(Tuple<>::Create(Text{}, 5) == Tuple<>::Create(Text{}, 5));
  // A text first item against a null one differs, whichever is on the left.
  EXPECT_FALSE(Tuple<>::Create(T("x"), 5) == Tuple<>::Create(Text{}, 5));
  EXPECT_FALSE(Tuple<>::Create(Text{}, 5) == Tuple<>::Create(T("x"), 5));
  EXPECT_TRUE(Tuple<>::Create(Text{}, 5) != Tuple<>::Create(T("x"), 5));
  // Equal but distinct text objects.
  EXPECT_TRUE(Tuple<>::Create(T("same"), 1) == Tuple<>::Create(T("same"), 1));
  EXPECT_FALSE(Tuple<>::Create(T("same"), 1) == Tuple<>::Create(T("same"), 2));
  EXPECT_TRUE(Tuple<>::Create(1, 2, 3, T("d")) == Tuple<>::Create(1, 2, 3, T("d")));
  EXPECT_FALSE(Tuple<>::Create(1, 2, 3, T("d")) == Tuple<>::Create(1, 2, 4, T("d")));
  // A null on the left at a later position decides before an earlier mismatch is compared.
  EXPECT_FALSE(Tuple<>::Create(1, Text{}) == Tuple<>::Create(2, T("b")));
}

TEST(TupleTest, EqualsWithAnyObject) {
  const auto two = Tuple<>::Create(1, 2);
  const auto three = Tuple<>::Create(1, 2, 3);
  const auto four = Tuple<>::Create(1, 2, 3, 4);
  EXPECT_TRUE(two->Equals(Tuple<>::Create(1, 2)));
  EXPECT_TRUE(two->Equals(*Tuple<>::Create(1, 2)));
  EXPECT_FALSE(two->Equals(nullptr));
  // A null pointer of the matching tuple type, unlike the bare nullptr above: the type agrees but
  // there are no items to compare.
  EXPECT_FALSE(two->Equals(std::shared_ptr<Tuple<int, int>>{}));
  EXPECT_FALSE(two->Equals(three));
  EXPECT_FALSE(two->Equals(Tuple<>::Create(1L, 2L)));  // other item types
  EXPECT_FALSE(two->Equals(std::string("Tuple(1, 2)")));
  EXPECT_TRUE(three->Equals(Tuple<>::Create(1, 2, 3)));
  EXPECT_FALSE(three->Equals(nullptr));
  EXPECT_FALSE(three->Equals(four));
  EXPECT_TRUE(four->Equals(Tuple<>::Create(1, 2, 3, 4)));
  EXPECT_FALSE(four->Equals(nullptr));
  EXPECT_FALSE(four->Equals(two));
}

TEST(TupleTest, ToStringAndItems) {
  EXPECT_EQ(Tuple<>::Create(std::string("a"), 1)->ToString(), "Tuple(a, 1)");
  // A null item prints as nothing, but its separator stays.
  EXPECT_EQ(Tuple<>::Create(Text{}, 2)->ToString(), "Tuple(, 2)");
  EXPECT_EQ(Tuple<>::Create(T("b"), 2.5f)->ToString(), "Tuple(b, 2.5)");
  const auto shared = T("kept");
  const auto t = Tuple<>::Create(shared, 3);
  // Comparing shared_ptrs compares addresses, so a copy of the string with the same text would
  // fail here.
  EXPECT_EQ(t->Item1(), shared);  // references stay shared
  EXPECT_EQ(t->Item2(), 3);
}

TEST(TupleTest, Unpack) {
  int a = 0;
  std::string b;
  float c = 0;
  Tuple<>::Unpack(Tuple<>::Create(7, std::string("seven"), 7.5f), a, b, c);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, "seven");
  EXPECT_EQ(c, 7.5f);
  int d = 0;
  // The targets still hold the first tuple's values, so the checks below also show that Unpack
  // overwrites them.
  Tuple<>::Unpack(Tuple<>::Create(1, std::string("one"), 1.5f, 4), a, b, c, d);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, "one");
  EXPECT_EQ(c, 1.5f);
  EXPECT_EQ(d, 4);

  std::string order;
  // Four different digits, so any swap of arguments changes the string.
  Tuple<>::Create(1, 2, 3, 4)->Unpack([&](int w, int x, int y, int z) { order = std::to_string(w) + std::to_string(x) + std::to_string(y) + std::to_string(z); });
  EXPECT_EQ(order, "1234");
  EXPECT_THROW(Tuple<>::Unpack(std::shared_ptr<Tuple<int, int>>{}, a, d), engine::ArgumentNullException);
}

}  // namespace
