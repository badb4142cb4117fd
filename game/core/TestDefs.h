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
    int openAfterExams = 0; // recorded daily exams that unlock it; 0 = open from the start
    int unlockStamp = 0;    // stamp (1..10) earned when it unlocks; 0 = none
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
    {.id = TestId::Language1, .stem = "LANGUAGE1", .category = C::Language, .number = 1, .firstState = S::Language1,
     .seconds = 90, .openAfterExams = 18, .unlockStamp = 2, .instructionPages = 4, .gradeTarget = 15,
     .gradeRule = G::RightOnly},
    {.id = TestId::Memory1, .stem = "MEMORY1", .category = C::Memory, .number = 1, .firstState = S::Memory1Memorize,
     .seconds = 90, .openAfterExams = 20, .unlockStamp = 3, .instructionPages = 3, .gradeTarget = 21,
     .gradeRule = G::RightOnly},
    {.id = TestId::Math1, .stem = "MATH1", .category = C::Math, .number = 1, .firstState = S::Math1, .seconds = 60,
     .instructionPages = 3, .gradeTarget = 36, .gradeRule = G::Accuracy},
    {.id = TestId::Analysis1, .stem = "ANALYSIS1", .category = C::Analysis, .number = 1, .firstState = S::Analysis1,
     .seconds = 60, .instructionPages = 3, .gradeTarget = 20, .gradeRule = G::Accuracy},
    {.id = TestId::Language2, .stem = "LANGUAGE2", .category = C::Language, .number = 2, .firstState = S::Language2,
     .seconds = 90, .openAfterExams = 10, .instructionPages = 3, .gradeTarget = 30, .gradeRule = G::Accuracy},
    {.id = TestId::Memory2, .stem = "MEMORY2", .category = C::Memory, .number = 2, .firstState = S::Memory2Memorize,
     .seconds = 90, .instructionPages = 3, .gradeTarget = 25, .gradeRule = G::Accuracy},
    {.id = TestId::Math2, .stem = "MATH2", .category = C::Math, .number = 2, .firstState = S::Math2, .seconds = 60,
     .openAfterExams = 6, .instructionPages = 3, .gradeTarget = 25, .gradeRule = G::Accuracy},
    {.id = TestId::Analysis2, .stem = "ANALYSIS2", .category = C::Analysis, .number = 2,
     .firstState = S::Analysis2Memorize, .seconds = 90, .openAfterExams = 8, .instructionPages = 3, .gradeTarget = 30,
     .gradeRule = G::Accuracy},
    {.id = TestId::Language3, .stem = "LANGUAGE3", .category = C::Language, .number = 3, .firstState = S::Language3,
     .seconds = 90, .openAfterExams = 2, .instructionPages = 2, .gradeTarget = 20, .gradeRule = G::RightOnly},
    {.id = TestId::Memory3, .stem = "MEMORY3", .category = C::Memory, .number = 3, .firstState = S::Memory3Memorize,
     .seconds = 60, .openAfterExams = 4, .instructionPages = 3, .gradeTarget = 20, .gradeRule = G::Accuracy},
    {.id = TestId::Math3, .stem = "MATH3", .category = C::Math, .number = 3, .firstState = S::Math3, .seconds = 60,
     .openAfterExams = 14, .instructionPages = 3, .gradeTarget = 25, .gradeRule = G::Accuracy},
    {.id = TestId::Analysis3, .stem = "ANALYSIS3", .category = C::Analysis, .number = 3, .firstState = S::Analysis3,
     .seconds = 90, .openAfterExams = 16, .instructionPages = 3, .gradeTarget = 40, .gradeRule = G::Accuracy},
    {.id = TestId::Language4, .stem = "LANGUAGE4", .category = C::Language, .number = 4, .firstState = S::Language4,
     .seconds = 90, .instructionPages = 3, .gradeTarget = 55, .gradeRule = G::RightMinusWrong},
    {.id = TestId::Memory4, .stem = "MEMORY4", .category = C::Memory, .number = 4, .firstState = S::Memory4Memorize,
     .seconds = 90, .openAfterExams = 12, .instructionPages = 3, .gradeTarget = 30, .gradeRule = G::Accuracy},
    {.id = TestId::Math4, .stem = "MATH4", .category = C::Math, .number = 4, .firstState = S::Math4, .seconds = 60,
     .openAfterExams = 22, .unlockStamp = 4, .instructionPages = 3, .gradeTarget = 30, .gradeRule = G::Accuracy},
    {.id = TestId::Analysis4, .stem = "ANALYSIS4", .category = C::Analysis, .number = 4, .firstState = S::Analysis4,
     .seconds = 60, .openAfterExams = 24, .unlockStamp = 5, .instructionPages = 3, .gradeTarget = 50,
     .gradeRule = G::Accuracy},
}};
} // namespace test_rows
using test_rows::kTests;

inline const TestDef& DefOf(TestId id) { return kTests[static_cast<size_t>(id)]; }

// The four category names as they stand in text keys ("LANGUAGE" ... "ANALYSIS").
std::string_view CategoryStem(Category category);

} // namespace Vel
