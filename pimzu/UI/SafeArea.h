#pragma once
// Fits its UI element to the screen's safe area (outside notches and rounded corners) once,
// before the first frame: the anchors become the safe area's fractions of the screen, so
// the element covers exactly the safe area when its offsets are zero. Later changes of the
// safe area (a rotation) are not followed.
#include "engine/core/MonoBehaviour.h"

class SafeArea : public engine::MonoBehaviour {
 public:
  void Start() override;
};
