#pragma once
// Padding inside a layout group, in UI units.
namespace engine {

struct RectOffset {
  static constexpr bool kRecord = true;
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

}  // namespace engine
