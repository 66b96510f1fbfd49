#pragma once
// A texture over the rectangle through a UV rectangle (which repeats with a Repeat wrap
// mode, so moving it scrolls the texture).
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  Ref<Texture> texture() const { return texture_; }
  void set_texture(const Ref<Texture>& value);
  Rect uvRect() const { return uvRect_; }
  void set_uvRect(const Rect& value);
  Ref<Texture> mainTexture() const override { return texture_; }

  static void Reflect(TypeBuilder<RawImage>& t);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
