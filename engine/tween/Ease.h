#pragma once
// Easing of a tween's progress. OutQuad is the library default.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

class EaseManager {
 public:
  EaseManager() = delete;
  // t in [0, 1] to the eased progress; every curve maps 0 to 0 and 1 to 1.
  static float Evaluate(Ease ease, float t);
};

}  // namespace engine
