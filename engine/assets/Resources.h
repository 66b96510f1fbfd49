#pragma once
// Assets by path under the content pack's resources root (content/resources): the path has
// no extension; the file kinds of the requested type are tried in turn ("UI/Title" as a
// Sprite is resources/UI/Title.png). Loads are cached for the run like addressed assets. A
// path with "..", a leading "/", a backslash or NUL is refused with an error log and never
// reaches outside the root; a path that names nothing gives none.
#include <filesystem>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

class Resources {
 public:
  static Ref<Object> Load(const std::string& path, const std::type_info& type);
  template <class T>
  static Ref<T> Load(const std::string& path) {
    return Load(path, typeid(T)).template As<T>();
  }
  static std::filesystem::path Root();
};

}  // namespace engine
