/*
 * Looks up state names in the table declared beside the enum.
 */
#include "game/HouseAnimType.h"

std::string_view ToString(HouseAnimType type) { return engine::EnumName(type); }
