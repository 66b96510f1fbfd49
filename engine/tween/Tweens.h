#pragma once
// Starting tweens: value tweens through a getter and a setter, and the transform moves,
// scales and jumps. Each starts with the default ease and is first stepped in the next
// tween phase; transform tweens are linked to their transform and die with it.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class Tweens {
 public:
  Tweens() = delete;

  // The ease every new tween starts with.
  static inline Ease defaultEase = Ease::OutQuad;

  // The start value is read at the first step; ints step as round(start + (end - start) * u),
  // halves to even.
  static Tween To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

  static Tween DOMove(const Ref<Transform>& transform, Vector3 endWorld, float duration);
  static Tween DOLocalMove(const Ref<Transform>& transform, Vector3 endLocal, float duration);
  static Tween DOScale(const Ref<Transform>& transform, Vector3 endLocalScale, float duration);
  static Tween DOScale(const Ref<Transform>& transform, float endLocalScale, float duration);

  // With u = ease(t / duration): x and z = lerp(start, end, u); y = start.y + power *
  // bump(u * 2 * numJumps) + (end.y - start.y) * OutQuad(u), where bump rises with OutQuad
  // on even half-jumps and falls back on odd ones. numJumps below 1 counts as 1. The end
  // is set exactly at completion.
  static Tween DOJump(const Ref<Transform>& transform, Vector3 endWorld, float jumpPower, int numJumps, float duration);
  static Tween DOLocalJump(const Ref<Transform>& transform, Vector3 endLocal, float jumpPower, int numJumps,
                           float duration);

  // The jump's position at eased progress u (exposed for tests and custom movers).
  static Vector3 JumpPosition(const Vector3& start, const Vector3& end, float jumpPower, int numJumps, float u);
};

}  // namespace engine
