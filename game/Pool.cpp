#include "game/Pool.h"

#include "game/FxObj.h"

// The pool the game uses, compiled once here.
template class Pool<FxObj>;
