#pragma once
// dynamic_cast from a component to T, remembering the answer per dynamic type: the UI's walks
// ask every component of every object whether it is a graphic (or a raycaster, a canvas),
// and a failing dynamic_cast walks the whole class hierarchy comparing type names. For one
// dynamic type the T subobject sits at a fixed offset from the Component subobject, so the
// offset found once serves every later component of that type. Main thread only.
#include <cstddef>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui_detail {

template <class T>
T* CastComponent(Component* c) {
  if (!c) return nullptr;
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
    bool is;
  };
  static std::vector<Entry> seen;
  const std::type_info* type = &typeid(*c);
  for (const Entry& e : seen)
    if (e.type == type) return e.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset) : nullptr;
  T* t = dynamic_cast<T*>(c);
  seen.push_back({type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr});
  return t;
}

template <class T>
const T* CastComponent(const Component* c) {
  return CastComponent<T>(const_cast<Component*>(c));
}

}  // namespace engine::ui_detail
