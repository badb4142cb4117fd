// Where an answer box already used shows when it was picked: the art paints a white disc on the
// left of the used box's face, and the game writes the pick's number (1, 2 ...) on it. Both
// read this place.
#pragma once

namespace Vel {

inline constexpr int kPickDiscX = 26;      // centre, from the box's left edge
inline constexpr int kPickDiscY = 40;      // centre, from the box's top: the face's middle
inline constexpr int kPickDiscRadius = 15; // room for two digits of the small menu font

} // namespace Vel
