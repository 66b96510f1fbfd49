#pragma once
// The Ogg Vorbis decoder's declarations, configured as StbVorbis.cpp compiles it: from
// memory only, no stdio, no push API.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY
