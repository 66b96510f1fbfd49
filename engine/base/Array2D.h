#pragma once
// A rectangular two-dimensional array, [first index][second index], stored row by row (a row is
// one value of the first index). Indexing is checked and throws IndexOutOfRangeException.
//
// Every write access to a row stamps that row, so a consumer that remembers the array's
// stamp at the time it last read it can tell which rows may have changed since and skip the
// others (the terrain's height write-back does this). Reads through a const array do not
// stamp. A copy is a new array with a new identity.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Exception.h"

namespace engine {

template <class T>
class Array2D {
 public:
  Array2D() : id_(NextId()) {}
  Array2D(int length0, int length1, const T& value = T{}) : id_(NextId()) { Resize(length0, length1, value); }
  Array2D(const Array2D& other) : Array2D() { *this = other; }
  Array2D& operator=(const Array2D& other) {
    if (this == &other) return *this;
    length0_ = other.length0_;
    length1_ = other.length1_;
    data_ = other.data_;
    ++clock_;
    rowStamps_.assign(static_cast<std::size_t>(length0_), clock_);
    return *this;
  }
  Array2D(Array2D&& other) noexcept
      : data_(std::move(other.data_)),
        rowStamps_(std::move(other.rowStamps_)),
        length0_(other.length0_),
        length1_(other.length1_),
        clock_(other.clock_),
        id_(other.id_) {
    other.length0_ = other.length1_ = 0;
    other.data_.clear();
    other.rowStamps_.clear();
    other.id_ = NextId();
  }
  Array2D& operator=(Array2D&& other) noexcept {
    if (this == &other) return *this;
    data_ = std::move(other.data_);
    rowStamps_ = std::move(other.rowStamps_);
    length0_ = other.length0_;
    length1_ = other.length1_;
    clock_ = other.clock_;
    id_ = other.id_;
    other.length0_ = other.length1_ = 0;
    other.data_.clear();
    other.rowStamps_.clear();
    other.id_ = NextId();
    return *this;
  }

  // Lengths below 0 throw ArgumentOutOfRangeException; every value becomes `value`.
  void Resize(int length0, int length1, const T& value = T{}) {
    if (length0 < 0 || length1 < 0) throw ArgumentOutOfRangeException("Array2D lengths must not be negative");
    length0_ = length0;
    length1_ = length1;
    data_.assign(static_cast<std::size_t>(length0) * static_cast<std::size_t>(length1), value);
    ++clock_;
    rowStamps_.assign(static_cast<std::size_t>(length0), clock_);
  }

  int GetLength(int dimension) const {
    if (dimension == 0) return length0_;
    if (dimension == 1) return length1_;
    throw IndexOutOfRangeException("Index was outside the bounds of the array.");
  }
  int Length() const { return length0_ * length1_; }
  bool empty() const { return data_.empty(); }

  const T& operator()(int i, int j) const { return data_[Offset(i, j)]; }
  T& operator()(int i, int j) {
    const std::size_t k = Offset(i, j);
    Stamp(i);
    return data_[k];
  }

  class ConstRow {
   public:
    const T& operator[](int j) const { return owner_->operator()(i_, j); }
   private:
    friend class Array2D;
    ConstRow(const Array2D* owner, int i) : owner_(owner), i_(i) {}
    const Array2D* owner_;
    int i_;
  };
  class Row {
   public:
    T& operator[](int j) const { return owner_->operator()(i_, j); }
   private:
    friend class Array2D;
    Row(Array2D* owner, int i) : owner_(owner), i_(i) {}
    Array2D* owner_;
    int i_;
  };
  ConstRow operator[](int i) const { return ConstRow(this, i); }
  Row operator[](int i) { return Row(this, i); }

  // A whole row at once; the writable form stamps it.
  std::span<const T> RowSpan(int i) const {
    CheckRow(i);
    return {data_.data() + static_cast<std::size_t>(i) * length1_, static_cast<std::size_t>(length1_)};
  }
  std::span<T> MutableRowSpan(int i) {
    CheckRow(i);
    Stamp(i);
    return {data_.data() + static_cast<std::size_t>(i) * length1_, static_cast<std::size_t>(length1_)};
  }
  void Fill(const T& value) {
    std::fill(data_.begin(), data_.end(), value);
    ++clock_;
    std::fill(rowStamps_.begin(), rowStamps_.end(), clock_);
  }
  const T* data() const { return data_.data(); }

  // Change tracking: the identity of this array, its current stamp, and the stamp of a row's
  // last write access. Every row written after a call to stamp() gets a larger stamp than
  // that call returned.
  std::uint64_t identity() const { return id_; }
  std::uint64_t stamp() const { return ++clock_; }
  std::uint64_t RowStamp(int i) const {
    CheckRow(i);
    return rowStamps_[static_cast<std::size_t>(i)];
  }

 private:
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
  }
  void CheckRow(int i) const {
    if (i < 0 || i >= length0_) throw IndexOutOfRangeException("Index was outside the bounds of the array.");
  }
  std::size_t Offset(int i, int j) const {
    if (i < 0 || i >= length0_ || j < 0 || j >= length1_)
      throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(length1_) + static_cast<std::size_t>(j);
  }
  // A row written again before anyone read the stamp keeps its stamp.
  void Stamp(int i) {
    auto& s = rowStamps_[static_cast<std::size_t>(i)];
    if (s != clock_) s = ++clock_;
  }

  std::vector<T> data_;
  std::vector<std::uint64_t> rowStamps_;
  int length0_ = 0;
  int length1_ = 0;
  mutable std::uint64_t clock_ = 0;
  std::uint64_t id_;
};

}  // namespace engine
