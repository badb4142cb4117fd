// MATH2's questions: one to five shapes, each kind worth a number of points; the player picks
// their total from four boxes. Pure: draws from the source given (the game's Rand).
#pragma once

#include "game/tests/rules/Math1.h"

#include <array>

namespace Vel {

inline constexpr int kMath2MaxShapes = 5;
inline constexpr int kMath2KindCount = 5;
// The points of each kind, which is also its cel in the shapes image.
inline constexpr std::array<int, kMath2KindCount> kMath2KindValues = {1, 3, 4, 6, 10};
inline constexpr int kMath2NoKind = -1;

struct Math2State {
    int shapeCount = 1;      // 1..kMath2MaxShapes
    int streak = 0;          // right answers since the shape count last grew
    int kindsIntroduced = 0; // 0..kMath2KindCount: the first questions show each kind in turn
    // The kind each slot shows now; kMath2NoKind for a slot not shown yet in this run.
    std::array<int, kMath2MaxShapes> kinds = {kMath2NoKind, kMath2NoKind, kMath2NoKind, kMath2NoKind, kMath2NoKind};
};

struct Math2Question {
    int shapeCount = 1;
    std::array<int, kMath2MaxShapes> kinds{}; // slots 0..shapeCount-1 are shown
    int answer = 0;                           // the sum of the shown kinds' values
    NumberChoices choices;
};

// Fills the shown slots: the next kind not yet introduced while there is one, else a random
// kind other than the one the slot showed last. Keeps the kinds in the state.
Math2Question NextMath2Question(Math2State& state, const RandSource& draw = Rand);

// Called when the mark of an answer has faded: the sixth right answer since the last step adds
// a shape, up to kMath2MaxShapes. A wrong answer changes nothing.
void ScoreMath2(Math2State& state, bool right);

} // namespace Vel
