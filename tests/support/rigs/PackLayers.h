#pragma once
// The content pack's layer numbers, as the rigs and the scenes built on them use them.

namespace rigs {

constexpr int kGround = 6, kSand = 7, kPlayer = 8, kMagnet = 9, kCoin = 10, kTrigger = 11;

}  // namespace rigs
