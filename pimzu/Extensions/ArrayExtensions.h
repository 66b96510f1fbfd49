/*
 * Picks and searches through a const reference, so the array is never copied or changed. The two
 * choosers differ in where the random index comes from. The searches run the predicate in index
 * order, or from the end for the Last variants, and stop at the first match; FindAll alone visits
 * the whole array. FindLast builds on FindLastIndex, and items are returned by value.
 */
#pragma once
// Random choice and predicate searches over arrays (any sized random-access range: std::vector,
// std::array, a built-in array).
#include <ranges>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/math/Random.h"
#include "pimzu/Extensions/ListExtensions.h"

namespace ArrayExtensions {

// Tested on const A because the functions take const references; a range that can be iterated only
// when non-const is rejected.
template <class A>
concept Array = std::ranges::random_access_range<const A> && std::ranges::sized_range<const A>;

template <class A>
using ItemOf = std::ranges::range_value_t<const A>;

// An item chosen by the engine's shared generator.
template <Array A>
ItemOf<A> RandomChoose(const A& array) {
  const int n = ListExtensions::detail::CountOf(array);
  return engine::At(array, engine::Random::Range(0, n));
}

// Draws from the caller's generator, so the sequence depends on that generator's state and not on
// the engine's shared one.
template <Array A, RandomSource R>
ItemOf<A> RandomChoose(const A& array, R& rand) {
  return engine::At(array, rand.Next(ListExtensions::detail::CountOf(array)));
}

template <Array A, class Predicate>
bool Exists(const A& array, Predicate predicate) {
  for (const auto& item : array)
    if (predicate(item)) return true;
  return false;
}

// The first item that satisfies the predicate, else the type's default.
template <Array A, class Predicate>
ItemOf<A> Find(const A& array, Predicate predicate) {
  for (const auto& item : array)
    if (predicate(item)) return item;
  // A stored item equal to the default looks the same as no match; Exists or FindIndex tells them
  // apart.
  return ItemOf<A>{};
}

template <Array A, class Predicate>
std::vector<ItemOf<A>> FindAll(const A& array, Predicate predicate) {
  std::vector<ItemOf<A>> found;
  for (const auto& item : array)
    if (predicate(item)) found.push_back(item);
  return found;
}

template <Array A, class Predicate>
int FindIndex(const A& array, Predicate predicate) {
  const int n = ListExtensions::detail::CountOf(array);
  for (int i = 0; i < n; ++i)
    if (predicate(std::ranges::begin(array)[i])) return i;
  return -1;
}

template <Array A, class Predicate>
int FindLastIndex(const A& array, Predicate predicate) {
  // An empty array starts i at -1, so the loop is skipped and -1 is returned.
  for (int i = ListExtensions::detail::CountOf(array) - 1; i >= 0; --i)
    if (predicate(std::ranges::begin(array)[i])) return i;
  return -1;
}

template <Array A, class Predicate>
ItemOf<A> FindLast(const A& array, Predicate predicate) {
  const int i = FindLastIndex(array, predicate);
  return i < 0 ? ItemOf<A>{} : ItemOf<A>(std::ranges::begin(array)[i]);
}

}  // namespace ArrayExtensions
