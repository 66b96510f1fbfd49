/*
 * Registers ColorBlock's colours, multiplier and fade duration for reflection. Every name is bound
 * straight to its data member, so no setter runs when a value is written through it.
 */
#include "engine/ui/ColorBlock.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

ENGINE_TYPE(ColorBlock) {
  t.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}

}  // namespace engine
