#pragma once
#include <string>

namespace engine {

struct Scene {
  std::string name;
  bool IsValid() const { return !name.empty(); }
};

class SceneManager {
 public:
  // Single mode, deferred to the end of the frame; several requests collapse to the last.
  static void LoadScene(const std::string& name);
  static Scene GetActiveScene();
};

}  // namespace engine
