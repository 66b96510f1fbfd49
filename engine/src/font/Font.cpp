/*
 * Turns font names, fontconfig patterns or paths into font files, and keeps one process-wide
 * default font built from a Latin and a Japanese setting. The settings start from environment
 * variables and can be replaced at run time, which discards the default font so that the next
 * request builds a new one. A Font looks up its files on first use and keeps the result.
 */
#include "engine/font/Font.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace engine {

namespace {

std::string EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return v && *v ? std::string(v) : std::string(fallback);
}

struct Settings {
  std::string latin = EnvOr("SANDGAME_FONT", "DejaVu Sans");
  std::string japanese = EnvOr("SANDGAME_FONT_JA", ":lang=ja");
  std::unique_ptr<Font> shared;
};

Settings& settings() {
  // Built on first use, so the environment is read once and later changes to it have no effect.
  static Settings s;
  return s;
}

}  // namespace

Font::Font(std::vector<std::string> faces) : faces_(std::move(faces)) {
  // Reads the member faces_, because the parameter has already been moved from.
  set_name(faces_.empty() ? std::string("Font") : faces_.front());
}

Ref<Font> Font::Default() {
  Settings& s = settings();
  // Latin comes first, and that order carries through files() to decide which face is tried first.
  if (!s.shared) s.shared = std::make_unique<Font>(std::vector<std::string>{s.latin, s.japanese});
  return Ref<Font>(s.shared.get());
}

void Font::SetFontSettings(std::string latin, std::string japanese) {
  Settings& s = settings();
  s.latin = std::move(latin);
  s.japanese = std::move(japanese);
  s.shared.reset();
}
const std::string& Font::latinSetting() { return settings().latin; }
const std::string& Font::japaneseSetting() { return settings().japanese; }

std::string Font::Resolve(const std::string& patternOrPath) {
  if (patternOrPath.empty()) return {};
  std::error_code ec;
  if (patternOrPath.find('/') != std::string::npos) {
    // Anything with a slash is a path and bypasses fontconfig. The error_code overload reports a
    // failed lookup as false instead of throwing.
    return std::filesystem::is_regular_file(patternOrPath, ec) ? patternOrPath : std::string();
  }
  if (!FcInit()) return {};
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternOrPath.c_str()));
  if (!pattern) return {};
  // Fontconfig expects both substitutions to be applied to the pattern before FcFontMatch.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  if (match) {
    FcChar8* file = nullptr;
    // The string belongs to match, so it is copied into path before match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) path = reinterpret_cast<char*>(file);
    // A language pattern must find a font that covers the language, not the default face.
    const std::string lang = ":lang=";
    auto at = patternOrPath.find(lang);
    if (!path.empty() && at != std::string::npos) {
      FcLangSet* langs = nullptr;
      // Takes everything after ":lang=" up to the end, so the language must be the last part of
      // the pattern: ":lang=ja" gives "ja". A face that differs only in territory is still
      // accepted.
      std::string wanted = patternOrPath.substr(at + lang.size());
      if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) != FcResultMatch || !langs ||
          FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(wanted.c_str())) == FcLangDifferentLang)
        path.clear();
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

const std::vector<std::string>& Font::files() const {
  if (!resolved_) {
    // Set before the search, so a font for which nothing was found is not searched for again.
    resolved_ = true;
    for (const auto& f : faces_) {
      std::string path = Resolve(f);
      // Names without a file are dropped, so positions here need not match those in faces_.
      if (!path.empty()) files_.push_back(path);
    }
  }
  return files_;
}

}  // namespace engine
