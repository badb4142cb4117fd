// MATH3's grid questions, against cases worked out by hand from the game's rules.
#include "game/tests/rules/Math3.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ExpectSoundChoices;
using Vel::testing::ScriptedDraws;

using Grid = std::array<int, 9>;

// One question worked by hand from seed 1: the nine cells, the type index, the text key, the
// parameter (empty for types that take none), the answer, the four choice boxes and the box index
// that holds the answer.
struct Math3Golden {
    Grid grid;
    int type;
    std::string key;
    std::optional<int> parameter;
    int answer;
    std::array<int, 4> boxes;
    int correctZone;
};

TEST(Math3Test, SeededQuestionsMatchTheRules)
{
    // All three rows worked by hand from seed 1 (draws 1..80 of the generator's formula).
    // 1: draws 1-9 % 12 + 1 give the grid; 24464 % 7 = 6, "greater than": 5705 % 8 + 2 = 3, and
    //    all nine are above 3. Box 28145 % 4 = 1; 9 - d + u: (1, 7) 15; (1, 1) the answer;
    //    (5, 2) 6; (7, 6) 8; (1, 4) 12.
    // 2: 21726 % 7 = 5, "less than" 14771 % 8 + 2 = 5: the two 3s. Box 11538 % 4 = 2; (9, 2)
    //    -5, so 25667 % 10 + 2 = 9; (9, 5) -2, so 9894 % 10 + 2 = 6; (3, 1) 0, so 4; (3, 3)
    //    the answer; (4, 1) -1, so 7711 % 10 + 2 = 3.
    // 3: 9741 % 7 = 4, "smallest": the grid is drawn again from 27529 on with % 11 + 2, and
    //    its smallest is 4 (288 % 11 + 2). Box 8942 % 4 = 2; (4, 8) 8; (6, 5) 3; (0, 9) 13;
    //    (0, 0) the answer; (6, 1) -1, so 24393 % 10 + 4 = 7. That is draw 79; draw 80 is 3548.
    const std::vector<Math3Golden> golden = {
        {{6, 12, 11, 5, 6, 5, 7, 7, 11}, 6, "GB_T_MATH3_Q7", 3, 9, {15, 9, 8, 12}, 1},
        {{3, 10, 5, 11, 10, 9, 3, 12, 12}, 5, "GB_T_MATH3_Q6", 5, 2, {9, 6, 2, 3}, 2},
        {{9, 10, 9, 12, 5, 7, 4, 12, 11}, 4, "GB_T_MATH3_Q5", std::nullopt, 4, {8, 3, 4, 7}, 2},
    };
    // With seed 1, NextMath3Question's own draws follow the rows worked in the comment above. One
    // state serves all three questions, so each one sees the type asked before it.
    SeedRand(1);
    Math3State state;
    for (size_t i = 0; i < golden.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const Math3Question q = NextMath3Question(state);
        EXPECT_EQ(q.grid, golden[i].grid);
        EXPECT_EQ(q.type, golden[i].type);
        EXPECT_EQ(q.key, golden[i].key);
        EXPECT_EQ(q.parameter, golden[i].parameter);
        EXPECT_EQ(q.answer, golden[i].answer);
        EXPECT_EQ(q.choices.values, golden[i].boxes);
        EXPECT_EQ(q.choices.correctZone, golden[i].correctZone);
        // These rows are types 6, 5 and 4. None of them lights a row or a column; the many-seeds
        // test ties highlights to types 1 and 2 only.
        EXPECT_EQ(q.highlightedRow, kMath3NoHighlight);
        EXPECT_EQ(q.highlightedColumn, kMath3NoHighlight);
        // NextMath3Question stores the type it asked in the state, and the next call draws again
        // rather than repeat it.
        EXPECT_EQ(state.previousType, golden[i].type);
    }
    // Draw 80 comes next only if the three questions took exactly 79 draws, so any extra or
    // missing draw shows here even when the values still match.
    EXPECT_EQ(Rand(), 3548) << "the questions took a different number of draws";
}

TEST(Math3Test, EachTypeAsksItsQuestion)
{
    // The grid draws 0..8 fill index i with i + 1, so column k holds 3k+1..3k+3 top to bottom
    // and row r holds r+1, r+4, r+7.
    const std::vector<int> counting = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Each case scripts the draws in the order the generator takes them: nine grid draws fill the
    // cells first, then the type draw or draws, then that type's own draws. A previousType of -1
    // lets any type come first. The row and column fields are the expected highlights, with -1 for
    // none.
    struct Case {
        const char* name;
        int previousType;
        std::vector<int> grid;  // grid draws
        std::vector<int> rest;  // type draw(s), then the type's own
        int type;
        std::optional<int> parameter;
        int answer;
        int row;
        int column;
    };
    const std::vector<Case> cases = {
        {"divisible by 1 % 5 + 2 = 3: 3, 6, 9", -1, counting, {0, 1}, 0, 3, 3, -1, -1},
        {"row 2 % 3 + 1 = 3 on screen: 3 + 6 + 9", -1, counting, {1, 2}, 1, 3, 18, 2, -1},
        {"column 1 % 3 + 1 = 2 on screen: 4 + 5 + 6", -1, counting, {2, 1}, 2, 2, 15, -1, 1},
        {"largest", -1, counting, {3}, 3, std::nullopt, 9, -1, -1},
        {"smallest of the second grid, 12 down to 4", -1, counting, {4, 10, 9, 8, 7, 6, 5, 4, 3, 2}, 4,
         std::nullopt, 4, -1, -1},
        {"less than 2 % 8 + 2 = 4: 1, 2, 3", -1, counting, {5, 2}, 5, 4, 3, -1, -1},
        {"greater than 10 % 8 + 2 = 4: 5..9", -1, counting, {6, 10}, 6, 4, 5, -1, -1},
        {"type 3 twice is drawn again: 3, 10 % 7 = 3, then 8 % 7 = 1", 3, counting, {3, 10, 8, 0}, 1, 1, 12, 0, -1},
        {"no number of nine 1s divisible by 0 % 5 + 2 = 2", -1, std::vector<int>(9, 0), {7, 0}, 0, 2, 0, -1, -1},
        {"none of nine 12s below 14 % 8 + 2 = 8", -1, std::vector<int>(9, 11), {5, 14}, 5, 8, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> draws = c.grid;
        // The grid draws go before the rest because the grid is drawn before the type.
        draws.insert(draws.end(), c.rest.begin(), c.rest.end());
        ScriptedDraws script(draws);
        // previousType is the first member of Math3State, so the brace form sets the type the
        // question must avoid.
        Math3State state{c.previousType};
        const Math3Question q = NextMath3Question(state, script.Source());
        EXPECT_EQ(script.Taken(), draws.size()) << "draws out of order";
        EXPECT_EQ(q.type, c.type);
        // The key number is the type plus one, so type 5 reads GB_T_MATH3_Q6.
        EXPECT_EQ(q.key, "GB_T_MATH3_Q" + std::to_string(c.type + 1));
        EXPECT_EQ(q.parameter, c.parameter);
        EXPECT_EQ(q.answer, c.answer);
        EXPECT_EQ(q.highlightedRow, c.row);
        EXPECT_EQ(q.highlightedColumn, c.column);
        ExpectSoundChoices(q.choices, q.answer);
    }
}

TEST(Math3Test, QuestionTextsNeedExactlyTheirConversions)
{
    // A sum question carries the parameter 3. A largest question has no parameter, so its text may
    // hold only %% escapes and no conversion.
    Math3Question sum;
    sum.key = "GB_T_MATH3_Q2";
    sum.parameter = 3;
    Math3Question largest;
    largest.key = "GB_T_MATH3_Q4";
    struct Case {
        const Math3Question* question;
        const char* text;
        const char* shown; // nullptr: refused
    };
    const std::vector<Case> cases = {
        {&sum, "SUM OF ROW %d?", "SUM OF ROW 3?"},
        {&sum, "ROW %2d, 100%% SURE", "ROW  3, 100% SURE"},
        {&largest, "LARGEST NUMBER?", "LARGEST NUMBER?"},
        {&largest, "100%% LARGEST", "100% LARGEST"},
        {&sum, "SUM OF THE ROW?", nullptr},           // drops the number
        {&sum, "ROW %d AND %d", nullptr},             // wants a second one
        {&sum, "ROW %s", nullptr},                    // wants a text
        {&sum, "ROW %d%n", nullptr},                  // never allowed
        {&largest, "LARGEST OF %d?", nullptr},        // no number to give
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A text is accepted only if its conversions match what the question can supply. A width
        // such as %2d is still accepted.
        const FormatResult result = FormatMath3Question(*c.question, c.text);
        if (c.shown) {
            EXPECT_TRUE(result.ok) << result.error;
            EXPECT_EQ(result.text, c.shown);
        } else {
            EXPECT_FALSE(result.ok) << result.text;
            // A refused text must name the question's key in the error, so the text that needs
            // changing can be found.
            EXPECT_NE(result.error.find(c.question->key), std::string::npos) << result.error;
        }
    }
}

TEST(Math3Test, QuestionsHoldTheirRulesOverManySeeds)
{
    // Counts how often each type appears over all seeds; every type must be asked at least once.
    std::array<int, kMath3TypeCount> typesSeen{};
    int zeroAnswers = 0;
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        SeedRand(seed);
        Math3State state; // lasts across runs of the test, as in the game
        for (int n = 0; n < 40; ++n) {
            const int before = state.previousType;
            const Math3Question q = NextMath3Question(state);
            ASSERT_NE(q.type, before) << "the same type twice in a row";
            ++typesSeen[size_t(q.type)];
            // The smallest-number type draws its grid again with % 11 + 2, as golden row 3 shows,
            // so its cells run 2..12. The other types keep 1..12.
            const int lowest = q.type == 4 ? 2 : 1;
            for (int cell : q.grid) {
                ASSERT_GE(cell, lowest);
                ASSERT_LE(cell, 12);
            }
            // Divisible, less-than and greater-than questions count cells, so their answer may be
            // 0. The other types answer with a sum or a cell, so their answer is at least 1.
            const bool counting = q.type == 0 || q.type == 5 || q.type == 6;
            // Only largest (3) and smallest (4) take no parameter.
            ASSERT_EQ(q.parameter.has_value(), q.type != 3 && q.type != 4);
            ASSERT_EQ(q.highlightedRow != kMath3NoHighlight, q.type == 1);
            ASSERT_EQ(q.highlightedColumn != kMath3NoHighlight, q.type == 2);
            if (!counting) {
                ASSERT_GE(q.answer, 1);
            }
            zeroAnswers += q.answer == 0 ? 1 : 0;
            ExpectSoundChoices(q.choices, q.answer);
        }
    }
    for (int count : typesSeen)
        EXPECT_GT(count, 0);
    EXPECT_GT(zeroAnswers, 0) << "a counting question can have the answer 0";
}

TEST(Math3Test, TypeRedrawEndsOnAStuckSource)
{
    // With type 0 before it and a source that always gives 0, every type draw repeats the previous
    // type. The call must still end with another type and record that type in the state.
    Math3State state{0};
    const Math3Question q = NextMath3Question(state, [] { return 0; });
    EXPECT_NE(q.type, 0);
    EXPECT_EQ(state.previousType, q.type);
    ExpectSoundChoices(q.choices, q.answer);
}

} // namespace
