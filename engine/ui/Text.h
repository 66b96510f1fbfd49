#pragma once
// A UI text. The text is UTF-8; anything that depends on its length counts UTF-16 units
// (engine/text/Utf16.h). Glyphs are drawn by the renderer.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
 public:
  virtual const std::string& text() const { return text_; }
  virtual void set_text(const std::string& value);
  Ref<Font> font() const { return font_; }
  void set_font(const Ref<Font>& value);
  int fontSize() const { return fontSize_; }
  void set_fontSize(int v);
  FontStyle fontStyle() const { return fontStyle_; }
  void set_fontStyle(FontStyle v);
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor v);
  bool supportRichText() const { return supportRichText_; }
  void set_supportRichText(bool v);
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float v);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void set_horizontalOverflow(HorizontalWrapMode v);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void set_verticalOverflow(VerticalWrapMode v);

  static void Reflect(TypeBuilder<Text>& t);

 protected:
  // Glyph quads come with the renderer; no mesh until then.
  void OnPopulateMesh(VertexHelper& vh) override;

  std::string text_;

 private:
  Ref<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool supportRichText_ = true;
  float lineSpacing_ = 1;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
};

}  // namespace engine
