#pragma once
// Shares an image, with a message, to Twitter or Facebook through the share bridge (an
// Android class, shareBridgeClassName; one instance made when the manager is created). The
// bridge answers with a text to OnShareManagerResult on the object named "ShareManager":
// "0" is success. One share is pending at a time: each share call replaces the callback,
// a callback runs for the first result only, and a result with no callback is ignored.
//
// An image path must resolve (symbolic links followed) to an existing .png or .jpg file
// inside the persistent data folder; any other path is refused with an error and the
// callback gets false at once.
#include <functional>
#include <memory>
#include <string>

#include "engine/android/JavaBridge.h"
#include "pimzu/Utilities/SingletonMonoBehaviour.h"

namespace engine {
class Texture2D;
}

class ShareManager : public SingletonMonoBehaviour<ShareManager> {
 public:
  // The Android class of the share bridge.
  std::string shareBridgeClassName = "com.pimzu.plugin.ShareBridge";
  // "<persistent data folder>/SNSTexture.png" once created.
  std::string TexturePath;

  void Awake() override;

  void ShareTwitter(const std::string& message, const engine::Ref<engine::Texture2D>& texture,
                    std::function<void(bool)> callback);
  void ShareTwitter(const std::string& message, const std::string& path, std::function<void(bool)> callback);
  // The message is not sent to Facebook.
  void ShareFacebook(const std::string& message, const engine::Ref<engine::Texture2D>& texture,
                     std::function<void(bool)> callback);
  void ShareFacebook(const std::string& message, const std::string& path, std::function<void(bool)> callback);

  // The bridge's answer, through SendMessage.
  void OnShareManagerResult(const std::string& result);

 private:
  void SaveTexture(const engine::Ref<engine::Texture2D>& texture, const std::string& path);
  void PostTwitter(const std::string& message, const std::string& imagePath);
  void PostFacebook(const std::string& imagePath);
  void CreateChooser(const std::string& message, const std::string& imagePath);
  // True when the path may be handed to the bridge; otherwise logs, and fails the callback.
  bool CheckImagePath(const std::string& imagePath);
  engine::JavaObject& Worker() const;

  std::function<void(bool)> callback;
  std::shared_ptr<engine::JavaObject> worker;
};
