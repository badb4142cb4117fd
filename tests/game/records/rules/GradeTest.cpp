// The grade curve, the accuracy and the comment keys, against the sample points and examples of
// the grading rules, worked out by hand.
#include "game/records/rules/Grade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vel;

// TestIds in the game's order: 4 x (n - 1) + category.
constexpr int kLanguage1 = 0;
constexpr int kMemory1 = 1;
constexpr int kMath1 = 2;
constexpr int kLanguage3 = 8;
constexpr int kLanguage4 = 12;
constexpr int kAnalysis4 = 15;

TEST(GradeTest, CurvePassesThroughItsSamplePoints)
{
    struct Point {
        int score;
        int grade;
    };
    // The twelve sample points of the rules, then each piece's first point, worked by hand:
    // 11: 17.5 + 1.5 = 19; 21: 32.5 + 1.25 = 33.75; 31: 46; 71: 85.75; 81: 92.5; 91: 97.75.
    const std::vector<Point> points = {
        {5, 8},   {10, 17}, {20, 32}, {30, 45}, {50, 65}, {70, 85},  {75, 88},
        {80, 92}, {85, 94}, {90, 97}, {95, 98}, {100, 100},
        {0, 0},   {11, 19}, {21, 33}, {31, 46}, {71, 85}, {81, 92}, {91, 97},
        {-1, 0},  {-500, 0}, {101, 100}, {5000, 100},
    };
    for (const Point& p : points)
        EXPECT_EQ(GradeFromScore(p.score), p.grade) << "s = " << p.score;
}

TEST(GradeTest, GradesOfTheRulesExamples)
{
    struct Case {
        const char* name;
        int testId;
        int correct;
        int mistakes;
        int grade;
    };
    const std::vector<Case> cases = {
        // d = 1500 / 15 = 100; 16 right: 106, above 100. Mistakes cost nothing in LANGUAGE1.
        {"LANGUAGE1 15 right", kLanguage1, 15, 0, 100},
        {"LANGUAGE1 16 right", kLanguage1, 16, 0, 100},
        {"LANGUAGE1 15 right 10 wrong", kLanguage1, 15, 10, 100},
        // Accuracy 90, penalty 10 / 4 = 2.5 -> 2; s = 100 - 2 = 98; 97.5 + 2 = 99.5 -> 99.
        {"MATH1 36 right 4 wrong", kMath1, 36, 4, 99},
        // d = -500 / 55 = -9.09 -> -9, below 0.
        {"LANGUAGE4 30 right 35 wrong", kLanguage4, 30, 35, 0},
        // LANGUAGE4 counts right less wrong: (40 - 7) x 100 / 55 = 60, 60 + 15 = 75.
        {"LANGUAGE4 40 right 7 wrong", kLanguage4, 40, 7, 75},
        // d = 2 x 100 / 36 = 5; accuracy 20, penalty 20: s = -15 gives 0 in any test.
        {"MATH1 2 right 8 wrong", kMath1, 2, 8, 0},
        // 29 x 100 / 50 = 58 exactly (the floating-point 57.99... would have given 57 and 72).
        {"ANALYSIS4 29 right", kAnalysis4, 29, 0, 73},
        // d = 2900 / 36 = 80, accuracy 58, penalty 42 / 4 = 10.5 -> 10; s = 70 gives 85.
        {"MATH1 29 right 21 wrong", kMath1, 29, 21, 85},
        // MEMORY1: 21 make 100; 14 make 66, 66 + 15 = 81. LANGUAGE3: 20 make 100; 9 make 45 -> 60.
        {"MEMORY1 14 right", kMemory1, 14, 3, 81},
        {"LANGUAGE3 9 right", kLanguage3, 9, 30, 60},
        // An unknown test scores 0 and still pays for accuracy.
        {"test 16", 16, 10, 0, 0},
        {"test -1", -1, 10, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Grade(c.testId, c.correct, c.mistakes), c.grade) << c.name;

    // No answers at all: 0 in every test, with the penalty of accuracy 0 or without.
    for (int testId = 0; testId < 16; ++testId)
        EXPECT_EQ(Grade(testId, 0, 0), 0) << "test " << testId;
}

TEST(GradeTest, AccuracyIsTruncatedWholePercent)
{
    struct Case {
        int correct;
        int mistakes;
        int accuracy;
    };
    const std::vector<Case> cases = {
        {0, 0, 0},    {29, 21, 58}, // 2900 / 50 = 58 exactly, not 57
        {36, 4, 90},  {1, 2, 33},   {2, 1, 66}, {10, 0, 100}, {0, 7, 0},
        {2'000'000'000, 2'000'000'000, 50}, // the sum and the product by 100 do not overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(Accuracy(c.correct, c.mistakes), c.accuracy) << c.correct << " right, " << c.mistakes << " wrong";
}

TEST(GradeTest, CommentAndOwlKeys)
{
    struct Case {
        int grade;
        const char* key;
    };
    const std::vector<Case> comments = {
        {0, "RESULTS0"},   {9, "RESULTS0"},   {10, "RESULTS10"}, {19, "RESULTS10"},
        {55, "RESULTS50"}, {90, "RESULTS90"}, {99, "RESULTS90"}, {100, "RESULTS100"},
    };
    for (const Case& c : comments)
        EXPECT_EQ(ResultCommentKey(c.grade), c.key) << c.grade;

    struct OwlCase {
        int grade;
        int previous;
        const char* key;
    };
    const std::vector<OwlCase> owl = {
        {90, 95, "OWL_RESULTS_4"}, {100, -1, "OWL_RESULTS_4"}, // 90 and up, whatever came before
        {75, -1, "OWL_RESULTS_5"},                             // the first result of the test
        {80, 75, "OWL_RESULTS_1"}, {75, 75, "OWL_RESULTS_2"}, {60, 75, "OWL_RESULTS_3"},
    };
    for (const OwlCase& c : owl)
        EXPECT_STREQ(ResultOwlKey(c.grade, c.previous), c.key) << c.grade << " after " << c.previous;
}

} // namespace
