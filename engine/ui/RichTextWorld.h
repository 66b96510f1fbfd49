#pragma once
// The rich-text stand-in's text in world space (not on a canvas; takes no pointer input).
// Drawn in the camera passes as placed: its rectangle in the object's local units, font
// sizes in tenths of a unit (36 is 3.6 units); with faceCamera it turns to face the camera
// that draws it. Under a canvas it draws as that canvas's text.
#include "engine/ui/RichTextBase.h"

namespace engine {

class RichTextWorld : public RichTextBase {
 public:
  RichTextWorld() { raycastTarget_ = false; }

  bool faceCamera() const { return faceCamera_; }
  void set_faceCamera(bool v) { faceCamera_ = v; }

  static constexpr float kUnitsPerFontSize = 0.1f;

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend struct RichTextWorldFields;
  bool faceCamera_ = false;
};

}  // namespace engine
