/*
 * Looks up state names in the table declared beside the enum.
 */
#include "game/PlayerAnimType.h"

std::string_view ToString(PlayerAnimType type) { return engine::EnumName(type); }
