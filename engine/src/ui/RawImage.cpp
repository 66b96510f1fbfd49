/*
 * Draws one texture as a rectangle of two triangles, with uvRect choosing which part of the
 * texture is shown. The setters store a value and mark only the material or only the vertices
 * dirty.
 */
#include "engine/ui/RawImage.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

void RawImage::set_texture(const Ref<Texture>& value) {
  texture_ = value;
  SetMaterialDirty();
}

void RawImage::set_uvRect(const Rect& value) {
  uvRect_ = value;
  SetVerticesDirty();
}

// Corners go bottom left, top left, top right, bottom right, and the triangles share the 0-2
// diagonal. A uvRect two units wide spans the texture's width twice.
void RawImage::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  Color32 c = color();
  const Rect& uv = uvRect_;
  vh.Clear();
  vh.AddVert(Vector3{r.xMin(), r.yMin(), 0}, c, Vector2{uv.xMin(), uv.yMin()});
  vh.AddVert(Vector3{r.xMin(), r.yMax(), 0}, c, Vector2{uv.xMin(), uv.yMax()});
  vh.AddVert(Vector3{r.xMax(), r.yMax(), 0}, c, Vector2{uv.xMax(), uv.yMax()});
  vh.AddVert(Vector3{r.xMax(), r.yMin(), 0}, c, Vector2{uv.xMax(), uv.yMin()});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
  t.Base<Graphic>().Field("texture", &RawImage::texture_).Field("uvRect", &RawImage::uvRect_);
}

ENGINE_TYPE(RawImage) { RawImage::Reflect(t); }

}  // namespace engine
