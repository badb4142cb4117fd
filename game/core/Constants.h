// Fixed numbers of the game's rules that several subsystems share.
#pragma once

namespace Vel {

// The Board's clock runs at 100 ticks a second; the test clock counts a second after more
// ticks than this have passed.
inline constexpr int kTicksPerSecond = 100;

} // namespace Vel
