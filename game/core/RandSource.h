// Where a generator's draws come from: the game's Rand, or a scripted sequence in a test. Every
// question generator takes one, so a test can drive it draw by draw.
#pragma once

#include "game/core/Rand.h"

#include <functional>

namespace Vel {

using RandSource = std::function<int()>;

// Every redraw loop gives up after this many tries and takes a fixed fallback instead, so no
// sequence of draws, however unlucky, can hang a question. With the game's generator a loop
// needs a handful of tries; the fallback exists to make the bound provable.
inline constexpr int kMaxRedraws = 1000;

} // namespace Vel
