#include "game/SandType.h"
