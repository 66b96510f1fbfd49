#pragma once
// A UI text that shows an int through a format and counts it from the number last shown.
#include "engine/ui/Text.h"
#include "pimzu/UI/CountUpIntText.h"

class TextWithCountUpInt : public CountUpIntText<engine::Text> {};
