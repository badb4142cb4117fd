// MATH1's questions, the four numeric answer boxes and the level steps, against cases worked
// out by hand from the game's rules.
#include "game/tests/rules/Math1.h"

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

struct Math1Golden {
    MathOperator op;
    std::string text;
    int answer;
    std::array<int, 4> boxes;
    int correctZone;
};

TEST(Math1Test, SeededQuestionsMatchTheRules)
{
    // All three rows worked by hand. Seed 1 gives 41, 18467, 6334, 26500, 19169, 15724, 11478,
    // 29358, 26962, 24464, 5705, 28145, 23281, 16827, 9961, 491, 2995, 11942, ... (the first
    // five are checked in RandTest).
    // 1: 41 % 3 = 2, a product: 18467 % 12 + 2 = 13, 6334 % 12 + 2 = 12; level 0 draws no
    //    widening. Box 26500 % 4 = 0. Wrong values 156 - d + u: (9, 4) 151; (8, 8) 156 is the
    //    answer, again; (2, 4) 158; (5, 5) again; (1, 7) 162; (1, 1) again; (5, 2) 153.
    // 2: 4827 % 3 = 0, a sum: 5436 % 12 + 1 = 1, 32391 % 12 + 1 = 4; 14604 % 10 = 4 does not
    //    widen; 4 goes first. Box 3902 % 4 = 2. (3, 2) 4; (2, 1) 4 taken, again; (6, 8) 7;
    //    (5, 7) 7 taken, again; (6, 1) 0 is not positive, so 11538 % 10 + 5 = 13; (9, 2) -2,
    //    so 25667 % 10 + 5 = 12.
    // 3: 26299 % 3 = 1, a difference: 17035 % 12 + 1 = 8, 9894 % 12 + 1 = 7; 28703 % 10 = 3.
    //    Box 23811 % 4 = 3. (2, 3) 2; (3, 4) 2 taken; (1, 1) the answer; (3, 8) 6; (7, 4) -2,
    //    so 32662 % 10 + 1 = 3; (7, 7) the answer; (9, 3) -5, so 9741 % 10 + 1 = 2, taken;
    //    (9, 8) 0, so 12316 % 10 + 1 = 7. That is draw 61; draw 62 is 3035.
    const std::vector<Math1Golden> golden = {
        {MathOperator::Multiply, "13 x 12 = ?", 156, {156, 158, 162, 153}, 0},
        {MathOperator::Add, "4 + 1 = ?", 5, {4, 7, 5, 12}, 2},
        {MathOperator::Subtract, "8 - 7 = ?", 1, {2, 6, 3, 1}, 3},
    };
    SeedRand(1);
    Math1State state;
    for (size_t i = 0; i < golden.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const Math1Question q = NextMath1Question(state);
        EXPECT_EQ(q.op, golden[i].op);
        EXPECT_EQ(q.text, golden[i].text);
        EXPECT_EQ(q.answer, golden[i].answer);
        EXPECT_EQ(q.choices.values, golden[i].boxes);
        EXPECT_EQ(q.choices.correctZone, golden[i].correctZone);
    }
    EXPECT_EQ(Rand(), 3035) << "the questions took a different number of draws";
}

struct ScriptedMath1Case {
    const char* name;
    int level;
    std::vector<int> draws;
    const char* text;
    int answer;
    size_t drawsTaken; // up to and including the correct box's draw
};

TEST(Math1Test, DrawsFollowTheOrderOfTheRules)
{
    const std::vector<ScriptedMath1Case> cases = {
        // 2 % 3 = 2: a product of 0 % 12 + 2 and 11 % 12 + 2. From level 6 (above 4) one more
        // draw, 6 % 10 > 5, widens both: 17 % 18 + 2 = 19, 0 % 18 + 2 = 2.
        {"wide product at level 6", 6, {2, 0, 11, 6, 17, 0, 1}, "19 x 2 = ?", 38, 7},
        // The same draws at level 4: no widening draw, so 6 is already the box draw.
        {"no wide product at level 4", 4, {2, 0, 11, 6}, "2 x 13 = ?", 26, 4},
        // 3 % 3 = 0: a sum of 3 % 12 + 2 + 1 and 9 % 12 + 2 + 1 at level 2; 7 % 10 > 5 and then
        // 8 % 10 > 5 widen the first: 23 % 24 + 3 = 26.
        {"first operand widened", 2, {3, 3, 9, 7, 8, 23, 0}, "26 + 12 = ?", 38, 7},
        // 4 % 3 = 1: a difference; 16 % 10 > 5 but 5 % 10 is not, so the second is widened to
        // 47 % 24 + 1 = 24 and then goes first.
        {"second operand widened, then first", 0, {4, 0, 1, 16, 5, 47, 0}, "24 - 1 = ?", 23, 7},
        // Equal operands: a difference of 0.
        {"zero difference", 0, {1, 4, 4, 0, 3}, "5 - 5 = ?", 0, 5},
    };
    for (const ScriptedMath1Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws script(c.draws);
        Math1State state;
        state.level = c.level;
        const Math1Question q = NextMath1Question(state, script.Source());
        EXPECT_EQ(q.text, c.text);
        EXPECT_EQ(q.answer, c.answer);
        EXPECT_EQ(q.choices.correctZone, c.draws[c.drawsTaken - 1] % 4);
        ExpectSoundChoices(q.choices, q.answer);
    }
}

TEST(Math1Test, WrongChoicesFollowTheRule)
{
    struct Case {
        const char* name;
        int answer;
        std::vector<int> draws;
        std::array<int, 4> boxes;
        int correctZone;
    };
    const std::vector<Case> cases = {
        // Box 3 % 4 = 3. 0 - 0 + 0 = 0 is not positive: 0 % 10 + 0 = 0 still not, 7 % 10 = 7.
        // (5, 5) 0, then 7 taken: again; (0, 3) 3. (9, 0) -9, then 3 taken; (0, 1) 1. (0, 2) 2,
        // which the answer replaces. An answer of 0 beside three positive wrong values.
        {"answer 0", 0, {3, 0, 0, 0, 7, 5, 5, 7, 0, 3, 9, 0, 3, 0, 1, 0, 2}, {7, 3, 1, 0}, 3},
        // Box 1. (10, 3): 10 % 10 = 0 taken away, 3 added: 43; (2, 0) 38; (0, 0) the answer, so
        // again; (1, 2) 41; (7, 9) 42. Box 1's 38 then gives way to the answer.
        {"answer 40", 40, {1, 10, 3, 2, 0, 0, 0, 1, 2, 7, 9}, {43, 40, 41, 42}, 1},
        // The value that the answer will replace still counts as taken: box 0 draws 6 first,
        // so box 1's 6 is drawn again.
        {"replaced value still taken", 5, {0, 0, 1, 0, 1, 0, 2, 0, 3, 0, 4}, {5, 7, 8, 9}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws script(c.draws);
        const NumberChoices choices = DrawNumberChoices(c.answer, script.Source());
        EXPECT_EQ(choices.values, c.boxes);
        EXPECT_EQ(choices.correctZone, c.correctZone);
        EXPECT_EQ(script.Taken(), c.draws.size());
    }
}

TEST(Math1Test, SixthRightAnswerRaisesTheLevelAndWrongAnswersKeepTheStreak)
{
    struct Step {
        bool right;
        int level;
        int streak;
    };
    const std::vector<Step> steps = {
        {true, 0, 1}, {true, 0, 2}, {false, 0, 2}, {true, 0, 3}, {true, 0, 4},
        {false, 0, 4}, {false, 0, 4}, {true, 0, 5}, {true, 2, 0}, // the sixth right one
        {true, 2, 1}, {true, 2, 2}, {true, 2, 3}, {true, 2, 4}, {true, 2, 5}, {true, 4, 0},
    };
    Math1State state;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("answer " + std::to_string(i + 1));
        ScoreMath1(state, steps[i].right);
        EXPECT_EQ(state.level, steps[i].level);
        EXPECT_EQ(state.streak, steps[i].streak);
    }
}

TEST(Math1Test, OperandRangesHoldOverManySeeds)
{
    int products = 0;
    int zeroDifferences = 0;
    int wideProductsBeforeLevel6 = 0;
    int wideProductsAtLevel6 = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        SeedRand(seed);
        for (int level : {0, 4, 6}) {
            Math1State state;
            state.level = level;
            for (int n = 0; n < 10; ++n) {
                const Math1Question q = NextMath1Question(state);
                ExpectSoundChoices(q.choices, q.answer);
                if (q.op == MathOperator::Multiply) {
                    ++products;
                    const bool narrow = q.a >= 2 && q.a <= 13 && q.b >= 2 && q.b <= 13;
                    ASSERT_TRUE(q.a >= 2 && q.a <= 19 && q.b >= 2 && q.b <= 19) << q.text;
                    (level > 4 ? wideProductsAtLevel6 : wideProductsBeforeLevel6) += narrow ? 0 : 1;
                    ASSERT_EQ(q.answer, q.a * q.b);
                } else {
                    // Operands level+1 .. level+12, one of them possibly level+1 .. level+24.
                    ASSERT_GE(q.b, level + 1) << q.text;
                    // At most one is widened, and the wider one goes first.
                    ASSERT_LE(q.a, level + 24) << q.text;
                    ASSERT_LE(q.b, level + 12) << q.text;
                    ASSERT_GE(q.a, q.b) << "negative difference: " << q.text;
                    ASSERT_EQ(q.answer, q.op == MathOperator::Add ? q.a + q.b : q.a - q.b);
                    zeroDifferences += q.answer == 0 ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(products, 0);
    EXPECT_EQ(wideProductsBeforeLevel6, 0);
    EXPECT_GT(wideProductsAtLevel6, 0);
    EXPECT_GT(zeroDifferences, 0) << "the property run should include a - a";
}

TEST(Math1Test, WrongChoicesEndEvenOnAStuckSource)
{
    // A source that always gives 0 would redraw the answer itself forever; the bounded loop
    // falls back on the lowest free positive values instead.
    const RandSource zeros = [] { return 0; };
    const NumberChoices five = DrawNumberChoices(5, zeros);
    EXPECT_EQ(five.values, (std::array<int, 4>{5, 2, 3, 4}));
    const NumberChoices zero = DrawNumberChoices(0, zeros);
    EXPECT_EQ(zero.values, (std::array<int, 4>{0, 2, 3, 4}));
}

} // namespace
