// The sixteen tests as data: one row per test in TestId order. Plans, instructions, grades, the
// daily exam, unlocks and charts read their columns; adding a property of tests is a new column,
// not a switch on the test's number.
#pragma once

#include "game/core/BoardState.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Vel {

enum class Category : int { Language = 0, Memory = 1, Math = 2, Analysis = 3 };
inline constexpr int kCategoryCount = 4;

// 4 x (number - 1) + category: LANGUAGE1 0, MEMORY1 1, MATH1 2, ANALYSIS1 3, LANGUAGE2 4 ...
enum class TestId : int {
    Language1, Memory1, Math1, Analysis1,
    Language2, Memory2, Math2, Analysis2,
    Language3, Memory3, Math3, Analysis3,
    Language4, Memory4, Math4, Analysis4,
};
inline constexpr int kTestCount = 16;
// Where a seventeenth slot exists (locks, played-today flags, history records), it is the daily exam's.
inline constexpr int kDailyExamId = 16;

// How a test's counts become its raw score.
enum class GradeRule : int8_t {
    Accuracy,        // right answers against the target, less a penalty for inaccuracy
    RightOnly,       // right answers against the target; mistakes cost nothing
    RightMinusWrong, // each mistake takes a right answer away; no accuracy penalty
};

struct TestDef {
    TestId id;
    const char* stem; // inside text keys: "GB_H_MATH3_TITLE", "IS_H_TITLE_MATH3"
    Category category;
    int number;            // 1..4 within the category
    BoardState firstState; // the play state its screen builder sets
    int seconds;           // the count-down (MEMORY1: its memorising time; the recall has its own)
    int openAfterExams;    // recorded daily exams that unlock it; 0 = open from the start
    int unlockStamp;       // stamp (1..10) earned when it unlocks; 0 = none
    int instructionPages;  // the owl's pages on its instruction screen
    int gradeTarget;       // right answers that make a raw score of 100
    GradeRule gradeRule;
};

inline constexpr TestId TestOf(Category category, int number)
{
    return TestId(4 * (number - 1) + static_cast<int>(category));
}
inline constexpr bool IsTestId(int value) { return value >= 0 && value < kTestCount; }

namespace test_rows { // short names for the table only
using C = Category;
using S = BoardState;
using G = GradeRule;

// Unlocks: a daily exam on each of 24 days opens the twelve closed tests in turn, two exams
// apart, LANGUAGE3 first; the last four each bring a stamp.
inline constexpr std::array<TestDef, kTestCount> kTests{{
    {TestId::Language1, "LANGUAGE1", C::Language, 1, S::Language1, 90, 18, 2, 4, 15, G::RightOnly},
    {TestId::Memory1, "MEMORY1", C::Memory, 1, S::Memory1Memorize, 90, 20, 3, 3, 21, G::RightOnly},
    {TestId::Math1, "MATH1", C::Math, 1, S::Math1, 60, 0, 0, 3, 36, G::Accuracy},
    {TestId::Analysis1, "ANALYSIS1", C::Analysis, 1, S::Analysis1, 60, 0, 0, 3, 20, G::Accuracy},
    {TestId::Language2, "LANGUAGE2", C::Language, 2, S::Language2, 90, 10, 0, 3, 30, G::Accuracy},
    {TestId::Memory2, "MEMORY2", C::Memory, 2, S::Memory2Memorize, 90, 0, 0, 3, 25, G::Accuracy},
    {TestId::Math2, "MATH2", C::Math, 2, S::Math2, 60, 6, 0, 3, 25, G::Accuracy},
    {TestId::Analysis2, "ANALYSIS2", C::Analysis, 2, S::Analysis2Memorize, 90, 8, 0, 3, 30, G::Accuracy},
    {TestId::Language3, "LANGUAGE3", C::Language, 3, S::Language3, 90, 2, 0, 2, 20, G::RightOnly},
    {TestId::Memory3, "MEMORY3", C::Memory, 3, S::Memory3Memorize, 60, 4, 0, 3, 20, G::Accuracy},
    {TestId::Math3, "MATH3", C::Math, 3, S::Math3, 60, 14, 0, 3, 25, G::Accuracy},
    {TestId::Analysis3, "ANALYSIS3", C::Analysis, 3, S::Analysis3, 90, 16, 0, 3, 40, G::Accuracy},
    {TestId::Language4, "LANGUAGE4", C::Language, 4, S::Language4, 90, 0, 0, 3, 55, G::RightMinusWrong},
    {TestId::Memory4, "MEMORY4", C::Memory, 4, S::Memory4Memorize, 90, 12, 0, 3, 30, G::Accuracy},
    {TestId::Math4, "MATH4", C::Math, 4, S::Math4, 60, 22, 4, 3, 30, G::Accuracy},
    {TestId::Analysis4, "ANALYSIS4", C::Analysis, 4, S::Analysis4, 60, 24, 5, 3, 50, G::Accuracy},
}};
} // namespace test_rows
using test_rows::kTests;

inline const TestDef& DefOf(TestId id) { return kTests[static_cast<size_t>(id)]; }

// The four category names as they stand in text keys ("LANGUAGE" ... "ANALYSIS").
std::string_view CategoryStem(Category category);

} // namespace Vel
