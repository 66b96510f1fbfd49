#include "pimzu/Extensions/BoolExtensions.h"
