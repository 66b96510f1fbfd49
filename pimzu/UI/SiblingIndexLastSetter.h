#pragma once
// Brings its element in front of its siblings once, before the first frame (drawn last, on
// top).
#include "engine/core/MonoBehaviour.h"

class SiblingIndexLastSetter : public engine::MonoBehaviour {
 public:
  void Start() override;
};
