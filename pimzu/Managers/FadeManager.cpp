#include "pimzu/Managers/FadeManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/imgui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Texture2D.h"
#include "engine/screen/Screen.h"
#include "pimzu/Extensions/ActionExtensions.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"

using engine::Color;

void FadeManager::Fade::Step(float t) {
  // p = t / interval, except that an interval that is not positive is over at once (no 0 / 0).
  const bool over = !(interval > 0) || t >= interval;
  const float p = interval > 0 ? engine::Mathf::Clamp(t / interval, 0.0f, 1.0f) : 1.0f;
  manager->fadeAlpha = in ? 1 - p : p;
  if (!over) return;
  manager->isFading = false;
  if (in)
    manager->onFadeInEnd.Invoke();
  else
    manager->onFadeOutEnd.Invoke();
  callback();
}

void FadeManager::Begin(float interval, Action callback, bool in) {
  timer = 0;
  isFading = true;
  ++fadeStarts_;
  auto fade = std::make_shared<Fade>(Fade{this, interval, std::move(callback), in});
  fadeFunc = [fade](float t) { fade->Step(t); };
}

void FadeManager::FadeIn(float interval) { FadeIn(interval, ActionExtensions::EmptyAction); }

void FadeManager::FadeIn(float interval, Action callback) { Begin(interval, std::move(callback), true); }

void FadeManager::FadeOut(float interval, Action callback) { FadeOut(interval, std::move(callback), fadeColor); }

void FadeManager::FadeOut(float interval, Action callback, const Color& color) {
  fadeColor = color;
  Begin(interval, std::move(callback), false);
}

void FadeManager::FadeOutToTransition(float interval, const std::string& sceneName) {
  FadeOut(
      interval, [sceneName] { engine::SceneManager::LoadScene(sceneName); }, fadeColor);
}

void FadeManager::Awake() {
  if (CheckInstance()) return;
  fadeFunc = ActionExtensions::EmptyActionFloat;
  if (isAwakeFade) fadeAlpha = 1;
  if (isAutoFadeIn) {
    fadeAlpha = 1;
    isFading = true;
    MonoBehaviourExtensions::CallWaitForFrame(*this, 2, [this] { FadeIn(0.5f); });
  }
  auto made = std::make_unique<engine::Texture2D>(2, 2, engine::TextureFormat::ARGB32, false);
  engine::Texture2D* raw = made.get();
  gameObject()->world().AdoptAsset(std::move(made));
  texture = engine::Ref<engine::Texture2D>(raw);
  const Color white{1, 1, 1, 1};
  texture->SetPixel(0, 0, white);
  texture->SetPixel(0, 1, white);
  texture->SetPixel(1, 0, white);
  texture->SetPixel(1, 1, white);
  texture->Apply();
}

void FadeManager::OnGUI() {
  if (isFading) {
    timer += engine::Time::unscaledDeltaTime();
    // The step may start the next fade (from its callback), which replaces fadeFunc: the
    // running one is held here until it returns.
    const unsigned started = fadeStarts_;
    std::function<void(float)> step = std::move(fadeFunc);
    fadeFunc = ActionExtensions::EmptyActionFloat;
    step(timer);
    if (fadeStarts_ == started) fadeFunc = std::move(step);
    fadeColor.a = fadeAlpha;
  }
  if (fadeAlpha > 0 && texture) {
    engine::GUI::set_color(fadeColor);
    engine::GUI::DrawTexture(
        engine::Rect(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())),
        texture);
  }
}

void FadeManager::OnDestroy() {
  // The cover texture goes with its manager.
  if (texture) engine::Object::DestroyImmediate(texture);
  texture = {};
  SingletonMonoBehaviour<FadeManager>::OnDestroy();
}

ENGINE_TYPE(FadeManager) {
  t.Base<engine::MonoBehaviour>()
      .Field("isAwakeFade", &FadeManager::isAwakeFade)
      .Field("isAutoFadeIn", &FadeManager::isAutoFadeIn)
      .Alias("fadeIn")
      .Field("fadeColor", &FadeManager::fadeColor)
      .Field("onFadeInEnd", &FadeManager::onFadeInEnd)
      .Field("onFadeOutEnd", &FadeManager::onFadeOutEnd)
      .Method("FadeIn", static_cast<void (FadeManager::*)(float)>(&FadeManager::FadeIn))
      .Method("Show", &FadeManager::Show)
      .Method("Hide", &FadeManager::Hide);
}
