#include "game/CoinTextCountUp.h"

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"
#include "game/PlayerManager.h"
#include "pimzu/UI/TextMeshProUGUIWithCountUpInt.h"

using Pimzu::UI::TextMeshProUGUIWithCountUpInt;

namespace {
const std::string kDigits = "{0}";
}

void CoinTextCountUp::Awake() { text = GetComponent<TextMeshProUGUIWithCountUpInt>(); }

void CoinTextCountUp::Update() {
  if (!text || !PlayerManager::ExistsInstance()) return;
  const int count = PlayerManager::Instance()->coinCount;
  if (count == shown) return;
  const int from = shown;
  shown = count;
  if (from < 0) return;  // the first count seen is shown as the manager wrote it
  if (count > from) {
    // From the count shown before the coins came (the manager has just written the new one).
    text->ChangeValue(kDigits, from);
    counting = true;
    // The count runs on the text, which may outlive this component.
    text->CountUpAnimation(kDigits, count, duration, [self = engine::Ref<CoinTextCountUp>(this)] {
      if (self) self->counting = false;
    });
  } else if (counting) {
    // Coins spent mid-count: stop at the new count; the manager's count-down writes next.
    counting = false;
    text->ChangeValue(kDigits, count);
  }
}

ENGINE_TYPE(CoinTextCountUp) {
  t.Base<engine::MonoBehaviour>().Requires<TextMeshProUGUIWithCountUpInt>().Field("duration",
                                                                                  &CoinTextCountUp::duration);
}
