/*
 * Stores a string and its formatting settings on top of Graphic and marks the graphic dirty when a
 * setter runs. Only set_text compares with the old value first; the other setters mark dirty even
 * when nothing differs.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

void Text::set_text(const std::string& value) {
  // Lets callers assign the same string every frame at the cost of one comparison.
  if (value == text_) return;
  text_ = value;
  SetVerticesDirty();
}
void Text::set_font(const Ref<Font>& value) {
  font_ = value;
  // A new font affects more than the vertices, so this uses the broader mark.
  SetAllDirty();
}
void Text::set_fontSize(int v) {
  fontSize_ = v;
  SetVerticesDirty();
}
void Text::set_fontStyle(FontStyle v) {
  fontStyle_ = v;
  SetVerticesDirty();
}
void Text::set_alignment(TextAnchor v) {
  alignment_ = v;
  SetVerticesDirty();
}
void Text::set_supportRichText(bool v) {
  supportRichText_ = v;
  SetVerticesDirty();
}
void Text::set_lineSpacing(float v) {
  lineSpacing_ = v;
  SetVerticesDirty();
}
void Text::set_horizontalOverflow(HorizontalWrapMode v) {
  horizontalOverflow_ = v;
  SetVerticesDirty();
}
void Text::set_verticalOverflow(VerticalWrapMode v) {
  verticalOverflow_ = v;
  SetVerticesDirty();
}

void Text::OnPopulateMesh(VertexHelper& vh) { vh.Clear(); }

void Text::Reflect(TypeBuilder<Text>& t) {
  // Fields are bound to the members, so access through them does not pass through the setters'
  // dirty marks.
  t.Base<Graphic>()
      .Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize_)
      .Field("fontStyle", &Text::fontStyle_)
      .Field("alignment", &Text::alignment_)
      .Field("supportRichText", &Text::supportRichText_)
      .Field("lineSpacing", &Text::lineSpacing_)
      .Field("horizontalOverflow", &Text::horizontalOverflow_)
      .Field("verticalOverflow", &Text::verticalOverflow_);
}

ENGINE_TYPE(Text) { Text::Reflect(t); }

}  // namespace engine
