/*
 * Resolves each listed entry point into a local table and copies that table to the shared api only
 * once every lookup has succeeded, so a failed load leaves api as it was.
 */
#include "engine/src/render/gl/GLFunctions.h"

namespace engine::gl {

Functions api;

bool Load(void* (*lookup)(const char* name), std::string& missing) {
  Functions loaded;
#define ENGINE_GL_LOAD(type, name)                                      \
  loaded.name = reinterpret_cast<type>(lookup("gl" #name));             \
  if (!loaded.name) {                                                   \
    missing = "gl" #name;                                               \
    return false;                                                       \
  }
  ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
  api = loaded;
  return true;
}

}  // namespace engine::gl
