/*
 * Checks a screenshot's bare file name, joins it to the persistent data folder and hands the path
 * to the running world's render system as a request. A bad name or a missing world is logged and
 * nothing is requested.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Application.h"
#include "engine/base/Debug.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool ScreenCapture::IsValidFileName(std::string_view name) {
  // The two dot names would pass the character test below, although they name folders.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Path separators are not in the set, so the joined path stays directly inside the data
    // folder.
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

void ScreenCapture::CaptureScreenshot(const std::string& fileName) {
  if (!IsValidFileName(fileName)) {
    // Quoted with its length: the name may hold anything, line breaks included.
    std::string shown;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would all
    // turn into question marks.
    for (char c : fileName) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    Debug::LogError("ScreenCapture.CaptureScreenshot: \"" + shown +
                    "\" is not a bare file name (letters, digits, '.', '_' and '-' only)");
    return;
  }
  World* world = World::Find(nullptr);
  if (!world) {
    Debug::LogError("ScreenCapture.CaptureScreenshot: no frame is running");
    return;
  }
  world->GetSystem<RenderSystem>().RequestScreenshot(Application::persistentDataPath() + "/" + fileName);
}

}  // namespace engine
