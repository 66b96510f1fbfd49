/*
 * Shifts a raw image's UV rectangle by speed times unscaled frame time. Awake copies the rectangle
 * and LateUpdate advances that copy and writes it back whole, so a change made to the image's
 * rectangle elsewhere is overwritten.
 */
#include "pimzu/UI/ImageScrollerUnscaled.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/screen/Screen.h"
#include "engine/ui/RawImage.h"

void ImageScrollerUnscaled::Awake() {
  rawImage = GetComponent<engine::RawImage>();
  rect = rawImage->uvRect();
  // A screen of no height has no aspect: the width stays.
  const float h = static_cast<float>(engine::Screen::height());
  // 0.5625 is 9 / 16: a 1080 x 1920 screen keeps the width, a 1536 x 2048 one multiplies it by
  // 0.75 / 0.5625, about 1.33.
  if (isStretchWidth && h > 0) rect.width = rect.width * (static_cast<float>(engine::Screen::width()) / h) / 0.5625f;
}

void ImageScrollerUnscaled::LateUpdate() {
  const float dt = engine::Time::unscaledDeltaTime();
  rect.x += speedX * dt;
  rect.y += speedY * dt;
  rawImage->set_uvRect(rect);
}

ENGINE_TYPE(ImageScrollerUnscaled) {
  t.Base<engine::MonoBehaviour>()
      .Requires<engine::RawImage>()
      .Field("speedX", &ImageScrollerUnscaled::speedX)
      .Field("speedY", &ImageScrollerUnscaled::speedY)
      .Field("isStretchWidth", &ImageScrollerUnscaled::isStretchWidth);
}
