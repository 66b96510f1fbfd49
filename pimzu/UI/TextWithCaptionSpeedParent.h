#pragma once
// A UI text that reveals a caption unit by unit (UTF-16 units) at intervalForCharacterDisplay
// seconds each, on real time, so it runs on in a paused game. The reveal is stepped by the
// component's own Update and measured from the start time, so after a pause of the
// component it jumps ahead. Subclasses decide how a partly revealed caption is written.
//
// Each start's callback runs once, after onEndChangingCaption, at the end of the caption
// that start began; a caption replaced by a new start drops its callback. A display time of
// zero or below (or NaN) reveals the whole caption at the next step.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"

class TextWithCaptionSpeedParent : public engine::Text {
 public:
  using Action = std::function<void()>;

  engine::Event<> onEndChangingCaption;
  float intervalForCharacterDisplay = 0.05f;

  bool IsChangingCaption() const { return isChangingCaption; }
  float TimeUnitlDisplay() const { return timeUntilDisplay; }

  void BeginChangingCaption(const std::string& text, Action callback);
  void BeginChangingCaption(const std::string& text);
  // These store the interval for later starts too.
  void BeginChangingCaption(const std::string& text, float interval);
  void BeginChangingCaption(const std::string& text, float interval, Action callback);
  // The component's current text as the caption.
  void BeginChangingCaption();
  void BeginChangingCaption(Action callback);
  void BeginChangingCaption(float interval);
  void BeginChangingCaption(float interval, Action callback);

  // Ends the caption now: raises the end event (the text still shows the last step's), then
  // writes the whole caption. Also while idle.
  void ImmidiateEnd();

  void Update() override;

 protected:
  // Writes the caption with its first displayCharacterCount units revealed.
  virtual void UpdateText(const std::string& currentText, int displayCharacterCount) = 0;
  // The units a caption reveals.
  virtual int CaptionLength(const std::string& caption) const;

  std::string currentText;
  float timeElapsed = 1;
  int lastUpdateCharacter = -1;
  int textLength = 0;
  // The partly revealed text is built here, so steps reuse its room.
  std::string shown_;

 private:
  bool isChangingCaption = false;
  float timeUntilDisplay = 0;
  Action captionCallback_;
  unsigned starts_ = 0;
};
