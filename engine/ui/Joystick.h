#pragma once
// The floating on-screen joystick. Its own rectangle is the touch area and a raycast
// target (drawn as nothing), so panels drawn after it block it.
//
// Pointer down in the area: pressed, the base appears under the pointer, axes 0. Drag: the
// pointer's offset from the base divided by the base radius, clamped to length 1, and 0
// below the dead zone. Pointer up: pressed false, axes 0, base hidden. The arrow keys and
// WASD set the same axes (and pressed while held) when no pointer holds the stick. Hide()
// hides the base only; pressed stays as it is.
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

class Joystick : public Graphic,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler {
 public:
  enum class AxisOptions : int { Both = 0, Horizontal = 1, Vertical = 2 };

  Joystick() { color_ = Color{1, 1, 1, 0}; }

  bool pressed = false;

  float Horizontal() const;
  float Vertical() const;
  Vector2 Direction() const { return Vector2{Horizontal(), Vertical()}; }
  void Hide();

  // The base (moved under the pointer) and the handle inside it.
  Ref<RectTransform> background() const { return background_; }
  void set_background(const Ref<RectTransform>& v) { background_ = v; }
  Ref<RectTransform> handle() const { return handle_; }
  void set_handle(const Ref<RectTransform>& v) { handle_ = v; }
  // In reference (canvas) pixels.
  float baseRadius() const { return baseRadius_; }
  void set_baseRadius(float v);
  float handleRadius() const { return handleRadius_; }
  void set_handleRadius(float v);
  float deadZone() const { return deadZone_; }
  void set_deadZone(float v) { deadZone_ = v < 0 ? 0 : v; }
  // How far the handle travels, in base radii.
  float handleRange() const { return handleRange_; }
  void set_handleRange(float v) { handleRange_ = v < 0 ? 0 : v; }
  AxisOptions axisOptions() const { return axisOptions_; }
  void set_axisOptions(AxisOptions v) { axisOptions_ = v; }
  // Snapping turns an axis into -1, 0 or 1 (by the stick's angle).
  bool snapX() const { return snapX_; }
  void set_snapX(bool v) { snapX_ = v; }
  bool snapY() const { return snapY_; }
  void set_snapY(bool v) { snapY_ = v; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

  // Reads the keys (the UI system calls it at every input step).
  void UpdateKeyboard();

  static void Reflect(TypeBuilder<Joystick>& t);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  void ApplySizes();
  void SetInput(Vector2 raw);
  void PlaceHandle();
  float SnapFloat(float value, int axis) const;

  Ref<RectTransform> background_;
  Ref<RectTransform> handle_;
  float baseRadius_ = 130;
  float handleRadius_ = 55;
  float deadZone_ = 0.05f;
  float handleRange_ = 1;
  AxisOptions axisOptions_ = AxisOptions::Both;
  bool snapX_ = false;
  bool snapY_ = false;
  Vector2 input_{0, 0};
  bool pointerHeld_ = false;
  int pointerId_ = 0;
  bool keyboardHeld_ = false;
};

}  // namespace engine
