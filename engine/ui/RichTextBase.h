#pragma once
// The rich-text stand-in's common text: text, font size, colour and the tags of
// RichTextParser. RichText draws on a canvas, RichTextWorld in the world.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

class RichTextBase : public Graphic {
 public:
  virtual const std::string& text() const { return text_; }
  virtual void set_text(const std::string& value);
  void SetText(const std::string& value) { set_text(value); }
  float fontSize() const { return fontSize_; }
  void set_fontSize(float v);
  bool richText() const { return richText_; }
  void set_richText(bool v);
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor v);
  Ref<Font> font() const { return font_; }
  void set_font(const Ref<Font>& value);

  // The styled runs of the current text.
  std::vector<RichTextRun> GetRuns() const;
  // The text as shown (tags removed).
  std::string GetParsedText() const;
  // Shown characters in UTF-16 units.
  int visibleLength() const;

  static void Reflect(TypeBuilder<RichTextBase>& t);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

  std::string text_;

 private:
  float fontSize_ = 36;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  Ref<Font> font_;
};

}  // namespace engine
