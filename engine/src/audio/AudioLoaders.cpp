// Catalogue loaders of the audio module: "AudioClip" (a .wav or .ogg file, named after its
// stem) and "AudioMixerGroup" ({"name": ..., "volume": 0..1}, a file or "file.json#member").
// A file that is no sound is a ContentError naming it and saying why.
#include <filesystem>

#include "engine/assets/AssetReadContext.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentPack.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/io/File.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {

// The file as messages name it: relative to the content root when it lies inside.
std::string Shown(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path shown = std::filesystem::relative(path, ContentPack::Root(), ec);
  if (ec || shown.empty() || shown.native().starts_with("..")) shown = path;
  return shown.generic_string();
}

std::unique_ptr<Object> LoadClip(const std::string& file) {
  std::filesystem::path path(file);
  std::vector<std::uint8_t> bytes;
  try {
    bytes = File::ReadAllBytes(file);
  } catch (const std::exception& e) {
    throw ContentError(Shown(path) + ": cannot be read (" + e.what() + ")");
  }
  try {
    return std::make_unique<AudioClip>(path.stem().string(), AudioDecoder::Decode(bytes));
  } catch (const Exception& e) {
    throw ContentError(Shown(path) + ": " + e.Message());
  }
}

std::unique_ptr<Object> LoadGroup(const std::string& file) {
  std::string where;
  Json j = AssetReadContext::ReadSource(file, where);
  AssetReadContext ctx(where);
  ctx.CheckKeys(j, {"name", "volume"});
  const float volume = ctx.Optional<float>(j, "volume", 1.0f);
  if (!(volume >= 0 && volume <= 1)) ctx.Fail("must be 0 to 1");
  return std::make_unique<AudioMixerGroup>(ctx.Optional<std::string>(j, "name", AssetReadContext::DefaultName(file)),
                                           volume);
}

[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader("AudioClip", typeid(AudioClip), &LoadClip, {".wav", ".ogg"});
  Assets::RegisterLoader("AudioMixerGroup", typeid(AudioMixerGroup), &LoadGroup, {".json"});
  return true;
}();

}  // namespace

}  // namespace engine
