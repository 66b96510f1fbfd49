#pragma once
// Editor debug drawing: only its state (the colour and the matrix applied to what is drawn)
// is kept; the drawing calls draw nothing in the game.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Gizmos {
 public:
  static Color color();
  static void set_color(const Color& color);
  static Matrix4x4 matrix();
  static void set_matrix(const Matrix4x4& matrix);

  static void DrawLine(const Vector3&, const Vector3&) {}
  static void DrawRay(const Vector3&, const Vector3&) {}
  static void DrawWireSphere(const Vector3&, float) {}
  static void DrawSphere(const Vector3&, float) {}
  static void DrawWireCube(const Vector3&, const Vector3&) {}
  static void DrawCube(const Vector3&, const Vector3&) {}
};

}  // namespace engine
