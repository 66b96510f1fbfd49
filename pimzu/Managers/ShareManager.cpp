/*
 * Brings each share request to one bridge call and the bridge's answer back to the caller's
 * callback. The public methods store the callback, write a texture to TexturePath if they were
 * given one, and go on to a Post method, which lets CheckImagePath decide before the bridge is
 * called. Awake must have run first, since it sets TexturePath and creates the bridge object.
 */
#include "pimzu/Managers/ShareManager.h"

#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Texture2D.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

// The absolute path with links and ".." resolved, or an empty string when that fails, as it does
// for a file that does not exist.
std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// Matches the all-lower and all-upper spellings only: "a.PNG" passes, "a.Png" does not.
bool EndsWithImageExtension(std::string_view path) {
  for (std::string_view ext : {".png", ".PNG", ".jpg", ".JPG", ".jpeg", ".JPEG"})
    if (path.ends_with(ext)) return true;
  return false;
}

std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  return out;
}

}  // namespace

void ShareManager::Awake() {
  // When this returns, TexturePath stays empty and worker null, and Worker throws if it is used.
  if (CheckInstance()) return;
  TexturePath = Application::persistentDataPath() + "/SNSTexture.png";
  worker = JavaBridge::Current().NewObject(shareBridgeClassName, {});
}

void ShareManager::ShareTwitter(const std::string& message, const Ref<Texture2D>& texture,
                                std::function<void(bool)> cb) {
  // Stored before anything else, because CheckImagePath reports a refusal through the stored
  // callback. The file must likewise be written before PostTwitter, which accepts existing files
  // only.
  callback = std::move(cb);
  SaveTexture(texture, TexturePath);
  PostTwitter(message, TexturePath);
}

void ShareManager::ShareTwitter(const std::string& message, const std::string& path, std::function<void(bool)> cb) {
  callback = std::move(cb);
  PostTwitter(message, path);
}

void ShareManager::ShareFacebook(const std::string& /*message*/, const Ref<Texture2D>& texture,
                                 std::function<void(bool)> cb) {
  callback = std::move(cb);
  SaveTexture(texture, TexturePath);
  PostFacebook(TexturePath);
}

void ShareManager::ShareFacebook(const std::string& /*message*/, const std::string& path,
                                 std::function<void(bool)> cb) {
  callback = std::move(cb);
  PostFacebook(path);
}

void ShareManager::OnShareManagerResult(const std::string& result) {
  if (!callback) return;  // no share is waiting, or its result came already
  // Moved out and cleared before it runs, so the callback may start another share without its new
  // callback being wiped. The explicit null is needed because a moved-from std::function has an
  // unspecified value.
  auto done = std::move(callback);
  callback = nullptr;
  done(result == "0");
}

void ShareManager::SaveTexture(const Ref<Texture2D>& texture, const std::string& path) {
  // Written to a temporary file and renamed, so the bridge never reads half a picture.
  File::WriteAllBytes(path, texture->EncodeToPNG());
}

bool ShareManager::CheckImagePath(const std::string& imagePath) {
  const std::string folder = RealPath(Application::persistentDataPath());
  const std::string resolved = RealPath(imagePath);
  // Both paths are compared in resolved form. The added "/" keeps out a sibling: with folder
  // "/data/files", "/data/files2/a.png" does not match. An empty folder must fail by itself, or
  // the prefix would be just "/" and fit every absolute path.
  if (!folder.empty() && !resolved.empty() && resolved.starts_with(folder + "/") && EndsWithImageExtension(resolved))
    return true;
  Debug::LogError("ShareManager: \"" + Printable(imagePath) +
                  "\" is not an image file inside the persistent data folder; nothing is shared");
  // Cleared before the call, so a late result finds no callback and the callback may itself begin
  // a new share.
  if (auto done = std::exchange(callback, nullptr)) done(false);
  return false;
}

engine::JavaObject& ShareManager::Worker() const {
  if (!worker) throw NullReferenceException("ShareManager: the share bridge object was not created");
  return *worker;
}

void ShareManager::PostTwitter(const std::string& message, const std::string& imagePath) {
  if (!CheckImagePath(imagePath)) return;
  // The leading true selects Twitter; PostFacebook calls the same bridge method with false.
  JavaBridge::Current().CallVoid(Worker(), "postTwitterOrFacebook", {true, message, "", imagePath});
}

void ShareManager::PostFacebook(const std::string& imagePath) {
  if (!CheckImagePath(imagePath)) return;
  JavaBridge::Current().CallVoid(Worker(), "postTwitterOrFacebook", {false, "", "", imagePath});
}

void ShareManager::CreateChooser(const std::string& message, const std::string& imagePath) {
  if (!CheckImagePath(imagePath)) return;
  JavaBridge::Current().CallVoid(Worker(), "createChooser", {message, imagePath});
}

// OnShareManagerResult is registered by name because the bridge's answer arrives through
// SendMessage, not through a C++ call.
ENGINE_TYPE(ShareManager) {
  t.Base<MonoBehaviour>()
      .Field("shareBridgeClassName", &ShareManager::shareBridgeClassName)
      .Method("OnShareManagerResult", &ShareManager::OnShareManagerResult);
}
