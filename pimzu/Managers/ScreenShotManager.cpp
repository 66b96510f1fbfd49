/*
 * Takes a screenshot into one named file and hands that file on as a texture, a sprite or a share.
 * CaptureScreenShot checks the name and starts the Capture coroutine, which spreads the work over
 * several frames. The reading and sharing methods work from the file on disk and keep no record of
 * a capture, so a picture taken earlier serves them too. ImagePath joins folder and name
 * unchecked, so each use of the file tests the name first.
 */
#include "pimzu/Managers/ScreenShotManager.h"

#include <exception>

#include "engine/base/Debug.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Format.h"
#include "pimzu/Extensions/Texture2DExtensions.h"
#include "pimzu/Extensions/TextureExtensions.h"
#include "pimzu/Managers/ShareManager.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

std::string ScreenShotManager::ImagePath() const {
  return Format("{0}/{1}", Application::persistentDataPath(), shareImageFileName);
}

bool ScreenShotManager::CheckFileName() const {
  const std::string& name = shareImageFileName;
  if (ScreenCapture::IsValidFileName(name) && name.ends_with(".png")) return true;
  std::string shown;
  // The cast keeps bytes above 0x7F: as a signed char they would be negative and count as below
  // 0x20. Control characters become '?', so "a\nb.png" is logged on one line as "a?b.png".
  for (char c : name) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  Debug::LogError("ScreenShotManager: \"" + shown +
                  "\" is not a bare .png file name (letters, digits, '.', '_' and '-' only)");
  return false;
}

// Makes the same test as CheckFileName but logs nothing; a refused name simply counts as no
// screenshot.
bool ScreenShotManager::ExistsScreenShot() const {
  const std::string& name = shareImageFileName;
  return ScreenCapture::IsValidFileName(name) && name.ends_with(".png") && File::Exists(ImagePath());
}

void ScreenShotManager::Awake() {
  if (CheckInstance()) return;
}

void ScreenShotManager::CaptureScreenShot(std::function<void()> justBeforeAction,
                                          std::function<void()> justAfterAction, std::function<void()> callback) {
  // Capture deletes and waits for ImagePath without looking at the name, so the check has to come
  // before it starts.
  if (!CheckFileName()) return;
  StartCoroutine(Capture(std::move(justBeforeAction), std::move(justAfterAction), std::move(callback)));
}

// The three functions are taken by value because the coroutine runs on after its caller has
// returned. All three are called unchecked, so none may be empty.
Routine ScreenShotManager::Capture(std::function<void()> justBeforeAction, std::function<void()> justAfterAction,
                                   std::function<void()> callback) {
  // The path to wait for is fixed here, while the capture below reads shareImageFileName again, so
  // the name must not change in between.
  const std::string path = ImagePath();
  // The wait below must not be satisfied by an earlier picture.
  if (File::Exists(path)) File::Delete(path);
  co_await NextFrame();
  justBeforeAction();
  // What justBeforeAction hides must first be drawn as hidden, so the capture waits for the end of
  // that same frame.
  co_await WaitForEndOfFrame();
  ScreenCapture::CaptureScreenshot(shareImageFileName);
  co_await NextFrame();
  justAfterAction();
  const double start = Time::realtimeSinceStartupAsDouble();
  while (!File::Exists(path)) {
    // With a start at 10.0 s the wait gives up in the first frame at or after 15.0 s.
    if (Time::realtimeSinceStartupAsDouble() - start >= kCaptureTimeoutSeconds) {
      Debug::LogError(Format("ScreenShotManager: no screenshot at {0} after {1} s", path, kCaptureTimeoutSeconds));
      co_return;
    }
    co_await NextFrame();
  }
  callback();
}

Ref<Texture2D> ScreenShotManager::GetTexture() {
  if (!CheckFileName()) return defaultScreenShotTexture;
  Ref<Texture2D> texture;
  try {
    std::vector<std::uint8_t> bytes = File::ReadAllBytes(ImagePath());
    texture = NewAsset<Texture2D>(2, 2);
    texture->LoadImage(bytes);
    if (!TextureExtensions::isBogus(texture)) return texture;
  } catch (const std::exception&) {
    // Missing or unreadable: the default picture stands in.
  }
  // Reached with a texture when decoding threw or gave a bogus picture, and with null when reading
  // the file already failed. A texture made here but not returned has no other owner, so it is
  // destroyed.
  if (texture) Object::DestroyImmediate(texture);
  return defaultScreenShotTexture;
}

Ref<Sprite> ScreenShotManager::GetSprite() { return Texture2DExtensions::ToSprite(GetTexture()); }

void ScreenShotManager::ShareTwitter(const std::string& message, std::function<void(bool)> callback) {
  if (!CheckFileName()) {
    if (callback) callback(false);
    return;
  }
  // Passing a path picks the overload that shares the file as it is, without encoding it again. A
  // file that does not exist is refused there, with false to the callback.
  if (Ref<ShareManager> share = ShareManager::Instance()) share->ShareTwitter(message, ImagePath(), std::move(callback));
}

void ScreenShotManager::ShareFacebook(const std::string& message, std::function<void(bool)> callback) {
  if (!CheckFileName()) {
    if (callback) callback(false);
    return;
  }
  if (Ref<ShareManager> share = ShareManager::Instance()) share->ShareFacebook(message, ImagePath(), std::move(callback));
}

ENGINE_TYPE(ScreenShotManager) {
  t.Base<MonoBehaviour>()
      .Field("defaultScreenShotTexture", &ScreenShotManager::defaultScreenShotTexture)
      .Field("shareImageFileName", &ScreenShotManager::shareImageFileName);
}
