#pragma once
// Covers the whole screen with a flat colour and fades the cover in and out, drawn with the
// immediate-mode GUI on every GUI event and timed by unscaled time: the timer advances by
// the frame's unscaled delta on each GUI event (layout, each input event, repaint), so a
// frame with two events advances a fade by twice the frame time, and a paused game still
// fades. By default the cover starts opaque and fades in by itself two frames after the
// manager is created. A fade-out can end in loading a scene. The drawing colour is left set.
//
// A fade with an interval of 0 or below (or NaN) completes at its first GUI event.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "pimzu/Utilities/SingletonMonoBehaviour.h"

namespace engine {
class Texture2D;
}

class FadeManager : public SingletonMonoBehaviour<FadeManager> {
 public:
  using Action = std::function<void()>;

  // Set in the editor.
  bool isAwakeFade = false;  // the cover is opaque from creation on, without fading
  bool isAutoFadeIn = true;  // opaque at creation, then a fade-in by itself
  engine::Color fadeColor{0, 0, 0, 1};
  engine::Event<> onFadeInEnd;
  engine::Event<> onFadeOutEnd;

  bool IsFade() const { return fadeAlpha > 0; }
  bool IsFading() const { return isFading; }

  void FadeIn(float interval = 1);
  void FadeIn(float interval, Action callback);
  // To the current colour.
  void FadeOut(float interval, Action callback);
  void FadeOut(float interval, Action callback, const engine::Color& color);
  // Loads the scene by name (replacing the open one) when the fade-out completes.
  void FadeOutToTransition(float interval, const std::string& sceneName);
  void Show() { fadeAlpha = 1; }
  void Hide() { fadeAlpha = 0; }

  void Awake() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  // One started fade: its interval and callback with the manager.
  struct Fade {
    FadeManager* manager;
    float interval;
    Action callback;
    bool in;
    void Step(float t);
  };
  void Begin(float interval, Action callback, bool in);

  engine::Ref<engine::Texture2D> texture;
  float fadeAlpha = 0;
  bool isFading = false;
  float timer = 0;
  std::function<void(float)> fadeFunc;
  unsigned fadeStarts_ = 0;
};
