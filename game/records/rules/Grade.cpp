// The grade function and the results screen's choice of comment.
#include "game/records/rules/Grade.h"

#include "game/core/TestDefs.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Vel {
namespace {

// The curve's pieces: from `lowest` up, grade = (base + slope x (s - origin)) / 4, truncated;
// in quarter points so that 97.5 + (s - 90) x 0.25 and the like are exact.
struct CurvePiece {
    int lowest;
    int origin;
    int baseQuarters;
    int slopeQuarters;
};
constexpr std::array<CurvePiece, 7> kCurve = {{
    {91, 90, 390, 1}, // 97.5 + (s - 90) x 0.25
    {81, 80, 368, 2}, // 92 + (s - 80) x 0.5
    {71, 70, 340, 3}, // 85 + (s - 70) x 0.75
    {31, 30, 180, 4}, // s + 15
    {21, 20, 130, 5}, // 32.5 + (s - 20) x 1.25
    {11, 10, 70, 6},  // 17.5 + (s - 10) x 1.5
    {0, 0, 0, 7},     // s x 1.75
}};

} // namespace

int Accuracy(int correct, int mistakes)
{
    // In 64 bits: the sum and the product by 100 of two int counts cannot overflow there.
    const int64_t total = int64_t(correct) + mistakes;
    if (total <= 0)
        return 0;
    return int(std::clamp<int64_t>(int64_t(correct) * 100 / total, 0, 100));
}

int GradeFromScore(int score)
{
    if (score < 0)
        return 0;
    if (score > 100)
        return 100;
    for (const CurvePiece& piece : kCurve) {
        if (score >= piece.lowest)
            return (piece.baseQuarters + piece.slopeQuarters * (score - piece.origin)) / 4;
    }
    return 0;
}

int Grade(int testId, int correct, int mistakes)
{
    int64_t raw = 0;
    GradeRule rule = GradeRule::Accuracy;
    if (IsTestId(testId)) {
        const TestDef& test = DefOf(TestId(testId));
        rule = test.gradeRule;
        const int64_t counted = rule == GradeRule::RightMinusWrong ? int64_t(correct) - mistakes : int64_t(correct);
        // Integer division truncates toward zero, as the score is meant to: -5 of 55 is -9.
        raw = counted * 100 / test.gradeTarget;
    }
    const int accuracy = rule == GradeRule::Accuracy ? Accuracy(correct, mistakes) : 100;
    // A quarter point per accuracy point lost, truncated toward zero: losing 1..3 costs nothing.
    const int penalty = -((100 - accuracy) / 4);
    const int64_t score = std::clamp<int64_t>(raw + penalty, -1, 101);
    return GradeFromScore(int(score));
}

std::string ResultCommentKey(int grade)
{
    const int clamped = std::clamp(grade, 0, 100);
    return "RESULTS" + std::to_string(clamped / 10 * 10);
}

const char* ResultOwlKey(int grade, int previousGrade)
{
    if (grade >= 90)
        return "OWL_RESULTS_4";
    if (previousGrade < 0)
        return "OWL_RESULTS_5";
    if (grade == previousGrade)
        return "OWL_RESULTS_2";
    return grade > previousGrade ? "OWL_RESULTS_1" : "OWL_RESULTS_3";
}

} // namespace Vel
