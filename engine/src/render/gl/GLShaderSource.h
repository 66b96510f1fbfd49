#pragma once
// The engine's one shader program, written once for GLSL 3.30 core and GLSL ES 3.00: only
// the #version prologue differs.
#include <string>

namespace engine::gl {

enum class Dialect { Core330, Es300 };

std::string Prologue(Dialect dialect);
extern const char* const kVertexBody;
extern const char* const kFragmentBody;

}  // namespace engine::gl
