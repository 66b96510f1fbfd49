#pragma once
// Screenshots into the persistent data folder: a capture with hooks just before and just
// after it (to hide and show UI), reading the picture back as a texture or sprite, and
// sharing it through the share manager.
//
// shareImageFileName must be a bare file name ending in ".png" (letters, digits, '.', '_'
// and '-'; not "." or ".."); any other name is refused with an error before anything is
// deleted, read or shared (a refused share calls back with false at once). The wait for the
// picture ends after 5 s of real time with an error and without the callback.
#include <functional>
#include <string>

#include "engine/core/Coroutine.h"
#include "pimzu/Utilities/SingletonMonoBehaviour.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

class ScreenShotManager : public SingletonMonoBehaviour<ScreenShotManager> {
 public:
  static constexpr double kCaptureTimeoutSeconds = 5.0;

  // Returned when no valid screenshot can be read.
  engine::Ref<engine::Texture2D> defaultScreenShotTexture;
  std::string shareImageFileName = "ScreenShot.png";

  // "<persistent data folder>/<shareImageFileName>".
  std::string ImagePath() const;
  bool ExistsScreenShot() const;

  void Awake() override;

  void CaptureScreenShot(std::function<void()> justBeforeAction, std::function<void()> justAfterAction,
                         std::function<void()> callback);
  // The screenshot decoded into a new texture; defaultScreenShotTexture when the file is
  // missing, unreadable or no image.
  engine::Ref<engine::Texture2D> GetTexture();
  engine::Ref<engine::Sprite> GetSprite();
  // Through the share manager, with ImagePath; Facebook posts no message.
  void ShareTwitter(const std::string& message, std::function<void(bool)> callback);
  void ShareFacebook(const std::string& message, std::function<void(bool)> callback);

 private:
  engine::Routine Capture(std::function<void()> justBeforeAction, std::function<void()> justAfterAction,
                          std::function<void()> callback);
  bool CheckFileName() const;
};
