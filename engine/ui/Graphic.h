#pragma once
// Base of everything the UI draws: a colour, a material and a mesh over the rectangle, and
// the raycast target flag that makes it take pointer input.
//
// The tint layer (what selectables and toggles fade) is kept apart from color and
// multiplies it when drawn; neither overwrites the other.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
class Texture;
template <class C>
class TypeBuilder;

class Graphic : public MonoBehaviour {
 public:
  virtual const Color& color() const { return color_; }
  virtual void set_color(const Color& value);
  bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool value) { raycastTarget_ = value; }

  // The assigned material, else the toolkit's shared default UI material.
  virtual Ref<Material> material() const;
  virtual void set_material(const Ref<Material>& value);
  static Ref<Material> defaultGraphicMaterial();
  // What the graphic draws from; empty means white.
  virtual Ref<Texture> mainTexture() const { return {}; }

  // The tint layer.
  Color tintColor() const { return tint_; }
  void SetTintColor(const Color& value);
  // Fades the tint to targetColor (alpha only when useRGB is false, rgb only when useAlpha
  // is false) over duration seconds, in real time when ignoreTimeScale; at once when the
  // duration is not positive.
  void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                      bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // color × tint × the canvas groups' alpha: what is drawn.
  Color drawColor() const;

  Ref<RectTransform> rectTransform() const;
  // The nearest canvas above (or on) this object.
  Ref<Canvas> canvas() const;
  Rect GetPixelAdjustedRect() const;

  // After the rectangle test: the raycast filters on this object and above (canvas groups
  // included) must all accept the point.
  virtual bool Raycast(Vector2 screenPoint, const Ref<Camera>& eventCamera) const;

  // Builds the mesh through OnPopulateMesh (what the renderer calls).
  void PopulateMesh(VertexHelper& vh);
  void SetAllDirty() { ++dirtyVersion_; }
  void SetVerticesDirty() { ++dirtyVersion_; }
  void SetMaterialDirty() { ++dirtyVersion_; }
  unsigned dirtyVersion() const { return dirtyVersion_; }

  // Advances a running fade (the UI system calls it once per frame).
  bool StepTint(float scaledDelta, float unscaledDelta);

  static void Reflect(TypeBuilder<Graphic>& t);

 protected:
  // Default: one quad over the rectangle in color.
  virtual void OnPopulateMesh(VertexHelper& vh);

  Color color_{1, 1, 1, 1};
  bool raycastTarget_ = true;
  Ref<Material> material_;

 private:
  Color tint_{1, 1, 1, 1};
  Color tintFrom_{1, 1, 1, 1};
  Color tintTo_{1, 1, 1, 1};
  float tintElapsed_ = 0;
  float tintDuration_ = 0;
  bool tintRealtime_ = true;
  bool tintRunning_ = false;
  unsigned dirtyVersion_ = 0;
};

}  // namespace engine
