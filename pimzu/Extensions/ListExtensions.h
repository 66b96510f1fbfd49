#pragma once
// Head and tail access, push and pop at both ends, shuffling and random choices over lists
// (std::vector), and the polyline measures over lists of points.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <limits>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/math/Random.h"
#include "pimzu/Extensions/ChooseData.h"

namespace engine {
struct Vector3;
}

// A generator with the two draws the random functions use: Next(n) in [0, n) (0 when n is 0) and
// NextDouble() in [0, 1). engine::SysRandom is one.
template <class R>
concept RandomSource = requires(R& r, int n) {
  { r.Next(n) } -> std::convertible_to<int>;
  { r.NextDouble() } -> std::convertible_to<double>;
};

// A handle to a ChooseData item (pointer, shared_ptr, Ref); an empty one is "none".
template <class P>
concept ChooseDataHandle = std::copyable<P> && std::default_initializable<P> && requires(const P& p) {
  { static_cast<bool>(p) };
  { p->ratio } -> std::convertible_to<float>;
  requires std::derived_from<std::remove_cvref_t<decltype(*p)>, ChooseData>;
};

namespace ListExtensions {

namespace detail {

template <class C>
int CountOf(const C& c) {
  const auto n = std::ranges::size(c);
  if (n > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw engine::ArgumentOutOfRangeException("The list holds more items than a random draw can index.");
  return static_cast<int>(n);
}

[[noreturn]] inline void ThrowEmpty() {
  throw engine::ArgumentOutOfRangeException(
      "Index was out of range. Must be non-negative and less than the size of the collection.");
}

// Removes the first item equal to the chosen one, as the language's default equality would;
// items without == are removed where they were drawn, which leaves the same values behind.
template <class T>
void RemoveChosen(std::vector<T>& copy, std::size_t drawn) {
  if constexpr (std::equality_comparable<T>) {
    copy.erase(std::find(copy.begin(), copy.end(), copy[drawn]));
  } else {
    copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(drawn));
  }
}

// Index of the weighted choice over a walk of weights, or npos. The threshold is the float
// total times a float fraction and the running sum is a float, so rounding can leave the sum
// at or just under the threshold after the last item; the last item with a positive weight then
// takes the choice, so nothing is returned only when no weight is positive.
template <std::ranges::forward_range Range, class Weight, RandomSource R>
std::size_t ChooseRatioIndex(const Range& items, Weight weight, R& rand) {
  double total = 0;
  for (const auto& item : items) total += weight(item);
  const float threshold = static_cast<float>(total) * static_cast<float>(rand.NextDouble());
  float sum = 0;
  std::size_t index = 0;
  std::size_t lastPositive = static_cast<std::size_t>(-1);
  for (const auto& item : items) {
    const float w = weight(item);
    sum += w;
    if (sum > threshold) return index;
    if (w > 0) lastPositive = index;
    ++index;
  }
  return lastPositive;
}

template <class P>
float RatioOf(const P& item) {
  if (!item) throw engine::NullReferenceException("A list given to RandomChooseRatio holds an empty entry.");
  return item->ratio;
}

template <class T>
using Weighted = std::pair<float, T>;

}  // namespace detail

template <class T>
T Head(const std::vector<T>& list) {
  if (list.empty()) detail::ThrowEmpty();
  return list.front();
}

template <class T>
T Front(const std::vector<T>& list) {
  return Head(list);
}

template <class T>
T Last(const std::vector<T>& list) {
  if (list.empty()) detail::ThrowEmpty();
  return list.back();
}

template <class T>
[[deprecated("Lastを使用して下さい。")]] T Back(const std::vector<T>& list) {
  return Last(list);
}

// All items but the first, in a new list.
template <class T>
std::vector<T> Tail(const std::vector<T>& list) {
  if (list.empty()) return {};
  return std::vector<T>(list.begin() + 1, list.end());
}

template <class T>
bool Empty(const std::vector<T>& list) {
  return list.empty();
}

template <class T, class U>
std::vector<T>& AddHead(std::vector<T>& list, U&& item) {
  list.insert(list.begin(), std::forward<U>(item));
  return list;
}

template <class T, class U>
std::vector<T>& AddLast(std::vector<T>& list, U&& item) {
  list.push_back(std::forward<U>(item));
  return list;
}

template <class T>
std::vector<T>& RemoveHead(std::vector<T>& list) {
  if (list.empty()) detail::ThrowEmpty();
  list.erase(list.begin());
  return list;
}

template <class T>
std::vector<T>& RemoveLast(std::vector<T>& list) {
  if (list.empty()) detail::ThrowEmpty();
  list.pop_back();
  return list;
}

template <class T>
T PopHead(std::vector<T>& list) {
  T item = Head(list);
  list.erase(list.begin());
  return item;
}

template <class T>
T PopLast(std::vector<T>& list) {
  T item = Last(list);
  list.pop_back();
  return item;
}

template <class T>
T PopAt(std::vector<T>& list, int index) {
  T item = engine::At(list, index);
  list.erase(list.begin() + index);
  return item;
}

// Durstenfeld's shuffle from the end, in place; a list of n items draws n - 1 numbers.
template <class T, RandomSource R>
std::vector<T>& Shuffle(std::vector<T>& list, R& rand) {
  const int n = detail::CountOf(list);
  for (int i = n - 1; i >= 1; --i) {
    const int j = rand.Next(i + 1);
    using std::swap;
    swap(engine::At(list, j), list[static_cast<std::size_t>(i)]);
  }
  return list;
}

template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
  engine::SysRandom rand;
  return Shuffle(list, rand);
}

template <class T, RandomSource R>
T RandomChoose(const std::vector<T>& list, R& rand) {
  return engine::At(list, rand.Next(detail::CountOf(list)));
}

template <class T>
T RandomChoose(const std::vector<T>& list) {
  engine::SysRandom rand;
  return RandomChoose(list, rand);
}

// count items at distinct positions, in the order drawn; all items in order when the list holds
// fewer than count, none when count < 1.
template <class T, RandomSource R>
std::vector<T> RandomChoose(const std::vector<T>& list, int count, R& rand) {
  if (count < 1) return {};
  std::vector<T> copy = list;
  if (list.size() < static_cast<std::size_t>(count)) return copy;
  std::vector<T> result;
  result.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const auto drawn = static_cast<std::size_t>(rand.Next(detail::CountOf(copy)));
    result.push_back(engine::At(copy, static_cast<long long>(drawn)));
    detail::RemoveChosen(copy, drawn);
  }
  return result;
}

template <class T>
std::vector<T> RandomChoose(const std::vector<T>& list, int count) {
  engine::SysRandom rand;
  return RandomChoose(list, count, rand);
}

// One ChooseData item weighted by its ratio; none (an empty handle) when no ratio is positive.
template <std::ranges::forward_range Range, RandomSource R>
  requires ChooseDataHandle<std::ranges::range_value_t<Range>>
std::ranges::range_value_t<Range> RandomChooseRatio(const Range& list, R& rand) {
  using P = std::ranges::range_value_t<Range>;
  const std::size_t i = detail::ChooseRatioIndex(list, detail::RatioOf<P>, rand);
  if (i == static_cast<std::size_t>(-1)) return P{};
  return *std::ranges::next(std::ranges::begin(list), static_cast<std::ptrdiff_t>(i));
}

template <std::ranges::forward_range Range>
  requires ChooseDataHandle<std::ranges::range_value_t<Range>>
std::ranges::range_value_t<Range> RandomChooseRatio(const Range& list) {
  engine::SysRandom rand;
  return RandomChooseRatio(list, rand);
}

// count ChooseData items without repetition, weighted; a draw among weights that are all 0 adds
// none. A list with fewer than count items comes back whole (as a copy: C++ lists are values).
template <ChooseDataHandle P, RandomSource R>
std::vector<P> RandomChooseRatio(const std::vector<P>& list, int count, R& rand) {
  if (list.size() < static_cast<std::size_t>(std::max(count, 0))) return list;
  std::vector<P> copy = list;
  std::vector<P> result;
  for (int k = 0; k < count; ++k) {
    const std::size_t i = detail::ChooseRatioIndex(copy, detail::RatioOf<P>, rand);
    if (i == static_cast<std::size_t>(-1)) {
      result.push_back(P{});
      continue;
    }
    result.push_back(copy[i]);
    detail::RemoveChosen(copy, i);
  }
  return result;
}

template <ChooseDataHandle P>
std::vector<P> RandomChooseRatio(const std::vector<P>& list, int count) {
  engine::SysRandom rand;
  return RandomChooseRatio(list, count, rand);
}

// One (weight, item) pair chosen by weight; the default pair (0, default item) when no weight is
// positive.
template <std::ranges::forward_range Range, RandomSource R, class T = typename std::ranges::range_value_t<Range>::second_type>
  requires std::same_as<std::ranges::range_value_t<Range>, detail::Weighted<T>>
detail::Weighted<T> RandomChooseRatio(const Range& list, R& rand) {
  const std::size_t i =
      detail::ChooseRatioIndex(list, [](const detail::Weighted<T>& p) { return p.first; }, rand);
  if (i == static_cast<std::size_t>(-1)) return detail::Weighted<T>{0.0f, T{}};
  return *std::ranges::next(std::ranges::begin(list), static_cast<std::ptrdiff_t>(i));
}

template <std::ranges::forward_range Range, class T = typename std::ranges::range_value_t<Range>::second_type>
  requires std::same_as<std::ranges::range_value_t<Range>, detail::Weighted<T>>
detail::Weighted<T> RandomChooseRatio(const Range& list) {
  engine::SysRandom rand;
  return RandomChooseRatio(list, rand);
}

// The items of count pairs chosen by weight without repetition; all items in order when the list
// holds fewer than count pairs.
template <class T, RandomSource R>
std::vector<T> RandomChooseRatio(const std::vector<detail::Weighted<T>>& list, int count, R& rand) {
  std::vector<T> result;
  if (list.size() < static_cast<std::size_t>(std::max(count, 0))) {
    for (const auto& p : list) result.push_back(p.second);
    return result;
  }
  std::vector<detail::Weighted<T>> copy = list;
  for (int k = 0; k < count; ++k) {
    const std::size_t i =
        detail::ChooseRatioIndex(copy, [](const detail::Weighted<T>& p) { return p.first; }, rand);
    if (i == static_cast<std::size_t>(-1)) {
      result.push_back(T{});
      continue;
    }
    result.push_back(copy[i].second);
    detail::RemoveChosen(copy, i);
  }
  return result;
}

template <class T>
std::vector<T> RandomChooseRatio(const std::vector<detail::Weighted<T>>& list, int count) {
  engine::SysRandom rand;
  return RandomChooseRatio(list, count, rand);
}

// Polylines: lengths and points along a list of points.

// The sum of the distances between consecutive points; 0 for fewer than two.
float Length(const std::vector<engine::Vector3>& list);
// The point at fraction t of the list's length.
engine::Vector3 Lerp(const std::vector<engine::Vector3>& list, float t);
// The point at fraction t of the given length along the list; a length longer than the list
// throws engine::Exception. An empty list gives the zero vector.
engine::Vector3 Lerp(const std::vector<engine::Vector3>& list, float length, float t);

}  // namespace ListExtensions
