// MATH3's questions: a 3 x 3 grid of numbers and one of seven questions about it (how many are
// divisible by d, the sum of a row or a column, the largest, the smallest, how many are below or
// above v). Pure: draws from the source given (the game's Rand).
#pragma once

#include "game/tests/rules/Math1.h"
#include "game/text/SafeFormat.h"

#include <array>
#include <optional>
#include <string_view>

namespace Vel {

inline constexpr int kMath3TypeCount = 7;
inline constexpr int kMath3GridSide = 3;
inline constexpr int kMath3NoHighlight = -1;

// The text key of each question type, and whether its text takes the question's one number
// (the largest and the smallest number take none).
inline constexpr std::array<const char*, kMath3TypeCount> kMath3Keys = {
    "GB_T_MATH3_Q1", "GB_T_MATH3_Q2", "GB_T_MATH3_Q3", "GB_T_MATH3_Q4",
    "GB_T_MATH3_Q5", "GB_T_MATH3_Q6", "GB_T_MATH3_Q7",
};
inline constexpr std::array<bool, kMath3TypeCount> kMath3TakesNumber = {true, true, true, false, false, true, true};

// The question type comes from a different draw each time. The previous type lasts for the
// whole program run, across runs of the test, so the owner keeps one of these for good.
struct Math3State {
    int previousType = -1; // 0..6; -1 before the first question of the program
};

struct Math3Question {
    // Stored column by column as seen on screen: index = column x 3 + row.
    std::array<int, kMath3GridSide * kMath3GridSide> grid{};
    int highlightedRow = kMath3NoHighlight;
    int highlightedColumn = kMath3NoHighlight;
    int type = 0;         // 0..6
    const char* key = ""; // the text key of the question, "GB_T_MATH3_Q1" .. "GB_T_MATH3_Q7"
    // The one integer the question text is formatted with; none for the largest and smallest.
    std::optional<int> parameter;
    int answer = 0; // 0 is possible for the counting questions
    NumberChoices choices;
};

// The grid (1..12; refilled with 2..12 for the smallest-number question), a type other than the
// state's previous one (remembered in the state), the type's parameter and answer, the boxes.
Math3Question NextMath3Question(Math3State& state, const RandSource& draw = Rand);

// The question line: the text of the question's key filled in through the safe formatter. The
// text must use exactly the conversions the question has: one number for types 0, 1, 2, 5
// and 6, none for types 3 and 4; anything else is an error that names the key.
FormatResult FormatMath3Question(const Math3Question& question, std::string_view text);

} // namespace Vel
