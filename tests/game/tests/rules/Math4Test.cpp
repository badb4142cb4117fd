// MATH4's missing-operator questions, against cases worked out by hand from the game's rules.
#include "game/tests/rules/Math4.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ScriptedDraws;

constexpr unsigned Bit(MathOperator op) { return 1u << int(op); }

TEST(Math4Test, SeededQuestionsMatchTheRules)
{
    // All six rows worked by hand from seed 1 at level 0 (draws 1..38 of the generator's formula).
    // 1: 41 % 4 = 1; 18467 % 12 + 1 = 12, 6334 % 12 + 1 = 11; 26500 % 10 = 0 does not widen.
    // 2: 19169 % 4 = 1 again, so 15724 % 4 = 0; 7 and 7; 26962 % 10 = 2.
    // 3: 24464 % 4 = 0 again, so 5705 % 4 = 1; 6 and 2; 16827 % 10 = 7 widens, 9961 % 10 = 1
    //    picks the second: 491 % 24 + 1 = 12, which then goes first.
    // 4: 2995 % 4 = 3; the pair (3, 4 widened to 13) is drawn and then replaced:
    //    3902 % 11 + 2 = 10, 153 % 11 + 2 = 12, shown as 120 ? 10 = 12.
    // 5: 292 % 4 = 0; 11 and 10; 18716 % 10 = 6 and 19718 % 10 = 8 widen the first to
    //    19895 % 24 + 1 = 24.
    // 6: 5447 % 4 = 3; 7 and 12, a widened to 17; then 25667 % 11 + 2 = 6, 26299 % 11 + 2 = 11.
    struct Row {
        MathOperator op;
        std::string text;
    };
    const std::vector<Row> golden = {
        {MathOperator::Subtract, "12 ? 11 = 1"}, {MathOperator::Add, "7 ? 7 = 14"},
        {MathOperator::Subtract, "12 ? 6 = 6"},  {MathOperator::Divide, "120 ? 10 = 12"},
        {MathOperator::Add, "24 ? 10 = 34"},     {MathOperator::Divide, "66 ? 6 = 11"},
    };
    SeedRand(1);
    Math4State state;
    for (size_t i = 0; i < golden.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const Math4Question q = NextMath4Question(state);
        EXPECT_EQ(q.op, golden[i].op);
        EXPECT_EQ(q.text, golden[i].text);
        EXPECT_EQ(q.correctZone, int(golden[i].op));
        EXPECT_EQ(state.previousOperator, int(golden[i].op));
    }
    EXPECT_EQ(Rand(), 17035) << "the questions took a different number of draws";
    EXPECT_STREQ(kMath4BoxTexts[size_t(MathOperator::Divide)], "~");
}

TEST(Math4Test, OperandsThatMakeTwoOperatorsRightAreDrawnAgain)
{
    struct Case {
        const char* name;
        int level;
        int previousOperator;
        std::vector<int> draws;
        const char* text;
    };
    const std::vector<Case> cases = {
        // Products and quotients draw fresh operands 2..12 (+ level); 2 and 2 would read
        // 2 ? 2 = 4 (+ and x) or 4 ? 2 = 2 (- and ~), so they are drawn again.
        {"product of 2 and 2", 0, -1, {2, 0, 0, 0, 0, 0, 0, 1}, "2 ? 3 = 6"},
        {"quotient of 4 by 2", 0, -1, {3, 0, 0, 0, 0, 0, 1, 0}, "6 ? 3 = 2"},
        // Sums and differences redraw the pairs (4, 2), (2, 4) and (2, 2), widened or not.
        {"sum of 4 and 2", 0, -1, {0, 3, 1, 0, 4, 1, 0}, "5 ? 2 = 7"},
        {"difference of 2 and 4", 0, -1, {1, 1, 3, 0, 2, 0, 0}, "3 ? 1 = 2"},
        {"second widened to 1 % 24 + 1 = 2 beside a 2", 0, -1, {1, 1, 5, 6, 0, 1, 2, 0, 0}, "3 ? 1 = 2"},
        // The level raises the operands; a widened operand (24 % 24 + 1) does not get it.
        {"product at level 2", 2, -1, {2, 0, 0, 0, 0, 0}, "4 ? 4 = 16"},
        {"widened operand at level 4", 4, -1, {0, 0, 0, 6, 6, 24}, "5 ? 1 = 6"},
        // The operator before is drawn again: 2, then 6 % 4 = 2, then 1.
        {"operator repeated", 0, 2, {2, 6, 1, 0, 0, 0}, "1 ? 1 = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws script(c.draws);
        Math4State state;
        state.level = c.level;
        state.previousOperator = c.previousOperator;
        const Math4Question q = NextMath4Question(state, script.Source());
        EXPECT_EQ(q.text, c.text);
        EXPECT_EQ(script.Taken(), c.draws.size());
        EXPECT_EQ(RightOperators(q.left, q.right, q.result), Bit(q.op));
    }
}

TEST(Math4Test, RightOperatorsAreTheOnesThatHold)
{
    struct Case {
        int left, right, result;
        unsigned bits;
    };
    const std::vector<Case> cases = {
        {2, 2, 4, Bit(MathOperator::Add) | Bit(MathOperator::Multiply)},
        {4, 2, 2, Bit(MathOperator::Subtract) | Bit(MathOperator::Divide)},
        {6, 3, 2, Bit(MathOperator::Divide)},
        {7, 3, 2, 0},                                                         // 7 ~ 3 leaves 1 over
        {5, 0, 5, Bit(MathOperator::Add) | Bit(MathOperator::Subtract)},      // no division by 0
        {50000, 50000, -1794967296, 0}, // the product wraps in 32 bits but is not the result
    };
    for (const Case& c : cases)
        EXPECT_EQ(RightOperators(c.left, c.right, c.result), c.bits) << c.left << " ? " << c.right << " = " << c.result;
}

TEST(Math4Test, QuestionsHoldTheirRulesOverManySeeds)
{
    std::array<int, 4> operatorsSeen{};
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        SeedRand(seed);
        Math4State state;
        for (int n = 0; n < 40; ++n) {
            const int before = state.previousOperator;
            const Math4Question q = NextMath4Question(state);
            ASSERT_NE(int(q.op), before) << "the same operator twice in a row";
            ++operatorsSeen[size_t(q.op)];
            ASSERT_EQ(q.correctZone, int(q.op));
            ASSERT_EQ(RightOperators(q.left, q.right, q.result), Bit(q.op)) << q.text;
            ASSERT_EQ(q.text, std::to_string(q.left) + " ? " + std::to_string(q.right) + " = " + std::to_string(q.result));
            if (q.op == MathOperator::Add || q.op == MathOperator::Subtract) {
                ASSERT_GE(q.left, q.right);
                ASSERT_FALSE(q.left == 4 && q.right == 2) << q.text;
                ASSERT_FALSE(q.left == 2 && q.right == 2) << q.text;
            }
            ScoreMath4(state, Rand() % 4 != 0);
        }
    }
    for (int count : operatorsSeen)
        EXPECT_GT(count, 0);
}

TEST(Math4Test, LevelStepsAsInMath1)
{
    Math4State state;
    for (int i = 0; i < 5; ++i)
        ScoreMath4(state, true);
    ScoreMath4(state, false);
    EXPECT_EQ(state.level, 0);
    EXPECT_EQ(state.streak, 5);
    ScoreMath4(state, true);
    EXPECT_EQ(state.level, 2);
    EXPECT_EQ(state.streak, 0);
}

TEST(Math4Test, RedrawLoopsEndOnAStuckSource)
{
    struct Case {
        int previousOperator;
        int draw;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, 0, "1 ? 1 = 0"},   // operator 0 forever: the next one, a difference
        {-1, 22, "2 ? 3 = 6"}, // 22 % 11 + 2 = 2 forever: a product of 2 and 3
        {2, 22, "6 ? 2 = 3"},  // and, with 2 before, a quotient
    };
    for (const Case& c : cases) {
        Math4State state;
        state.previousOperator = c.previousOperator;
        const int draw = c.draw;
        const Math4Question q = NextMath4Question(state, [draw] { return draw; });
        EXPECT_EQ(q.text, c.text);
        EXPECT_NE(int(q.op), c.previousOperator);
    }
}

} // namespace
