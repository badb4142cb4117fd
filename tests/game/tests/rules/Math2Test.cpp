// MATH2's shapes, their kinds and the growing shape count, against cases worked out by hand
// from the game's rules.
#include "game/tests/rules/Math2.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ExpectSoundChoices;
using Vel::testing::ScriptedDraws;

TEST(Math2Test, FirstFiveQuestionsIntroduceEachKindInTurn)
{
    // Worked by hand for the first question from seed 1 (41, 18467, 6334, 26500, 19169, 15724,
    // 11478, 29358, 26962, 24464, 5705, 28145, 23281, 16827, 9961, 491, 2995, 11942, 4827,
    // 5436): the kind takes no draw; box 41 % 4 = 1; wrong values 1 - d + u: (7, 4) -2, so
    // 26500 % 10 + 1 = 1, the answer, again; (9, 4) -4, so 11478 % 10 + 1 = 9; (8, 2) -5, so
    // 24464 % 10 + 1 = 5; (5, 5) the answer; (1, 7) 7; (1, 1) the answer; (5, 2) -2, so
    // 4827 % 10 + 1 = 8. Nineteen draws: the next is 5436.
    SeedRand(1);
    Math2State state;
    const Math2Question first = NextMath2Question(state);
    EXPECT_EQ(first.shapeCount, 1);
    EXPECT_EQ(first.kinds[0], 0);
    EXPECT_EQ(first.answer, 1);
    EXPECT_EQ(first.choices.values, (std::array<int, 4>{9, 1, 7, 8}));
    EXPECT_EQ(first.choices.correctZone, 1);
    EXPECT_EQ(Rand(), 5436);

    // The kinds are worth 1, 3, 4, 6 and 10; right answers alone do not add a shape before
    // the sixth.
    const std::array<int, 4> nextAnswers = {3, 4, 6, 10};
    for (int i = 0; i < 4; ++i) {
        ScoreMath2(state, true);
        const Math2Question q = NextMath2Question(state);
        EXPECT_EQ(q.shapeCount, 1);
        EXPECT_EQ(q.kinds[0], i + 1);
        EXPECT_EQ(q.answer, nextAnswers[size_t(i)]);
        ExpectSoundChoices(q.choices, q.answer);
    }
    EXPECT_EQ(state.kindsIntroduced, kMath2KindCount);
}

TEST(Math2Test, RandomKindsNeverRepeatInTheirSlot)
{
    // After the five introductions slot 0 shows kind 4: the draws 4 and 9 (both kind 4) are
    // taken again, 7 gives kind 2, worth 4.
    Math2State state;
    for (int i = 0; i < 5; ++i)
        NextMath2Question(state);
    ScriptedDraws repeat({4, 9, 7});
    const Math2Question q = NextMath2Question(state, repeat.Source());
    EXPECT_EQ(q.kinds[0], 2);
    EXPECT_EQ(q.answer, 4);
    EXPECT_GE(repeat.Taken(), size_t(3));

    // A slot that was not shown yet may take any kind, also one another slot shows: slot 0
    // (kind 3) redraws 3 and takes 0; the new slot 1 takes 5 % 5 = 0 at once. 1 + 1 = 2, and
    // the next draw, 2, puts the answer in box 2.
    Math2State two;
    two.shapeCount = 2;
    two.kindsIntroduced = kMath2KindCount;
    two.kinds[0] = 3;
    ScriptedDraws fresh({3, 0, 5, 2});
    const Math2Question pair = NextMath2Question(two, fresh.Source());
    EXPECT_EQ(pair.kinds[0], 0);
    EXPECT_EQ(pair.kinds[1], 0);
    EXPECT_EQ(pair.answer, 2);
    EXPECT_EQ(pair.choices.correctZone, 2);
}

TEST(Math2Test, SixRightAnswersAddAShapeUpToFive)
{
    Math2State state;
    // Wrong answers neither count nor reset: six right ones among them add one shape.
    const std::vector<bool> answers = {true, false, true, true, false, true, true, true};
    for (bool right : answers)
        ScoreMath2(state, right);
    EXPECT_EQ(state.shapeCount, 2);
    EXPECT_EQ(state.streak, 0);
    for (int i = 0; i < 6 * 10; ++i)
        ScoreMath2(state, true);
    EXPECT_EQ(state.shapeCount, kMath2MaxShapes);
    EXPECT_EQ(state.streak, 0);
}

TEST(Math2Test, QuestionsHoldTheirRulesOverManySeeds)
{
    int fiveShapeQuestions = 0;
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        SeedRand(seed);
        Math2State state;
        std::array<int, kMath2MaxShapes> before = state.kinds;
        for (int n = 0; n < 40; ++n) {
            const bool random = state.kindsIntroduced == kMath2KindCount;
            const Math2Question q = NextMath2Question(state);
            ASSERT_GE(q.shapeCount, 1);
            ASSERT_LE(q.shapeCount, kMath2MaxShapes);
            int sum = 0;
            for (int i = 0; i < q.shapeCount; ++i) {
                const int kind = q.kinds[size_t(i)];
                ASSERT_GE(kind, 0);
                ASSERT_LT(kind, kMath2KindCount);
                if (random) {
                    ASSERT_NE(kind, before[size_t(i)]) << "slot " << i << " repeated its kind";
                }
                sum += kMath2KindValues[size_t(kind)];
            }
            ASSERT_EQ(q.answer, sum);
            ExpectSoundChoices(q.choices, q.answer);
            fiveShapeQuestions += q.shapeCount == kMath2MaxShapes ? 1 : 0;
            before = q.kinds;
            ScoreMath2(state, Rand() % 8 != 0); // mostly right, so the count grows
        }
    }
    EXPECT_GT(fiveShapeQuestions, 0);
}

TEST(Math2Test, KindRedrawEndsOnAStuckSource)
{
    Math2State state;
    state.kindsIntroduced = kMath2KindCount;
    state.kinds[0] = 0;
    const Math2Question q = NextMath2Question(state, [] { return 0; });
    EXPECT_NE(q.kinds[0], 0);
    ExpectSoundChoices(q.choices, q.answer);
}

} // namespace
