#pragma once
// Does nothing in the running game; scenes and templates may carry it.
#include "engine/core/MonoBehaviour.h"

class SpriteRendererSpriteSwapper : public engine::MonoBehaviour {};
