// LANGUAGE2: the entries asked at each level, the shuffled boxes, the streak and the six recent
// entries, against cases worked out by hand from the game's rules.
#include "game/tests/rules/Language2.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/LanguageTestLists.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ScriptedDraws;
using Vel::testing::SpellingTableOf;

// `count` entries whose correct spelling is a letter repeated `length` times (A..., B..., ...);
// the wrong ones put 1, 2 or 3 in place of the first letter.
void AddEntries(std::vector<std::string>& lines, int length, int count)
{
    for (int k = 0; k < count; ++k) {
        const std::string right(size_t(length), char('A' + k));
        lines.push_back(right + ",1" + right.substr(1) + ",2" + right.substr(1) + ",3" + right.substr(1));
    }
}

// Seven entries at every level, so level L's entries are 7 x (L - 7) .. 7 x (L - 7) + 6.
std::vector<std::string> SevenPerLevel()
{
    std::vector<std::string> lines;
    for (int level = kLanguage2FirstLevel; level <= kLanguage2LastLevel; ++level)
        AddEntries(lines, level, 7);
    return lines;
}

int LengthOf(const SpellingTable& table, int entry) { return int(table.entries[size_t(entry)].spellings[0].size()); }

TEST(Language2Test, SeededQuestionsMatchTheRules)
{
    // Worked by hand from seed 1 (the sequence is in the comment of the check below). Level 7's
    // entries are 0..6, so e = draw % 7; each question then swaps box (draw % 4) with box p for
    // p = 0..3, starting from correct, wrong 1, wrong 2, wrong 3 (written 0, 1, 2, 3 below).
    // 1: 41 % 7 = 6. Swaps 3, 2, 0, 1: [3 1 2 0] [3 2 1 0] [1 2 3 0] [1 0 3 2].
    // 2: 15724 % 7 = 2. Swaps 2, 2, 2, 0: [2 1 0 3] [2 0 1 3] [2 0 1 3] [3 0 1 2].
    // 3: 5705 % 7 = 0. Swaps 1, 1, 3, 1: [1 0 2 3] [1 0 2 3] [1 0 3 2] [1 2 3 0].
    // 4: 491 % 7 = 1. Swaps 3, 2, 3, 0: [3 1 2 0] [3 2 1 0] [3 2 0 1] [1 2 0 3].
    // 5: 32391 % 7 = 2 and 14604 % 7 = 2 are recent; 3902 % 7 = 3. Swaps 1, 0, 2, 1:
    //    [1 0 2 3] [0 1 2 3] [0 1 2 3] [0 3 2 1].
    // 6: 18716 % 7 = 5, the sixth slot. Swaps 2, 3, 3, 2: [2 1 0 3] [2 3 0 1] [2 3 1 0] [2 3 0 1].
    // 7: 14771, 11538, 1869 give 1, 2, 0, recent; 19912 % 7 = 4, not recorded (no free slot).
    //    Swaps 3, 3, 3, 2: [3 1 2 0] [3 0 2 1] [3 0 1 2] [3 0 2 1].
    // 8: 28703 % 7 = 3 recent; 23811 % 7 = 4 again, as it was not recorded. Swaps 2, 1, 1, 0:
    //    [2 1 0 3] [2 1 0 3] [2 0 1 3] [3 0 1 2].
    struct Row {
        int entry;
        std::array<int, 4> boxes; // which spelling of the entry each box shows
        int correctZone;
    };
    const std::vector<Row> golden = {
        {6, {1, 0, 3, 2}, 1}, {2, {3, 0, 1, 2}, 1}, {0, {1, 2, 3, 0}, 3}, {1, {1, 2, 0, 3}, 2},
        {3, {0, 3, 2, 1}, 0}, {5, {2, 3, 0, 1}, 2}, {4, {3, 0, 2, 1}, 1}, {4, {3, 0, 1, 2}, 1},
    };
    const auto table = SpellingTableOf(SevenPerLevel());
    SeedRand(1);
    Language2State state;
    Language2Question question;
    for (size_t i = 0; i < golden.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const WordListDraw drawn = i == 0 ? StartLanguage2(state, *table, question) : NextLanguage2Question(state, *table, question);
        ASSERT_TRUE(drawn.ok) << drawn.error;
        ASSERT_EQ(question.entry, golden[i].entry);
        const SpellingEntry& entry = table->entries[size_t(question.entry)];
        for (size_t j = 0; j < 4; ++j)
            EXPECT_EQ(question.boxes[j], entry.spellings[size_t(golden[i].boxes[j])]) << "box " << j;
        EXPECT_EQ(question.correctZone, golden[i].correctZone);
    }
    EXPECT_EQ(state.recent, (std::array<int, 6>{6, 2, 0, 1, 3, 5}));
    // Seed 1: 41 18467 6334 26500 19169 | 15724 11478 29358 26962 24464 | 5705 28145 23281 16827
    // 9961 | 491 2995 11942 4827 5436 | 32391 14604 3902 153 292 12382 17421 | 18716 19718 19895
    // 5447 21726 | 14771 11538 1869 19912 25667 26299 17035 9894 | 28703 23811 31322 30333 17673
    // 4664 | 15141.
    EXPECT_EQ(Rand(), 15141) << "the questions took a different number of draws";
}

TEST(Language2Test, SixthRightAnswerRaisesTheLevelWrongAnswersKeepTheStreak)
{
    struct Step {
        bool right;
        int level;
        int streak;
    };
    const std::vector<Step> steps = {
        {true, 7, 1}, {true, 7, 2}, {false, 7, 2}, {true, 7, 3}, {false, 7, 3}, {false, 7, 3},
        {true, 7, 4}, {true, 7, 5}, {false, 7, 5}, {true, 8, 0}, // the sixth right one
        {true, 8, 1}, {false, 8, 1},
    };
    Language2State state;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("answer " + std::to_string(i + 1));
        RecordLanguage2Click(state, steps[i].right);
        AfterLanguage2Answer(state);
        EXPECT_EQ(state.level, steps[i].level);
        EXPECT_EQ(state.streak, steps[i].streak);
    }
}

TEST(Language2Test, LevelStopsAtFourteenAndStillForgetsItsRecentEntries)
{
    // 42 right answers lead from 7 to 14; six more leave the level at 14 but clear the memory,
    // so the entries of level 14 can be asked again.
    Language2State state;
    for (int n = 1; n <= 60; ++n) {
        state.recent = {1, 2, 3, 4, 5, 6};
        RecordLanguage2Click(state, true);
        AfterLanguage2Answer(state);
        EXPECT_EQ(state.level, std::min(kLanguage2FirstLevel + n / 6, kLanguage2LastLevel)) << "answer " << n;
        const bool cleared = n % 6 == 0;
        EXPECT_EQ(state.recent[0], cleared ? kNoRecentEntry : 1) << "answer " << n;
    }

    // The same at level 14 with questions: before the sixth right answer the first entry asked is
    // refused, after it the same draw is taken. Draws: the entry offset, then four swaps of 0.
    const auto table = SpellingTableOf(SevenPerLevel());
    const int first14 = EntriesOfLength(*table, 14).first;
    Language2State at14;
    at14.level = kLanguage2LastLevel;
    Language2Question question;
    for (int k = 0; k < 5; ++k) {
        ScriptedDraws script({k, 0, 0, 0, 0});
        ASSERT_TRUE(NextLanguage2Question(at14, *table, question, script.Source()).ok);
        EXPECT_EQ(question.entry, first14 + k);
        RecordLanguage2Click(at14, true);
        AfterLanguage2Answer(at14);
    }
    ScriptedDraws refused({0, 5, 0, 0, 0, 0});
    ASSERT_TRUE(NextLanguage2Question(at14, *table, question, refused.Source()).ok);
    EXPECT_EQ(question.entry, first14 + 5);
    EXPECT_EQ(refused.Taken(), 6u);
    RecordLanguage2Click(at14, true);
    AfterLanguage2Answer(at14);
    EXPECT_EQ(at14.level, kLanguage2LastLevel);
    EXPECT_EQ(at14.streak, 0);
    ScriptedDraws taken({0, 0, 0, 0, 0});
    ASSERT_TRUE(NextLanguage2Question(at14, *table, question, taken.Source()).ok);
    EXPECT_EQ(question.entry, first14);
    EXPECT_EQ(taken.Taken(), 5u);
}

TEST(Language2Test, AGameAsksOnlyTheLevelsLengthAndNoRecentEntryTwice)
{
    // Every third answer wrong, over many seeds: each question's correct spelling has exactly the
    // level's length, and no entry comes twice among the first six since the memory was cleared.
    const auto table = SpellingTableOf(SevenPerLevel());
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRand(seed);
        Language2State state;
        Language2Question question;
        ASSERT_TRUE(StartLanguage2(state, *table, question).ok);
        std::vector<int> sinceCleared;
        int rights = 0;
        for (int n = 0; n < 80; ++n) {
            ASSERT_EQ(LengthOf(*table, question.entry), state.level);
            EXPECT_EQ(question.boxes[size_t(question.correctZone)], table->entries[size_t(question.entry)].spellings[0]);
            if (sinceCleared.size() < 6) {
                ASSERT_EQ(std::count(sinceCleared.begin(), sinceCleared.end(), question.entry), 0) << "question " << n;
            }
            sinceCleared.push_back(question.entry);
            const bool right = n % 3 != 2;
            rights += right ? 1 : 0;
            RecordLanguage2Click(state, right);
            AfterLanguage2Answer(state);
            if (right && rights % 6 == 0)
                sinceCleared.clear();
            ASSERT_EQ(state.level, std::min(kLanguage2FirstLevel + rights / 6, kLanguage2LastLevel));
            ASSERT_TRUE(NextLanguage2Question(state, *table, question).ok);
        }
    }
}

TEST(Language2Test, LevelFourteenNeverAsksLongerSpellings)
{
    // No 15-letter entries, then longer ones: level 14 must still ask 14 letters only.
    std::vector<std::string> lines = SevenPerLevel();
    AddEntries(lines, 16, 7);
    const auto table = SpellingTableOf(lines);
    SeedRand(7);
    Language2State state;
    state.level = kLanguage2LastLevel;
    Language2Question question;
    std::vector<int> asked(size_t(table->count), 0);
    for (int n = 0; n < 300; ++n) {
        state.recent.fill(kNoRecentEntry);
        ASSERT_TRUE(NextLanguage2Question(state, *table, question).ok);
        ASSERT_EQ(LengthOf(*table, question.entry), 14) << "entry " << question.entry;
        ++asked[size_t(question.entry)];
    }
    const LengthRun run14 = EntriesOfLength(*table, 14);
    for (int e = run14.first; e < run14.first + run14.count; ++e)
        EXPECT_GT(asked[size_t(e)], 0) << "entry " << e << " of level 14 never asked";
}

TEST(Language2Test, ALevelWithTooFewEntriesIsAnErrorNotAHang)
{
    struct Case {
        const char* name;
        int level;
        int count;
        const char* error; // part of the message
    };
    const std::vector<Case> cases = {
        {"six entries of 9 letters", 9, 6, "6 entries of 9 letters"},
        {"none of 12 letters", 12, 0, "0 entries of 12 letters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        for (int level = kLanguage2FirstLevel; level <= kLanguage2LastLevel; ++level)
            AddEntries(lines, level, level == c.level ? c.count : 7);
        const auto table = SpellingTableOf(lines);
        EXPECT_NE(CheckLanguage2List(*table).error.find(c.error), std::string::npos) << CheckLanguage2List(*table).error;

        Language2State state;
        state.level = 11;
        state.streak = 4;
        Language2Question question;
        question.entry = 99;
        const WordListDraw start = StartLanguage2(state, *table, question);
        EXPECT_FALSE(start.ok);
        EXPECT_EQ(state.level, 11) << "a refused start changed the state";
        EXPECT_EQ(question.entry, 99);

        // Asked directly at that level, with six recent entries that may be all it has.
        state.level = c.level;
        state.recent = {0, 1, 2, 3, 4, 5};
        const WordListDraw next = NextLanguage2Question(state, *table, question);
        EXPECT_FALSE(next.ok);
        EXPECT_EQ(question.entry, 99);
    }
}

TEST(Language2Test, QuestionsEndEvenOnAStuckSource)
{
    // A source stuck on 0 keeps drawing the level's first entry; once it is recent the bounded
    // redraw gives way to the first entry in list order that is not.
    const auto table = SpellingTableOf(SevenPerLevel());
    const RandSource zeros = [] { return 0; };
    Language2State state;
    Language2Question question;
    std::vector<int> entries;
    for (int n = 0; n < 9; ++n) {
        ASSERT_TRUE(NextLanguage2Question(state, *table, question, zeros).ok);
        entries.push_back(question.entry);
    }
    EXPECT_EQ(entries, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 6, 6}));
}

} // namespace
