#pragma once
// Keyframed float curve: cubic Hermite between keys (tangents are slopes per unit of time),
// Bezier where a key carries weights, the end values outside the keys.
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  float inWeight = 0.0f;
  float outWeight = 0.0f;
  WeightedMode weightedMode = WeightedMode::None;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
  // Giving weights turns them on for both sides.
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_, float inWeight_, float outWeight_)
      : time(time_),
        value(value_),
        inTangent(inTangent_),
        outTangent(outTangent_),
        inWeight(inWeight_),
        outWeight(outWeight_),
        weightedMode(WeightedMode::Both) {}

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}
  // Keys are sorted by time (stable); a NaN time throws ArgumentException.
  explicit AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

  const std::vector<Keyframe>& keys() const { return keys_; }
  void set_keys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  // Checked: ArgumentOutOfRangeException outside [0, length).
  const Keyframe& operator[](int index) const;

  // Inserts in time order and returns the key's index; -1 (nothing added) when a key already
  // has that time or the time is NaN. The (time, value) form gives the key smooth tangents.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces key index by key; when another key already sits at key.time, the moved key keeps
  // its old time. Returns the moved key's new index.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);

  // 0 without keys; the first/last value before/after the keys; NaN for a NaN time. An
  // infinite tangent on either side of a segment holds the left key's value (a step).
  float Evaluate(float time) const;

  // Two keys with flat tangents (3t^2 - 2t^3 between them); one key when the times are equal.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  int Insert(const Keyframe& key);
  std::vector<Keyframe> keys_;
};

}  // namespace engine
