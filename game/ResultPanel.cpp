/*
 * Connects the Next button to StageManager::RestartGame and switches the panel's object on and
 * off. The manager is looked up at each press and not kept, so a press without one does nothing.
 */
#include "game/ResultPanel.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Button.h"
#include "game/StageManager.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void ResultPanel::Start() {
  // AddTo ties the subscription to this panel's object, so it ends with it.
  Rx::FromEvent(button_next->onClick, button_next)
      .Subscribe([](const Unit&) {
        if (Ref<StageManager> stageManager = StageManager::Instance()) stageManager->RestartGame();
      })
      .AddTo(gameObject());
}

void ResultPanel::Show() { gameObject()->SetActive(true); }

void ResultPanel::Hide() { gameObject()->SetActive(false); }

ENGINE_TYPE(ResultPanel) { t.Base<MonoBehaviour>().Field("button_next", &ResultPanel::button_next); }
