#pragma once
// A typeface for texts: a primary font file and fallbacks tried in order for characters it
// lacks (the Latin font first, then one with Japanese glyphs). Files are found through
// fontconfig from the font settings; a setting may also be a file path.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Font : public Object {
 public:
  // Each entry is a file path or a fontconfig pattern ("DejaVu Sans", ":lang=ja").
  explicit Font(std::vector<std::string> faces);

  // The shared font built from the settings; texts without a font use it.
  static Ref<Font> Default();

  // The settings: SANDGAME_FONT and SANDGAME_FONT_JA override the defaults "DejaVu Sans"
  // and ":lang=ja". A change applies to fonts made afterwards (and to Default()).
  static void SetFontSettings(std::string latin, std::string japanese);
  static const std::string& latinSetting();
  static const std::string& japaneseSetting();

  // A pattern resolved to a file path through fontconfig; empty when nothing matches.
  static std::string Resolve(const std::string& patternOrPath);

  const std::vector<std::string>& faces() const { return faces_; }
  // Resolved file paths, in fallback order (unresolvable entries left out).
  const std::vector<std::string>& files() const;

 private:
  std::vector<std::string> faces_;
  mutable std::vector<std::string> files_;
  mutable bool resolved_ = false;
};

}  // namespace engine
