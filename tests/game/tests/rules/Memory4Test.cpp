// MEMORY4's cards, their layouts, the queries about them and the growing deal, against cases
// worked out by hand from the game's rules.
#include "game/tests/rules/Memory4.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ExpectSoundChoices;
using Vel::testing::ScriptedDraws;

constexpr int kNo = kMemory4NoCard;

Memory4State Dealt(int cardCount, const std::vector<int>& kinds)
{
    Memory4State state;
    state.cardCount = cardCount;
    ScriptedDraws script(kinds);
    SeedRand(1);
    DealMemory4Cards(state, script.Source());
    EXPECT_EQ(script.Taken(), kinds.size());
    EXPECT_EQ(Rand(), 41) << "a draw beyond the script";
    return state;
}

// The cards on the grid whose kind the query type counts, counted from the rules' table.
int CountByHand(const Memory4Grid& grid, int type)
{
    static const int pairs[8][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {0, 6}, {1, 7}, {3, 5}, {2, 4}};
    int n = 0;
    for (const auto& row : grid) {
        for (int kind : row)
            n += kind != kNo && (kind == pairs[type][0] || kind == pairs[type][1]) ? 1 : 0;
    }
    return n;
}

int CardsOn(const Memory4Grid& grid)
{
    int n = 0;
    for (const auto& row : grid) {
        for (int kind : row)
            n += kind != kNo ? 1 : 0;
    }
    return n;
}

TEST(Memory4Test, SeededDealAndQueriesMatchTheRules)
{
    // Worked by hand from seed 1 (draws 1..41 of the generator's formula; see Math1Test).
    // Deal: 41, 18467, 6334 % 8 = 1, 3, 6, the middle of row 1.
    // Query 1: 26500 % 8 = 4, squares (kinds 0 and 6): one. Box 19169 % 4 = 1. 1 - d + u:
    //   (4, 8) 5; (8, 2) -5, so 24464 % 9 + 1 = 3; (5, 5) the answer, again; (1, 7) 7; (1, 1)
    //   the answer; (5, 2) -2, so 4827 % 9 + 1 = 4.
    // Query 2: 5436 % 8 = 4 is used; 32391 % 8 = 7, circles (2, 4): none, dropped; 14604 % 8
    //   = 4 used; 3902 % 8 = 6, triangles (3, 5): one. Box 153 % 4 = 1. (2, 2) the answer;
    //   (1, 6) 6; (8, 5) -2, so 5447 % 9 + 1 = 3; (6, 1) -4, so 11538 % 9 + 1 = 1, the answer
    //   once replaced is not replaced again but drawn from the start: (9, 2) -6, so 25667 % 9
    //   + 1 = 9; (9, 5) -3, so 9894 % 9 + 1 = 4. Forty draws: the next is 28703.
    SeedRand(1);
    Memory4State state;
    DealMemory4Cards(state);
    const Memory4Grid grid = {{{kNo, kNo, kNo, kNo, kNo}, {kNo, 1, 3, 6, kNo}, {kNo, kNo, kNo, kNo, kNo}}};
    EXPECT_EQ(state.grid, grid);
    EXPECT_EQ(state.dealtCount, 3);

    struct Golden {
        int type;
        const char* key;
        int answer;
        std::array<int, 4> boxes;
        int correctZone;
    };
    const std::vector<Golden> golden = {
        {4, "MEMORY4_QUERY5", 1, {5, 1, 7, 4}, 1},
        {6, "MEMORY4_QUERY7", 1, {6, 1, 9, 4}, 1},
    };
    for (size_t i = 0; i < golden.size(); ++i) {
        SCOPED_TRACE("query " + std::to_string(i + 1));
        Memory4Query q;
        ASSERT_TRUE(NextMemory4Query(state, q).ok);
        EXPECT_EQ(q.type, golden[i].type);
        EXPECT_STREQ(q.key, golden[i].key);
        EXPECT_EQ(q.answer, golden[i].answer);
        EXPECT_EQ(q.choices.values, golden[i].boxes);
        EXPECT_EQ(q.choices.correctZone, golden[i].correctZone);
        EXPECT_FALSE(ScoreMemory4(state, true));
    }
    EXPECT_EQ(state.usedTypes, (std::array<bool, 8>{false, false, false, false, true, false, true, true}));
    EXPECT_EQ(Rand(), 28703) << "the queries took a different number of draws";
}

TEST(Memory4Test, EveryPatternHoldsItsCardsInReadingOrder)
{
    for (int n = kMemory4MinCards; n <= kMemory4MaxCards; ++n) {
        SCOPED_TRACE("cards " + std::to_string(n));
        int cards = 0;
        for (const char* row : Memory4Pattern(n)) {
            ASSERT_EQ(std::string(row).size(), size_t(kMemory4Columns));
            for (const char* c = row; *c; ++c) {
                ASSERT_TRUE(*c == 'x' || *c == '.');
                cards += *c == 'x' ? 1 : 0;
            }
        }
        EXPECT_EQ(cards, n);
        // Kinds 0, 1, 2, ... in the order drawn: the deal fills the cells left to right, top
        // to bottom, and nothing else.
        std::vector<int> kinds;
        for (int i = 0; i < n; ++i)
            kinds.push_back(i % 8);
        const Memory4State state = Dealt(n, kinds);
        EXPECT_EQ(state.dealtCount, n);
        std::vector<int> read;
        for (const auto& row : state.grid) {
            for (int kind : row) {
                if (kind != kNo)
                    read.push_back(kind);
            }
        }
        EXPECT_EQ(read, kinds);
    }

    // Three rows of the layout table checked cell by cell.
    EXPECT_EQ(Dealt(3, {5, 6, 7}).grid, (Memory4Grid{{{kNo, kNo, kNo, kNo, kNo}, {kNo, 5, 6, 7, kNo}, {kNo, kNo, kNo, kNo, kNo}}}));
    EXPECT_EQ(Dealt(8, {0, 1, 2, 3, 4, 5, 6, 7}).grid,
              (Memory4Grid{{{kNo, 0, 1, 2, kNo}, {kNo, 3, kNo, 4, kNo}, {kNo, 5, 6, 7, kNo}}}));
    EXPECT_EQ(Dealt(12, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3}).grid,
              (Memory4Grid{{{0, 1, 2, kNo, 3}, {4, 5, kNo, 6, 7}, {0, kNo, 1, 2, 3}}}));
}

TEST(Memory4Test, AllCardsAlikeAreDealtAgain)
{
    // 5, 13 and 21 are all kind 5: the whole deal is drawn again.
    const Memory4State state = Dealt(3, {5, 13, 21, 1, 5, 5});
    EXPECT_EQ(state.grid[1], (std::array<int, 5>{kNo, 1, 5, 5, kNo}));
}

TEST(Memory4Test, ScriptedQueryDropsEmptyTypesAndRedrawsUsedOnes)
{
    // Cards 0, 4 and 1 (a red square, a red circle, a green star). Type 2 (blue) has no card:
    // dropped but used; 10 % 8 = 2 again is used; type 0 (red) counts two. Box 3 % 4 = 3.
    // 2 - d + u: (0, 0) the answer, again; (1, 0) 1; (0, 1) 3; (5, 0) -3, so 4 % 9 + 1 = 5;
    // (9, 9) the answer; (2, 9) 9. The answer goes into box 3.
    Memory4State state = Dealt(3, {0, 4, 1});
    ScriptedDraws script({2, 10, 0, 3, 0, 0, 1, 0, 0, 1, 5, 0, 4, 9, 9, 2, 9});
    Memory4Query q;
    SeedRand(1);
    ASSERT_TRUE(NextMemory4Query(state, q, script.Source()).ok);
    EXPECT_EQ(Rand(), 41) << "a draw beyond the script";
    EXPECT_EQ(q.type, 0);
    EXPECT_STREQ(q.key, "MEMORY4_QUERY1");
    EXPECT_EQ(q.answer, 2);
    EXPECT_EQ(q.choices.values, (std::array<int, 4>{1, 3, 5, 2}));
    EXPECT_EQ(q.choices.correctZone, 3);
    EXPECT_EQ(script.Taken(), script.Length());
    EXPECT_EQ(state.usedTypes, (std::array<bool, 8>{true, false, true, false, false, false, false, false}));
}

TEST(Memory4Test, GridsGiveThreeDifferentNonZeroQueriesOverManySeeds)
{
    int grown = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SeedRand(seed);
        Memory4State state;
        for (int grid = 0; grid < 40; ++grid) {
            DealMemory4Cards(state);
            ASSERT_EQ(CardsOn(state.grid), state.dealtCount);
            ASSERT_EQ(state.dealtCount, state.cardCount);
            std::set<int> kinds;
            for (int i = 0; i < state.dealtCount; ++i)
                kinds.insert(state.kinds[size_t(i)]);
            ASSERT_GE(kinds.size(), 2u) << "all cards alike, seed " << seed;
            std::set<int> types;
            for (int query = 0; query < kMemory4QueriesPerGrid; ++query) {
                Memory4Query q;
                const MemoryDrawResult result = NextMemory4Query(state, q);
                ASSERT_TRUE(result.ok) << result.error << ", seed " << seed;
                ASSERT_GT(q.answer, 0);
                ASSERT_EQ(q.answer, CountByHand(state.grid, q.type));
                ASSERT_TRUE(types.insert(q.type).second) << "type " << q.type << " twice on a grid";
                ExpectSoundChoices(q.choices, q.answer);
                // Right two times in three, so the deal grows now and then mid-grid.
                const bool newGrid = ScoreMemory4(state, Rand() % 3 != 0);
                ASSERT_EQ(newGrid, query == kMemory4QueriesPerGrid - 1);
            }
        }
        ASSERT_LE(state.cardCount, kMemory4MaxCards);
        grown += state.cardCount == kMemory4MaxCards ? 1 : 0;
    }
    EXPECT_GT(grown, 0) << "some runs should reach the full grid";
}

TEST(Memory4Test, QueriesAfterAMidGridGrowthCountOnlyTheCardsShown)
{
    // One wrong answer and then six right ones: the sixth right answer is the seventh answer,
    // the first query of the third grid. The deal grows to four cards there, but the third
    // grid still shows three, and its remaining queries count those three. Card 3 of the kinds
    // was never dealt and still reads 0 (a red square) from before: a query about red or
    // squares must find no card, be dropped, and leave the next type.
    SeedRand(2);
    Memory4State state;
    const std::vector<bool> answers = {false, true, true, true, true, true};
    for (size_t i = 0; i < answers.size(); ++i) {
        if (i % 3 == 0)
            DealMemory4Cards(state);
        Memory4Query q;
        ASSERT_TRUE(NextMemory4Query(state, q).ok);
        ScoreMemory4(state, answers[i]);
    }
    ASSERT_EQ(state.cardCount, 3);
    ASSERT_EQ(state.streak, 5);

    // Third grid: cards 1, 2, 3 (green star, blue circle, yellow triangle).
    ScriptedDraws deal({1, 2, 3});
    DealMemory4Cards(state, deal.Source());
    ASSERT_EQ(state.kinds[3], 0);
    Memory4Query q;
    ScriptedDraws first({1}); // green: one
    ASSERT_TRUE(NextMemory4Query(state, q, first.Source()).ok);
    EXPECT_EQ(q.answer, 1);
    EXPECT_FALSE(ScoreMemory4(state, true));
    EXPECT_EQ(state.cardCount, 4) << "the sixth right answer adds a card";
    EXPECT_EQ(state.dealtCount, 3) << "but not to the grid on screen";

    // Red (0, 4) and squares (0, 6) have no card on screen: both dropped; blue (2, 6): one.
    ScriptedDraws second({0, 4, 2});
    ASSERT_TRUE(NextMemory4Query(state, q, second.Source()).ok);
    EXPECT_EQ(q.type, 2);
    EXPECT_EQ(q.answer, 1);
    EXPECT_FALSE(ScoreMemory4(state, false));
    // Triangles (3, 5): one.
    ScriptedDraws third({6});
    ASSERT_TRUE(NextMemory4Query(state, q, third.Source()).ok);
    EXPECT_EQ(q.answer, 1);
    EXPECT_TRUE(ScoreMemory4(state, true)) << "three queries: a new grid";

    SeedRand(9);
    DealMemory4Cards(state);
    EXPECT_EQ(state.dealtCount, 4);
    EXPECT_EQ(CardsOn(state.grid), 4);
    EXPECT_EQ(state.queriesAsked, 0);
    EXPECT_EQ(state.usedTypes, (std::array<bool, 8>{}));
}

TEST(Memory4Test, SixthRightAnswerAddsACardUpToFifteen)
{
    Memory4State state;
    const auto answer = [&](bool right, int times) {
        for (int i = 0; i < times; ++i)
            ScoreMemory4(state, right);
    };
    answer(true, 5);
    answer(false, 4); // wrong answers neither count nor reset the streak
    EXPECT_EQ(state.cardCount, 3);
    EXPECT_EQ(state.streak, 5);
    answer(true, 1);
    EXPECT_EQ(state.cardCount, 4);
    EXPECT_EQ(state.streak, 0);
    answer(true, 11 * 6);
    EXPECT_EQ(state.cardCount, 15);
    answer(true, 6);
    EXPECT_EQ(state.cardCount, 15) << "fifteen is the most";
}

TEST(Memory4Test, StuckSourceEndsAndAGridOutOfQueriesIsAnError)
{
    // Always 0: three cards of kind 0 are dealt again until the tries run out, then the last
    // card becomes kind 1. Each query then takes the next unused type that has a card: red
    // (two), green (one), squares (two), stars (one); blue and yellow are dropped on the way,
    // and a fifth query finds only triangles and circles left, with no card between them.
    const auto zeros = [] { return 0; };
    Memory4State state;
    DealMemory4Cards(state, zeros);
    EXPECT_EQ(state.grid[1], (std::array<int, 5>{kNo, 0, 0, 1, kNo}));

    struct Expected {
        int type;
        int answer;
    };
    const std::vector<Expected> expected = {{0, 2}, {1, 1}, {4, 2}, {5, 1}};
    for (const Expected& e : expected) {
        SCOPED_TRACE("type " + std::to_string(e.type));
        Memory4Query q;
        ASSERT_TRUE(NextMemory4Query(state, q, zeros).ok);
        EXPECT_EQ(q.type, e.type);
        EXPECT_EQ(q.answer, e.answer);
        ExpectSoundChoices(q.choices, q.answer);
    }
    Memory4Query kept;
    kept.type = 7;
    int draws = 0;
    const MemoryDrawResult result = NextMemory4Query(state, kept, [&] { return ++draws; });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "no unused query type counts a card on this grid");
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(kept.type, 7);

    // Choices around 2 from zeros: every try gives 2 itself; the boxes fall back on the lowest
    // free positive values, box 0's 1 still counting as taken before the answer replaces it.
    const NumberChoices choices = DrawMemory4Choices(2, zeros);
    EXPECT_EQ(choices.values, (std::array<int, 4>{2, 3, 4, 5}));

    // Before any deal there is no card to ask about.
    Memory4State empty;
    EXPECT_FALSE(NextMemory4Query(empty, kept).ok);
}

} // namespace
