#pragma once
// Screenshots of the finished frame into the data folder.
#include <string>
#include <string_view>

namespace engine {

class ScreenCapture {
 public:
  // At the end of this frame (after the GUI), the frame is read back, encoded as PNG and
  // written atomically to Application::persistentDataPath()/fileName. Only a bare file
  // name of [A-Za-z0-9._-] other than "." and ".." is taken; anything else (a path, an
  // empty name) logs an error and writes nothing. Without a GPU the picture is black.
  static void CaptureScreenshot(const std::string& fileName);
  static bool IsValidFileName(std::string_view fileName);
};

}  // namespace engine
