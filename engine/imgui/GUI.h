#pragma once
// Immediate-mode drawing from OnGUI: textures stretched over rectangles in pixels with a
// top-left origin, tinted by GUI::color, drawn over the scene and the canvases. Draw calls
// count on Repaint events only. The frame's commands are kept for the renderer (and tests).
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture;

enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

struct GUIDrawCommand {
  Rect position;  // pixels, top-left origin
  Ref<Texture> texture;
  Color color;
  bool alphaBlend = true;
  Rect uv{0, 0, 1, 1};  // the part of the texture shown
};

class GUI {
 public:
  // Global and persistent until set again.
  static Color color() { return color_; }
  static void set_color(const Color& value) { color_ = value; }

  // A missing texture logs an error and draws nothing.
  static void DrawTexture(const Rect& position, const Ref<Texture>& image);
  static void DrawTexture(const Rect& position, const Ref<Texture>& image, ScaleMode scaleMode,
                          bool alphaBlend = true);

 private:
  static inline Color color_{1, 1, 1, 1};
};

// The current world's GUI commands: this frame's (drawn in the GUI phase) and, after the
// end of the frame, the last frame's. Made with its world, it adds the GUI pass to the
// kinds the world draws.
class GUIRecorder : public FrameSystem {
 public:
  explicit GUIRecorder(World& world);
  void Record(const GUIDrawCommand& command) { pending_.push_back(command); }
  const std::vector<GUIDrawCommand>& pending() const { return pending_; }
  const std::vector<GUIDrawCommand>& lastFrame() const { return last_; }
  void EndOfFrame() override {
    last_.swap(pending_);
    pending_.clear();
  }

 private:
  std::vector<GUIDrawCommand> pending_;
  std::vector<GUIDrawCommand> last_;
};

}  // namespace engine
