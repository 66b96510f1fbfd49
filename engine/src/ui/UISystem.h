#pragma once
// The UI's part of the frame: keeps the enabled canvases, raycasters, event systems,
// layout groups and joysticks of one world; at every input step (and before drawing) it
// sizes the root canvases to the screen and runs the layout groups, then hands each input
// event to the current event system; after the updates it advances the tint fades.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/World.h"
#include "engine/src/input/InputSystem.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class Joystick;
class LayoutGroup;
class RichTextWorld;

class UISystem : public FrameSystem, public InputListener {
 public:
  explicit UISystem(World& world) : world_(world) {}
  // The system of that world, hooked into its input step.
  static UISystem& Of(World& world);
  // The current world's, or null (never creates one).
  static UISystem* Current();

  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);
  void AddRaycaster(GraphicRaycaster& r);
  void RemoveRaycaster(GraphicRaycaster& r);
  void AddEventSystem(EventSystem& e);
  void RemoveEventSystem(EventSystem& e);
  void AddLayoutGroup(LayoutGroup& g);
  void RemoveLayoutGroup(LayoutGroup& g);
  void AddJoystick(Joystick& j);
  void RemoveJoystick(Joystick& j);
  void AddFade(Graphic& g);
  void AddWorldText(RichTextWorld& t);
  void RemoveWorldText(RichTextWorld& t);

  // The enabled canvases and world texts (what the renderer draws).
  const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }
  const std::vector<Ref<RichTextWorld>>& worldTexts() const { return worldTexts_; }

  Ref<EventSystem> currentEventSystem();
  void SetCurrentEventSystem(const Ref<EventSystem>& es);
  // The live, enabled raycasters.
  std::vector<GraphicRaycaster*> raycasters();

  // Root canvas sizes and scales, then the layout groups.
  void UpdateCanvases();
  void UpdateCanvas(Canvas& canvas);
  // Places the root canvases in hierarchy order (before a raycast).
  void RefreshRenderOrder();
  // Root canvas -> its place among the canvases in hierarchy order.
  int RenderOrderOf(const Canvas& rootCanvas) const;

  void AfterUpdate() override;
  void Render() override { UpdateCanvases(); }

  void OnInputBegin() override { UpdateCanvases(); }
  void OnInputEvent(const InputEvent& event) override;
  void OnInputEnd() override;

 private:
  void RunLayout();

  World& world_;
  bool hooked_ = false;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<GraphicRaycaster>> raycasters_;
  std::vector<Ref<EventSystem>> eventSystems_;
  std::vector<Ref<LayoutGroup>> layoutGroups_;
  std::vector<Ref<Joystick>> joysticks_;
  std::vector<Ref<Graphic>> fading_;
  std::vector<Ref<RichTextWorld>> worldTexts_;
  std::vector<std::pair<const Canvas*, int>> renderOrder_;
  std::vector<std::pair<int, Ref<LayoutGroup>>> layoutScratch_;
};

}  // namespace engine
