#pragma once
// The engine's shader program, written once for GLSL 3.30 core and GLSL ES 3.00: only the
// #version prologue differs. The fragment body is built once per GpuShading with SHADING
// defined to its number, so that each program holds only its own branch (a software
// rasteriser runs every branch of a uniform switch for every pixel).
#include <string>

namespace engine::gl {

enum class Dialect { Core330, Es300 };

std::string Prologue(Dialect dialect);
// The line that selects a program's shading.
std::string ShadingDefine(int shading);
extern const char* const kVertexBody;
extern const char* const kFragmentBody;

}  // namespace engine::gl
