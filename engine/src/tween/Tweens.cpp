#include "engine/tween/Tweens.h"

#include <cstdint>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

int LerpValue(int a, int b, float u) {
  // The change is taken in 64 bits, so a span wider than int does not wrap.
  float v = static_cast<float>(a) + static_cast<float>(static_cast<std::int64_t>(b) - a) * u;
  return Mathf::RoundToInt(v);
}
float LerpValue(float a, float b, float u) { return a + (b - a) * u; }
Vector3 LerpValue(const Vector3& a, const Vector3& b, float u) { return Vector3::LerpUnclamped(a, b, u); }
Color LerpValue(const Color& a, const Color& b, float u) { return Color::LerpUnclamped(a, b, u); }

template <class T>
Tween ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  struct State {
    std::function<T()> get;
    std::function<void(T)> set;
    T start{};
    T end{};
  };
  auto s = std::make_shared<State>(State{std::move(getter), std::move(setter), T{}, end});
  return World::Require().GetSystem<TweenSystem>().Create(
      duration, [s] { s->start = s->get(); },
      [s](float u, bool final) { s->set(final ? s->end : LerpValue(s->start, s->end, u)); });
}

// Transform tweens read and write through the transform and die with it.
template <class Read, class Write>
Tween TransformTween(const Ref<Transform>& t, Vector3 end, float duration, Read read, Write write) {
  struct State {
    Ref<Transform> t;
    Vector3 start{};
    Vector3 end{};
  };
  auto s = std::make_shared<State>(State{t, {}, end});
  Tween tween = t->owner()->world().GetSystem<TweenSystem>().Create(
      duration, [s, read] { s->start = read(*s->t); },
      [s, write](float u, bool final) { write(*s->t, final ? s->end : LerpValue(s->start, s->end, u)); });
  return tween.SetTarget(Ref<Object>(t));
}

template <class Read, class Write>
Tween JumpTween(const Ref<Transform>& t, Vector3 end, float power, int numJumps, float duration, Read read,
                Write write) {
  struct State {
    Ref<Transform> t;
    Vector3 start{};
    Vector3 end{};
    float power = 0;
    int jumps = 1;
  };
  auto s = std::make_shared<State>(State{t, {}, end, power, numJumps < 1 ? 1 : numJumps});
  Tween tween = t->owner()->world().GetSystem<TweenSystem>().Create(
      duration, [s, read] { s->start = read(*s->t); },
      [s, write](float u, bool final) {
        write(*s->t, final ? s->end : Tweens::JumpPosition(s->start, s->end, s->power, s->jumps, u));
      });
  return tween.SetTarget(Ref<Object>(t));
}

Vector3 ReadPosition(const Transform& t) { return t.position(); }
void WritePosition(Transform& t, const Vector3& v) { t.set_position(v); }
Vector3 ReadLocalPosition(const Transform& t) { return t.localPosition(); }
void WriteLocalPosition(Transform& t, const Vector3& v) { t.set_localPosition(v); }
Vector3 ReadLocalScale(const Transform& t) { return t.localScale(); }
void WriteLocalScale(Transform& t, const Vector3& v) { t.set_localScale(v); }

void RequireTransform(const Ref<Transform>& t) {
  if (!t) ThrowNullReference();
}

}  // namespace

Tween Tweens::To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
  return ValueTween<int>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return ValueTween<float>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
  return ValueTween<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return ValueTween<Color>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::DOMove(const Ref<Transform>& transform, Vector3 endWorld, float duration) {
  RequireTransform(transform);
  return TransformTween(transform, endWorld, duration, ReadPosition, WritePosition);
}

Tween Tweens::DOLocalMove(const Ref<Transform>& transform, Vector3 endLocal, float duration) {
  RequireTransform(transform);
  return TransformTween(transform, endLocal, duration, ReadLocalPosition, WriteLocalPosition);
}

Tween Tweens::DOScale(const Ref<Transform>& transform, Vector3 endLocalScale, float duration) {
  RequireTransform(transform);
  return TransformTween(transform, endLocalScale, duration, ReadLocalScale, WriteLocalScale);
}

Tween Tweens::DOScale(const Ref<Transform>& transform, float endLocalScale, float duration) {
  return DOScale(transform, Vector3{endLocalScale, endLocalScale, endLocalScale}, duration);
}

Tween Tweens::DOJump(const Ref<Transform>& transform, Vector3 endWorld, float jumpPower, int numJumps, float duration) {
  RequireTransform(transform);
  return JumpTween(transform, endWorld, jumpPower, numJumps, duration, ReadPosition, WritePosition);
}

Tween Tweens::DOLocalJump(const Ref<Transform>& transform, Vector3 endLocal, float jumpPower, int numJumps,
                          float duration) {
  RequireTransform(transform);
  return JumpTween(transform, endLocal, jumpPower, numJumps, duration, ReadLocalPosition, WriteLocalPosition);
}

Vector3 Tweens::JumpPosition(const Vector3& start, const Vector3& end, float jumpPower, int numJumps, float u) {
  int n = numJumps < 1 ? 1 : numJumps;
  float s = u * (static_cast<float>(n) * 2.0f);
  int segment = Mathf::FloorToInt(s);
  float f = s - static_cast<float>(segment);
  float bump = EaseManager::Evaluate(Ease::OutQuad, (segment & 1) == 0 ? f : 1.0f - f);
  return {start.x + (end.x - start.x) * u,
          start.y + jumpPower * bump + (end.y - start.y) * EaseManager::Evaluate(Ease::OutQuad, u),
          start.z + (end.z - start.z) * u};
}

}  // namespace engine
