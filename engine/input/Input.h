#pragma once
// Pointer, touch and key input of the current frame.
namespace engine {

class Input {
 public:
  // false reports one touch only.
  static bool multiTouchEnabled() { return multiTouchEnabled_; }
  static void set_multiTouchEnabled(bool value) { multiTouchEnabled_ = value; }

 private:
  static inline bool multiTouchEnabled_ = true;
};

}  // namespace engine
