// MATH4's questions: "a ? b = c" with the operator left out; the player picks it from the
// boxes + - x ~. Pure: draws from the source given (the game's Rand).
#pragma once

#include "game/tests/rules/Math1.h"

#include <array>
#include <string>

namespace Vel {

// Box i holds the operator MathOperator(i); "~" is drawn by the fonts as the division sign.
inline constexpr std::array<const char*, kChoiceCount> kMath4BoxTexts = {"+", "-", "x", "~"};

struct Math4State : MathLevel {
    // The operator of the question before, never used twice in a row; -1 for none. The owner
    // may carry it over from the last MATH1 or MATH4 question, which share this field.
    int previousOperator = -1;
};

struct Math4Question {
    MathOperator op = MathOperator::Add; // the operator left out, which is also the correct box
    int left = 0;
    int right = 0;
    int result = 0;
    std::string text; // "left ? right = result"
    int correctZone = 0;
};

// An operator other than the previous one (remembered in the state), operands from the state's
// level, and a question that exactly one operator makes true.
Math4Question NextMath4Question(Math4State& state, const RandSource& draw = Rand);

// Which operators make "left ? right = result" true: bit i stands for MathOperator(i). Division
// counts only when it leaves no remainder.
unsigned RightOperators(int left, int right, int result);

// Called at a click on a box: right answers step the level.
inline void ScoreMath4(Math4State& state, bool right) { ScoreMathLevel(state, right); }

} // namespace Vel
