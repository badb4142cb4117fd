// MATH1's questions (sums, differences and products) and the pieces the number tests share: the
// four answer boxes around a numeric answer and the level that rises with right answers. Pure:
// no drawing, no Board; every random choice is a draw from the source given (the game's Rand).
#pragma once

#include "game/core/RandSource.h"

#include <array>
#include <functional>
#include <string>

namespace Vel {

inline constexpr int kChoiceCount = 4;

// Four numeric answer boxes: the answer once and three distinct positive wrong values.
struct NumberChoices {
    std::array<int, kChoiceCount> values{};
    int correctZone = 0; // index of the box that holds the answer
};

// The wrong-choice rule of MATH1, MATH2 and MATH3. Draws the correct box first, then for each
// box a value near `answer` (answer - Rand() % 10 + Rand() % 10, drawn again from Rand() % 10 +
// answer while not positive, started again when it equals the answer or a value already
// taken), then puts the answer into the correct box. `answer` must be 0 or more.
NumberChoices DrawNumberChoices(int answer, const RandSource& draw = Rand);
// The counting tests' rule (ANALYSIS1, MEMORY4), which mends a value below 1 differently: the
// correct box first, then for each box answer - Rand() % 10 + Rand() % 10, replaced once by
// Rand() % 9 + 1 when below 1, all drawn again when it equals the answer or a value already
// taken; finally the answer goes into the correct box. `answer` must be 1 or more.
NumberChoices DrawCountChoices(int answer, const RandSource& draw = Rand);

// The box text of a number ("%d").
std::string ChoiceText(int value);

enum class MathOperator : int { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };

// The difficulty of MATH1 and MATH4: the sixth right answer since the last step raises the
// level by kLevelStep. A wrong answer changes neither the level nor the streak.
struct MathLevel {
    int level = 0;  // 0, 2, 4, ... ; widens the operands
    int streak = 0; // right answers since the last level step, 0..5
};
inline constexpr int kLevelStep = 2;
inline constexpr int kRightAnswersPerLevel = 6;
void ScoreMathLevel(MathLevel& level, bool right);

struct Math1State : MathLevel {};

struct Math1Question {
    MathOperator op = MathOperator::Add; // Add, Subtract or Multiply
    int a = 0;
    int b = 0;
    int answer = 0;
    std::string text; // "a + b = ?", "a - b = ?" or "a x b = ?"
    NumberChoices choices;
};

// The next question at the state's level. Operands: sums and differences Rand() % 12 + level
// + 1, one of them sometimes widened to Rand() % 24 + level + 1, the larger first; products
// Rand() % 12 + 2, widened to Rand() % 18 + 2 now and then once the level is above 4.
Math1Question NextMath1Question(const Math1State& state, const RandSource& draw = Rand);

// Called at a click on a box: right answers step the level.
inline void ScoreMath1(Math1State& state, bool right) { ScoreMathLevel(state, right); }

} // namespace Vel
