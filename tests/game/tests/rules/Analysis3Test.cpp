// ANALYSIS3's grids, pair cells, clicks and growth, against cases worked out by hand from the
// game's rules.
#include "game/tests/rules/Analysis3.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ScriptedDraws;

std::vector<int> PicturesOf(const Analysis3State& s)
{
    std::vector<int> pictures;
    for (int i = 0; i < s.cellCount; ++i)
        pictures.push_back(s.cells[size_t(i)].picture);
    return pictures;
}

TEST(Analysis3Test, SeededGridsMatchTheRules)
{
    // Worked by hand from seed 1 (41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962,
    // 24464, 5705, 28145, 23281, 16827, 9961, 491, 2995, 11942, 4827, 5436, 32391).
    // Grid 1, 3 x 2 with one pair: swaps of item (draw % 6) with item p: 5<->0, 5<->1, 4<->2,
    // 4<->3, 5<->4, 4<->5 turn 0 1 2 3 4 5 into 5 0 4 2 3 1. First cell: column 11478 % 3 = 0,
    // row 29358 % 2 = 0; second: column 26962 % 3 = 1, row 0, which takes picture 5.
    // x0 = 400 - 3 x 95 / 2 = 258, y0 = 320 - 2 x 95 / 2 = 225.
    // Grid 2 (after a mistake, same size): swaps 5<->0, 5<->1, 1<->2, 3<->3, 1<->4, 5<->5 give
    // 5 4 0 3 2 1; first cell column 2995 % 3 = 1, row 0; second column 0, row 0, which takes
    // picture 4.
    SeedRand(1);
    Analysis3State state;
    StartAnalysis3(state);
    EXPECT_EQ(PicturesOf(state), (std::vector<int>{5, 5, 4, 2, 3, 1}));
    EXPECT_EQ(state.slots[0].column, 0);
    EXPECT_EQ(state.slots[0].row, 0);
    EXPECT_EQ(state.slots[3].column, 1);
    EXPECT_EQ(state.slots[3].row, 0);
    EXPECT_FALSE(state.slots[0].found);
    EXPECT_FALSE(state.slots[3].found);
    for (int k : {1, 2, 4, 5}) {
        EXPECT_EQ(state.slots[size_t(k)].column, -1);
        EXPECT_TRUE(state.slots[size_t(k)].found) << "an unused slot counts as found";
    }
    EXPECT_EQ(state.cells[0].x, 258);
    EXPECT_EQ(state.cells[0].y, 225);
    EXPECT_EQ(state.cells[5].x, 258 + 2 * 95);
    EXPECT_EQ(state.cells[5].y, 225 + 95);
    EXPECT_STREQ(Analysis3QueryKey(state), "ANALYSIS3_QUERY1");

    state.lastCorrect = false;
    state.gridOver = true;
    EndAnalysis3Grid(state);
    EXPECT_FALSE(state.gridOver);
    EXPECT_EQ(PicturesOf(state), (std::vector<int>{4, 4, 0, 3, 2, 1}));
    EXPECT_EQ(state.slots[0].column, 1);
    EXPECT_EQ(state.slots[3].column, 0);
    EXPECT_EQ(Rand(), 32391) << "the grids took a different number of draws";
}

TEST(Analysis3Test, PairCellsAreDrawnAgainWhileTaken)
{
    // 3 x 2 with three pairs (a size the game never uses, but the rule allows): identity
    // shuffle (draw p swaps item p with itself), then cells as (column, row) draws. (0, 0);
    // (0, 0) taken, (1, 0); (1, 0) taken, (0, 0) taken, (2, 1); (2, 1) taken, (0, 1); then
    // (1, 1) and (2, 0).
    Analysis3State state;
    state.pairs = 3;
    ScriptedDraws script({0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 2, 1, 2, 1, 0, 1, 1, 1, 2, 0});
    NewAnalysis3Grid(state, script.Source());
    EXPECT_EQ(script.Taken(), script.Length());
    const std::vector<std::pair<int, int>> slots = {{0, 0}, {2, 1}, {1, 1}, {1, 0}, {0, 1}, {2, 0}};
    for (size_t k = 0; k < slots.size(); ++k) {
        EXPECT_EQ(state.slots[k].column, slots[k].first) << "slot " << k;
        EXPECT_EQ(state.slots[k].row, slots[k].second) << "slot " << k;
    }
    // Each second cell takes its first cell's picture: cell 1 picture 0, cell 3 picture 5,
    // cell 2 picture 4.
    EXPECT_EQ(PicturesOf(state), (std::vector<int>{0, 0, 4, 5, 4, 5}));
    EXPECT_STREQ(Analysis3QueryKey(state), "ANALYSIS3_QUERY3");
}

TEST(Analysis3Test, EveryGridHoldsExactlyItsPairs)
{
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SeedRand(seed);
        for (int step = 0; step <= 5; ++step) {
            Analysis3State state;
            const Analysis3Size size = Analysis3GridSize(step);
            state.columns = size.columns;
            state.rows = size.rows;
            state.pairs = size.pairs;
            state.cellCount = size.columns * size.rows;
            NewAnalysis3Grid(state);
            std::map<int, int> counts;
            for (int picture : PicturesOf(state))
                ++counts[picture];
            int doubles = 0;
            for (const auto& [picture, count] : counts) {
                ASSERT_LE(count, 2) << "picture " << picture << " three times";
                ASSERT_LT(picture, state.cellCount);
                doubles += count == 2 ? 1 : 0;
            }
            ASSERT_EQ(doubles, state.pairs);
            std::set<std::pair<int, int>> used;
            for (int p = 0; p < state.pairs; ++p) {
                const Analysis3Slot& a = state.slots[size_t(p)];
                const Analysis3Slot& b = state.slots[size_t(p + 3)];
                ASSERT_TRUE(used.insert({a.column, a.row}).second);
                ASSERT_TRUE(used.insert({b.column, b.row}).second);
                ASSERT_EQ(state.cells[size_t(a.row * state.columns + a.column)].picture,
                          state.cells[size_t(b.row * state.columns + b.column)].picture);
            }
        }
    }
}

// A 4 x 3 grid with two pairs and known pictures: cell i (row by row) shows picture i, except
// that cell 11 shows 0 (pair 0: cells 0 and 11) and cell 2 shows 5 (pair 1: cells 5 and 2).
// x0 = 400 - 4 x 95 / 2 = 210, y0 = 320 - 3 x 95 / 2 = 178: cell (j, r) spans
// 210 + 95 j .. 305 + 95 j by 178 + 95 r .. 273 + 95 r.
class Analysis3Clicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_state = Analysis3State{};
        m_state.columns = 4;
        m_state.rows = 3;
        m_state.cellCount = 12;
        m_state.pairs = 2;
        ScriptedDraws script({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 3, 2, 1, 1, 2, 0});
        NewAnalysis3Grid(m_state, script.Source());
        ASSERT_EQ(script.Taken(), script.Length());
        ASSERT_EQ(PicturesOf(m_state), (std::vector<int>{0, 1, 5, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    }
    Analysis3Outcome Click(int cell)
    {
        const Analysis3Cell& c = m_state.cells[size_t(cell)];
        const Analysis3Click click = ClickAnalysis3(m_state, c.x + 47, c.y + 47);
        return click.outcome;
    }
    Analysis3State m_state;
};

TEST_F(Analysis3Clicks, OutcomesFollowTheSelections)
{
    using O = Analysis3Outcome;
    struct Case {
        const char* name;
        std::vector<std::pair<int, O>> clicks; // cell, outcome
        bool gridOver;
        bool lastCorrect;
    };
    const std::vector<Case> cases = {
        {"two different pictures: one mistake, grid over", {{0, O::Selected}, {1, O::Mistake}}, true, false},
        {"a pair cell and a wrong one", {{5, O::Selected}, {11, O::Mistake}}, true, false},
        {"unselecting counts nothing",
         {{0, O::Selected}, {0, O::Unselected}, {1, O::Selected}, {1, O::Unselected}, {3, O::Selected}}, false, false},
        {"one pair of two does not end the grid", {{0, O::Selected}, {11, O::PairFound}}, false, true},
        {"second cell first", {{11, O::Selected}, {0, O::PairFound}}, false, true},
        {"both pairs end the grid", {{0, O::Selected}, {11, O::PairFound}, {2, O::Selected}, {5, O::PairFound}}, true, true},
        // A found pair stays selected but no longer counts towards a mistake.
        {"new selection after a found pair", {{0, O::Selected}, {11, O::PairFound}, {3, O::Selected}}, false, true},
        {"mistake after a found pair", {{0, O::Selected}, {11, O::PairFound}, {3, O::Selected}, {4, O::Mistake}}, true, false},
        {"a found pair can no longer be clicked",
         {{0, O::Selected}, {11, O::PairFound}, {0, O::None}, {11, O::None}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        int right = 0;
        int wrong = 0;
        for (const auto& [cell, outcome] : c.clicks) {
            const O got = Click(cell);
            EXPECT_EQ(int(got), int(outcome)) << "click on cell " << cell;
            right += got == O::PairFound ? 1 : 0;
            wrong += got == O::Mistake ? 1 : 0;
        }
        EXPECT_LE(wrong, 1);
        EXPECT_EQ(m_state.gridOver, c.gridOver);
        EXPECT_EQ(m_state.lastCorrect, c.lastCorrect);
    }
}

TEST_F(Analysis3Clicks, FoundCellsKeepTheirSelectionAndLoseTheirPicture)
{
    Click(2);
    EXPECT_EQ(Click(5), Analysis3Outcome::PairFound);
    for (int cell : {2, 5}) {
        EXPECT_TRUE(m_state.cells[size_t(cell)].found);
        EXPECT_EQ(m_state.cells[size_t(cell)].selected, 1) << "the frame stays in its selected cel";
    }
    EXPECT_TRUE(m_state.slots[1].found);
    EXPECT_TRUE(m_state.slots[4].found);
    EXPECT_FALSE(m_state.slots[0].found);
}

TEST_F(Analysis3Clicks, BordersGoToTheLowerRowAndTheLeftColumn)
{
    struct Case {
        const char* name;
        int x, y;
        int cell;
    };
    const std::vector<Case> cases = {
        {"top-left pixel", 210, 178, 0},
        {"left of the grid", 209, 200, -1},
        {"above the grid", 250, 177, -1},
        {"shared column border: the left cell", 305, 200, 0},
        {"shared row border: the lower cell", 250, 273, 4},
        {"corner of four: lower row, left cell", 305, 273, 4},
        {"bottom-right pixel", 590, 463, 11},
        {"beyond it", 591, 463, -1},
        {"corner of cells 1, 2, 5 and 6", 400, 273, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Analysis3CellAt(m_state, c.x, c.y), c.cell);
    }
    // Once cells 2 and 5 are found, the corner they share with 1 and 6 goes to 6, the lower row's
    // first cell that can still be clicked.
    Click(2);
    Click(5);
    EXPECT_EQ(Analysis3CellAt(m_state, 400, 273), 6);
    EXPECT_EQ(Analysis3CellAt(m_state, 350, 200), 1);
    // A click beside every cell changes nothing.
    const Analysis3State before = m_state;
    EXPECT_EQ(ClickAnalysis3(m_state, 100, 100).outcome, Analysis3Outcome::None);
    EXPECT_EQ(m_state.cells[1].selected, before.cells[1].selected);

    // A mark on cell 6 (400..495 by 273..368) tints the frame painted inside the square,
    // 401..494 by 274..365; a 36-pixel badge sits across the frame's top right corner, 10 past
    // its right side and 16 above its top: from (494 + 10 - 36, 274 - 16), where the gaps
    // between the frames meet and no picture reaches.
    const MarkFrame frame = Analysis3CellFrame(m_state, 6);
    EXPECT_EQ(frame.left, 401);
    EXPECT_EQ(frame.top, 274);
    EXPECT_EQ(frame.right, 494);
    EXPECT_EQ(frame.bottom, 365);
    EXPECT_EQ(BadgeLeft(frame, 36), 468);
    EXPECT_EQ(BadgeTop(frame), 258);
}

// Beside a mistake's cross the pairs still to find are shown: every cell of each, and none of a
// pair already found.
TEST_F(Analysis3Clicks, AMistakeShowsThePairsThatWereLeft)
{
    const auto cellsOf = [this](std::span<const MarkFrame> frames) {
        std::vector<int> cells;
        for (const MarkFrame& f : frames)
            cells.push_back((f.top - 1 - 178) / 95 * 4 + (f.left - 1 - 210) / 95);
        return cells;
    };
    std::array<MarkFrame, kMarkMaxRight> out{};
    // Pair 0 is cells 0 and 11, pair 1 cells 5 and 2 (slot 1 holds 5, its partner slot 4 holds 2).
    Click(3);
    ASSERT_EQ(Click(4), Analysis3Outcome::Mistake);
    int n = Analysis3PairsLeft(m_state, out);
    EXPECT_EQ(cellsOf({out.data(), size_t(n)}), (std::vector<int>{0, 11, 5, 2}));

    SetUp();
    Click(2);
    ASSERT_EQ(Click(5), Analysis3Outcome::PairFound);
    Click(0);
    ASSERT_EQ(Click(1), Analysis3Outcome::Mistake);
    n = Analysis3PairsLeft(m_state, out);
    EXPECT_EQ(cellsOf({out.data(), size_t(n)}), (std::vector<int>{0, 11}));

    // Room for fewer: the first ones, never past the end.
    std::array<MarkFrame, 3> small{};
    SetUp();
    Click(3);
    Click(4);
    EXPECT_EQ(Analysis3PairsLeft(m_state, small), 3);
}

TEST(Analysis3Test, ThreeCompletedGridsMakeTheGridBigger)
{
    struct Step {
        bool completed;
        int streak, step, columns, rows, pairs;
    };
    const std::vector<Step> steps = {
        {true, 1, 0, 3, 2, 1}, {false, 1, 0, 3, 2, 1}, {true, 2, 0, 3, 2, 1},
        {true, 0, 1, 3, 3, 1}, // the third completed grid, with a mistake in between
        {true, 1, 1, 3, 3, 1}, {true, 2, 1, 3, 3, 1}, {true, 0, 2, 4, 3, 2},
    };
    SeedRand(5);
    Analysis3State state;
    StartAnalysis3(state);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("grid " + std::to_string(i + 1));
        state.lastCorrect = steps[i].completed;
        state.gridOver = true;
        EndAnalysis3Grid(state);
        EXPECT_FALSE(state.gridOver);
        EXPECT_EQ(state.streak, steps[i].streak);
        EXPECT_EQ(state.step, steps[i].step);
        EXPECT_EQ(state.columns, steps[i].columns);
        EXPECT_EQ(state.rows, steps[i].rows);
        EXPECT_EQ(state.pairs, steps[i].pairs);
        EXPECT_EQ(state.cellCount, steps[i].columns * steps[i].rows);
    }
    // Then 5 x 3 and 5 x 4 with two pairs, 6 x 4 with three, which stays.
    const std::vector<Analysis3Size> sizes = {{5, 3, 2}, {5, 4, 2}, {6, 4, 3}, {6, 4, 3}};
    for (const Analysis3Size& size : sizes) {
        for (int i = 0; i < 3; ++i) {
            state.lastCorrect = true;
            EndAnalysis3Grid(state);
        }
        EXPECT_EQ(state.columns, size.columns) << "step " << state.step;
        EXPECT_EQ(state.rows, size.rows) << "step " << state.step;
        EXPECT_EQ(state.pairs, size.pairs) << "step " << state.step;
    }
    EXPECT_EQ(state.cellCount, kAnalysis3MaxCells);
    // The largest grid is centred as well: x0 = 400 - 285, y0 = 320 - 190.
    EXPECT_EQ(state.cells[0].x, 115);
    EXPECT_EQ(state.cells[0].y, 130);
    EXPECT_EQ(state.cells[23].x, 115 + 5 * 95);
}

} // namespace
