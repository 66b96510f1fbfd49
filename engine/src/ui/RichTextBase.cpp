/*
 * Holds the text and style settings shared by rich text components, and hands them to
 * RichTextParser when runs or tag-free text are asked for. Nothing parsed is cached here, so each
 * call parses the current text again.
 */
#include "engine/ui/RichTextBase.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/text/Utf16.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

void RichTextBase::set_text(const std::string& value) {
  // Setting the same text again causes no rebuild.
  if (value == text_) return;
  text_ = value;
  SetVerticesDirty();
}
void RichTextBase::set_fontSize(float v) {
  fontSize_ = v;
  SetVerticesDirty();
}
void RichTextBase::set_richText(bool v) {
  richText_ = v;
  SetVerticesDirty();
}
void RichTextBase::set_alignment(TextAnchor v) {
  alignment_ = v;
  SetVerticesDirty();
}
void RichTextBase::set_font(const Ref<Font>& value) {
  font_ = value;
  SetAllDirty();
}

// The component's color and size are the style outside any tag, and the base for relative and
// percent sizes.
std::vector<RichTextRun> RichTextBase::GetRuns() const {
  RichTextStyle base;
  base.color = color();
  base.size = fontSize_;
  return RichTextParser::Parse(text(), base, richText_);
}

std::string RichTextBase::GetParsedText() const { return RichTextParser::ParsedText(text(), richText_); }

int RichTextBase::visibleLength() const { return Utf16::Length(GetParsedText()); }

// Leaves the mesh empty: this class produces no glyph geometry itself.
void RichTextBase::OnPopulateMesh(VertexHelper& vh) { vh.Clear(); }

void RichTextBase::Reflect(TypeBuilder<RichTextBase>& t) {
  t.Base<Graphic>()
      .Field("text", &RichTextBase::text_)
      .Field("fontSize", &RichTextBase::fontSize_)
      .Field("richText", &RichTextBase::richText_)
      .Field("alignment", &RichTextBase::alignment_);
}

ENGINE_TYPE(RichTextBase) { RichTextBase::Reflect(t); }

}  // namespace engine
