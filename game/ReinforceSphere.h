#pragma once
// Marks the light sphere that flies from the house to the character after a purchase.
#include "engine/core/MonoBehaviour.h"

class ReinforceSphere : public engine::MonoBehaviour {};
