/*
 * Colours the sprite renderers below an object, at once or over time. Both ways first stop the
 * routine held in coroutine, so an old fade cannot write over the new colour. A fade records the
 * start colours, then CallLerp drives the blend and takes over the callback.
 */
#include "pimzu/Utilities/SpriteColorChanger.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/SpriteRenderer.h"
#include "pimzu/Extensions/ActionExtensions.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"
#include "pimzu/Extensions/TransformExtensions.h"

using namespace engine;

void SpriteColorChanger::ChangeColor(const Color& color) {
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  coroutine = {};
  TransformExtensions::FindAllChildrensComponent<SpriteRenderer>(
      transform(), [&](const Ref<SpriteRenderer>& renderer) { renderer->set_color(color); });
}

// Passes an empty function rather than a null one, because the full version calls its callback
// untested on an inactive object.
void SpriteColorChanger::ChangeColorFade(const Color& color, float duration) {
  ChangeColorFade(color, duration, ActionExtensions::EmptyAction);
}

void SpriteColorChanger::ChangeColorFade(const Color& color, float duration, std::function<void()> callback) {
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  coroutine = {};
  if (!gameObject()->activeInHierarchy()) {
    // No routine runs on an inactive object: the fade ends here.
    ChangeColor(color);
    callback();
    return;
  }
  std::vector<std::pair<Ref<SpriteRenderer>, Color>> starts;
  // The list is taken once, so a renderer added below during the fade is not part of it.
  TransformExtensions::FindAllChildrensComponent<SpriteRenderer>(
      transform(), [&](const Ref<SpriteRenderer>& renderer) { starts.emplace_back(renderer, renderer->color()); });
  coroutine = MonoBehaviourExtensions::CallLerp(
      *this, duration,
      [starts = std::move(starts), color](float t) {
        // Held within 0 to 1 so that the colour cannot overshoot. A channel going from 0.2 to 1.0
        // is at 0.6 when t is 0.5.
        const float k = Mathf::Clamp01(t);
        for (const auto& [renderer, start] : starts)
          if (renderer) renderer->set_color(start + (color - start) * k);
      },
      std::move(callback));
}

ENGINE_TYPE(SpriteColorChanger) { t.Base<MonoBehaviour>(); }
