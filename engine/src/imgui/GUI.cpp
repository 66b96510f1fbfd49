/*
 * Turns a request to draw a texture into a command for the GUI pass. Nothing is drawn here: the
 * target rectangle and the shown part of the texture are worked out up front and handed to the
 * world's GUIRecorder, whose pending commands GUICollector later turns into quads.
 */
#include "engine/imgui/GUI.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/core/GUIEvent.h"
#include "engine/render/Texture.h"
#include "engine/src/imgui/GUICollector.h"
#include "engine/src/render/DrawKinds.h"

namespace engine {

GUIRecorder::GUIRecorder(World& world) { DrawKinds::Use<GUICollector>(world); }

void GUI::DrawTexture(const Rect& position, const Ref<Texture>& image) {
  DrawTexture(position, image, ScaleMode::StretchToFill, true);
}

void GUI::DrawTexture(const Rect& position, const Ref<Texture>& image, ScaleMode scaleMode, bool alphaBlend) {
  // Tested before the event type, so a null texture is reported during other GUI events too, not
  // just Repaint.
  if (!image) {
    Debug::LogError("GUI::DrawTexture: texture is null");
    return;
  }
  if (GUIEvent::current().type != GUIEventType::Repaint) return;
  World* world = World::Find("GUI.DrawTexture");
  if (!world) return;
  Rect r = position;
  Rect uv(0, 0, 1, 1);
  const float tw = static_cast<float>(image->width()), th = static_cast<float>(image->height());
  if (scaleMode != ScaleMode::StretchToFill && tw > 0 && th > 0 && r.width > 0 && r.height > 0) {
    const float sx = r.width / tw, sy = r.height / th;
    if (scaleMode == ScaleMode::ScaleToFit) {
      // The whole picture, centred inside.
      const float s = std::min(sx, sy), w = tw * s, h = th * s;
      // A 100x100 texture in a 200x100 rectangle: s = 1, so the picture is 100x100 and moves right
      // by 50.
      r = Rect(r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h);
    } else {
      // The rectangle filled; the picture's centre part shown.
      const float s = std::max(sx, sy);
      // The same sizes here give s = 2, u = 1, v = 0.5 and uv (0, 0.25, 1, 0.5): the middle half
      // of the height.
      const float u = r.width / (tw * s), v = r.height / (th * s);
      uv = Rect((1 - u) / 2, (1 - v) / 2, u, v);
    }
  }
  world->GetSystem<GUIRecorder>().Record({r, image, color_, alphaBlend, uv});
}

}  // namespace engine
