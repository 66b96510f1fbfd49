#pragma once
// A key in a clip that calls a method by name on the components of the animator's object.
// A method may take nothing, an int, a float, a string, an object or the whole record;
// the record's parameters travel in the matching slots of the method registry's argument.
#include <string>

#include "engine/base/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
  Ref<Object> objectReferenceParameter;
};

namespace detail {
// Lets components register methods that take the record (OnPlaySEMaxCount(AnimationEvent)).
template <>
struct ArgTraits<AnimationEvent> {
  static constexpr ArgKind kind = ArgKind::Object;
  static AnimationEvent Get(const Argument& a) {
    AnimationEvent e;
    e.stringParameter = a.s;
    e.floatParameter = a.f;
    e.intParameter = static_cast<int>(a.i);
    e.objectReferenceParameter = a.object;
    return e;
  }
};
}  // namespace detail

}  // namespace engine
