/*
 * Every BeginChangingCaption overload ends in the one taking a caption and a callback, which
 * stores both and restarts the clock. Update then turns the time passed into a unit count, has
 * UpdateText write it when it changed, and calls ImmidiateEnd once the count reaches the full
 * length. Listeners and callbacks may start a new caption from inside that end, so the order of
 * steps there matters.
 */
#include "pimzu/UI/TextWithCaptionSpeedParent.h"

#include <utility>

#include "engine/base/Numeric.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/text/Utf16.h"
#include "pimzu/Extensions/ActionExtensions.h"

int TextWithCaptionSpeedParent::CaptionLength(const std::string& caption) const {
  return engine::Utf16::Length(caption);
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& caption, Action callback) {
  // Copied first: the caption may be this component's own text.
  currentText = caption;
  isChangingCaption = true;
  captionCallback_ = std::move(callback);
  // Lets ImmidiateEnd notice that a new caption was begun while it was calling out.
  ++starts_;
  textLength = CaptionLength(currentText);
  // 20 units at 0.05 seconds each give 1 second.
  timeUntilDisplay = intervalForCharacterDisplay * static_cast<float>(textLength);
  // Holds the start time, not a duration; Update subtracts it from the current time.
  timeElapsed = engine::Time::realtimeSinceStartup();
  // No unit count equals -1, so the first step is written even when it reveals nothing.
  lastUpdateCharacter = -1;
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& caption) {
  BeginChangingCaption(caption, ActionExtensions::EmptyAction);
}

// The interval must be stored before the start, which computes the display time from it.
void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& caption, float interval) {
  intervalForCharacterDisplay = interval;
  BeginChangingCaption(caption, ActionExtensions::EmptyAction);
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& caption, float interval, Action callback) {
  intervalForCharacterDisplay = interval;
  BeginChangingCaption(caption, std::move(callback));
}

void TextWithCaptionSpeedParent::BeginChangingCaption() { BeginChangingCaption(text(), ActionExtensions::EmptyAction); }

void TextWithCaptionSpeedParent::BeginChangingCaption(Action callback) {
  BeginChangingCaption(text(), std::move(callback));
}

void TextWithCaptionSpeedParent::BeginChangingCaption(float interval) {
  intervalForCharacterDisplay = interval;
  BeginChangingCaption(text(), ActionExtensions::EmptyAction);
}

void TextWithCaptionSpeedParent::BeginChangingCaption(float interval, Action callback) {
  intervalForCharacterDisplay = interval;
  BeginChangingCaption(text(), std::move(callback));
}

// The flag is lowered before anything is called, so a caption begun by a listener or the callback
// keeps its own raised flag.
void TextWithCaptionSpeedParent::ImmidiateEnd() {
  isChangingCaption = false;
  // Taken out before the event is raised: a nested call of ImmidiateEnd can't run it again, and a
  // callback set by a new start isn't lost.
  Action done = std::exchange(captionCallback_, ActionExtensions::EmptyAction);
  const unsigned started = starts_;
  // A listener or the callback may begin the next caption; the ended one is still written
  // whole, and the next one's steps take over from the next frame.
  std::string ended = currentText;
  onEndChangingCaption.Invoke();
  if (done) done();  // none before the first caption
  // After a restart currentText already belongs to the next caption, so the saved copy is written
  // instead.
  set_text(starts_ == started ? currentText : ended);
}

void TextWithCaptionSpeedParent::Update() {
  if (!isChangingCaption) return;
  float p = 1;
  // A display time that is not positive shows everything at once (no 0 / 0).
  if (timeUntilDisplay > 0) p = (engine::Time::realtimeSinceStartup() - timeElapsed) / timeUntilDisplay;
  p = engine::Mathf::Clamp(p, 0.0f, 1.0f);
  // Rounds down: with 20 units, p = 0.52 gives 10.4 and so 10 units. The full length shows only
  // when p reaches 1, or at once for an empty caption.
  const int n = engine::SaturatingCast<int>(p * static_cast<float>(textLength));
  if (n == lastUpdateCharacter) return;
  UpdateText(currentText, n);
  // Must come before ImmidiateEnd, since a caption begun in there resets this to -1 and a later
  // write would undo that.
  lastUpdateCharacter = n;
  if (n == textLength) ImmidiateEnd();
}

ENGINE_TYPE(TextWithCaptionSpeedParent) {
  t.Base<engine::Text>()
      .Field("onEndChangingCaption", &TextWithCaptionSpeedParent::onEndChangingCaption)
      .Field("intervalForCharacterDisplay", &TextWithCaptionSpeedParent::intervalForCharacterDisplay)
      .Method("ImmidiateEnd", &TextWithCaptionSpeedParent::ImmidiateEnd)
      .Method("BeginChangingCaption",
              static_cast<void (TextWithCaptionSpeedParent::*)()>(&TextWithCaptionSpeedParent::BeginChangingCaption));
}
