// ANALYSIS4's inks and words, against cases worked out by hand from the game's rules.
#include "game/tests/rules/Analysis4.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ScriptedDraws;

TEST(Analysis4Test, SeededQuestionsMatchTheRules)
{
    // Worked by hand from seed 1: 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962,
    // 24464, 5705, 28145, 23281, 16827, 9961, 491, 2995, 11942, 4827.
    // Inks % 4: 1, 3, 2, 0, 1, 0 for the first six, whose words are their inks. Seventh: ink 2,
    // word 29358 % 4 = 2 (the memory holds none yet). Eighth: 26962 % 4 = 2 is the last ink, so
    // 24464 % 4 = 0; word 5705 % 4 = 1. Ninth: ink 1; word 23281 % 4 = 1 was the last word, so
    // 16827 % 4 = 3. Tenth: 9961 % 4 = 1 again, so ink 491 % 4 = 3; word 3 again, so 2.
    struct Row {
        int ink;
        int word;
    };
    const std::vector<Row> golden = {{1, 1}, {3, 3}, {2, 2}, {0, 0}, {1, 1}, {0, 0}, {2, 2}, {0, 1}, {1, 3}, {3, 2}};
    SeedRand(1);
    Analysis4Memory memory;
    Analysis4State state = StartAnalysis4(-1);
    for (size_t i = 0; i < golden.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const Analysis4Question q = NextAnalysis4Question(state, memory);
        EXPECT_EQ(q.number, int(i + 1));
        EXPECT_EQ(q.ink, golden[i].ink);
        EXPECT_EQ(q.word, golden[i].word);
        EXPECT_EQ(q.correctZone, q.ink);
        EXPECT_EQ(state.ink, q.ink);
        EXPECT_EQ(memory.previousWord, i < 6 ? -1 : golden[i].word) << "the first six words are not remembered";
    }
    EXPECT_EQ(Rand(), 4827) << "the questions took a different number of draws";
}

TEST(Analysis4Test, CarriedValuesDecideTheFirstDraws)
{
    // The first ink differs from the value carried into the run: with seed 1, 41 % 4 = 1 is
    // drawn again and 18467 % 4 = 3 taken.
    SeedRand(1);
    Analysis4Memory memory;
    Analysis4State state = StartAnalysis4(1);
    EXPECT_EQ(NextAnalysis4Question(state, memory).ink, 3);

    // The seventh question of a new run avoids the last word of the run before: ink 5 % 4 = 1
    // (the last ink was 0); word 2 is the remembered one, drawn again: 6 % 4 = 2 again, 3.
    memory.previousWord = 2;
    state = Analysis4State{6, 0};
    ScriptedDraws script({5, 2, 6, 3});
    const Analysis4Question q = NextAnalysis4Question(state, memory, script.Source());
    EXPECT_EQ(q.number, 7);
    EXPECT_EQ(q.ink, 1);
    EXPECT_EQ(q.word, 3);
    EXPECT_EQ(memory.previousWord, 3);
    EXPECT_EQ(script.Taken(), script.Length());
}

TEST(Analysis4Test, ManyRunsKeepTheRules)
{
    int wordIsInk = 0;
    int wordIsOther = 0;
    Analysis4Memory memory; // one program run, many test runs
    int lastInk = -1;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SeedRand(seed);
        Analysis4State state = StartAnalysis4(lastInk);
        for (int n = 1; n <= 20; ++n) {
            const int previousInk = state.ink;
            const int previousWord = memory.previousWord;
            const Analysis4Question q = NextAnalysis4Question(state, memory);
            ASSERT_NE(q.ink, previousInk) << "the same ink twice in a row";
            ASSERT_GE(q.ink, 0);
            ASSERT_LT(q.ink, kAnalysisColourCount);
            if (n <= kAnalysis4AgreeingQuestions) {
                ASSERT_EQ(q.word, q.ink) << "question " << n;
            } else {
                ASSERT_NE(q.word, previousWord) << "the same word twice in a row";
                (q.word == q.ink ? wordIsInk : wordIsOther) += 1;
            }
        }
        lastInk = state.ink;
    }
    // From the seventh on the word is independent of the ink: both happen.
    EXPECT_GT(wordIsInk, 0);
    EXPECT_GT(wordIsOther, wordIsInk);
}

TEST(Analysis4Test, ColourNamesTurnToUpperCaseByteForByte)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pink", "PINK"}, {"Green", "GREEN"}, {"", ""}, {"ros\xc3\xa1" "do", "ROS\xc3\xa1" "DO"},
        {"BLACK", "BLACK"}, {"dark-red 2", "DARK-RED 2"},
    };
    for (const auto& [name, upper] : cases)
        EXPECT_EQ(UpperCaseColourName(name), upper) << name;
}

} // namespace
