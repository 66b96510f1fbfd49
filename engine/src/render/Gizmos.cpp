/*
 * Keeps one color and matrix shared by all callers, starting as white and identity; getters return
 * copies, so changes need the setters.
 */
#include "engine/render/Gizmos.h"

namespace engine {

namespace {
struct State {
  Color color = Color::white;
  Matrix4x4 matrix = Matrix4x4::identity;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

Color Gizmos::color() { return S().color; }
void Gizmos::set_color(const Color& color) { S().color = color; }
Matrix4x4 Gizmos::matrix() { return S().matrix; }
void Gizmos::set_matrix(const Matrix4x4& matrix) { S().matrix = matrix; }

}  // namespace engine
