#pragma once
// A dialog shell with no behaviour of its own; its layout and buttons are scene content.
#include "engine/core/MonoBehaviour.h"

class DialogYesNo : public engine::MonoBehaviour {};
