/*
 * Blends an image's colour between two endpoints kept in members. The timed overloads end in the
 * one that records the current colour as the start and hands Step to Begin, which takes the
 * interval and the completion callback.
 */
#include "pimzu/SomethingTo/ImageColorTo.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Image.h"
#include "pimzu/Extensions/ActionExtensions.h"

using engine::Color;

void ImageColorTo::Awake() { image = GetComponent<engine::Image>(); }

engine::Image& ImageColorTo::Target() {
  // Before Awake (an inactive object) the image is looked up now.
  if (!image) image = GetComponent<engine::Image>();
  return *image;
}

void ImageColorTo::Step(float t) {
  // Clamping keeps the blend between the endpoints: red from 0.2 to 0.6 gives 0.4 at t 0.5, and
  // 0.6 at t 1.3.
  Target().set_color(fromColor + (targetColor - fromColor) * engine::Mathf::Clamp01(t));
}

void ImageColorTo::ChangeColor(const Color& target) { Target().set_color(target); }

void ImageColorTo::ChangeColor(const Color& target, float interval) {
  ChangeColor(target, interval, ActionExtensions::EmptyAction);
}

void ImageColorTo::ChangeColor(const Color& target, float interval, Action done) {
  fromColor = Target().color();
  targetColor = target;
  Begin([this](float t) { Step(t); }, interval, std::move(done), EasingType::Linear);
}

void ImageColorTo::ChangeColor(const Color& from, const Color& target, float interval) {
  ChangeColor(from, target, interval, ActionExtensions::EmptyAction);
}

void ImageColorTo::ChangeColor(const Color& from, const Color& target, float interval, Action done) {
  // Must come first: the overload called next reads its start colour back from the image.
  Target().set_color(from);
  ChangeColor(target, interval, std::move(done));
}

ENGINE_TYPE(ImageColorTo) { t.Base<SomethingTo>().Requires<engine::Image>(); }
