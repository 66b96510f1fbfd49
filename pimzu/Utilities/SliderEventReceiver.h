#pragma once
// Plays onClickPlaySEFilename once for every change of the slider's value on its object,
// dragged or set by code that notifies.
#include <string>

#include "engine/core/MonoBehaviour.h"

namespace engine {
template <class C>
class TypeBuilder;
}

class SliderEventReceiver : public engine::MonoBehaviour {
 public:
  // Set in content.
  std::string onClickPlaySEFilename;

  void Awake() override;

  static void Reflect(engine::TypeBuilder<SliderEventReceiver>& t);
};
