// ANALYSIS1's coloured words, questions, answer boxes and question line, against cases worked
// out by hand from the game's rules.
#include "game/tests/rules/Analysis1.h"

#include "game/core/ErrorLog.h"
#include "game/core/Rand.h"
#include "game/text/WordLists.h"
#include "tests/game/tests/rules/ScriptedDraws.h"
#include "tests/game/text/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ExpectSoundChoices;
using Vel::testing::ScriptedDraws;

// Twelve words, so nine of them often need a word drawn again; several hold a letter twice.
const std::vector<std::string> kWords = {"ABBA", "BOOK", "COAT", "DEED", "EACH", "FOOD",
                                         "GOAT", "HALL", "IDEA", "JAZZ", "KEEP", "LOOP"};

std::array<std::string, kAnalysis1WordCount> TextsOf(const Analysis1Question& q)
{
    std::array<std::string, kAnalysis1WordCount> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = q.words[i].text;
    return texts;
}

std::array<int, kAnalysis1WordCount> ColoursOf(const Analysis1Question& q)
{
    std::array<int, kAnalysis1WordCount> colours{};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = q.words[i].colour;
    return colours;
}

struct Analysis1Golden {
    std::array<int, kAnalysis1WordCount> colours;
    std::array<std::string, kAnalysis1WordCount> words;
    int askedWord;
    char letter;
    Analysis1Type type;
    const char* key;
    int answer;
    std::array<int, 4> boxes;
    int correctZone;
};

TEST(Analysis1Test, SeededQuestionsMatchTheRules)
{
    // All three rows worked by hand from seed 1 (draws 1..112 listed in Math1Test and beyond:
    // ... 28703, 23811, 31322, 30333, 17673, 4664, 15141, 7711, 28253, 6868, 25547, 27644, 32662,
    // 32757, 20037, 12859, 8723, 9741, 27529, 778, 12316, 3035, 22190, 1842, 288, 30106, 9040,
    // 8942, 19264, 22648, 27446, 23805, 15890, 6729, 24370, 15350, 15006, 31101, 24393, 3548, ...).
    // 1: colours 41 % 4 = 1, 3, 2, 0, 1, 0, 2, 2, 2 (draws 1-9). Words % 12: 8 IDEA, 5 FOOD, 5 FOOD
    //    again so 1 BOOK, 3 DEED, 1 BOOK again so 11 LOOP, 7 HALL, 2 COAT, 3 again so 0 ABBA,
    //    3, 0, 2 again so 153 % 12 = 9 JAZZ. Asked 292 % 9 = 4 (LOOP, red), letter 12382 % 4 = 2
    //    'O', type 17421 % 3 = 0. Red words IDEA and LOOP hold 0 + 2 'O's: the answer 2. Box
    //    18716 % 4 = 0. 2 - 8 + 5 < 1 so 5447 % 9 + 1 = 3; 2 - 6 + 1 so 11538 % 9 + 1 = 1;
    //    2 - 9 + 2 so 25667 % 9 + 1 = 9; 2 - 9 + 5 so 9894 % 9 + 1 = 4; box 0 takes the answer.
    // 2: colours 3, 3, 2, 1, 1, 0, 1, 3, 1. Words 4 EACH, 11 LOOP, 8 IDEA, 10 KEEP, 9 JAZZ, 9 again
    //    so 7 HALL, 11 and 9 again so 1 BOOK, 10, 4, 11 again so 2 COAT, 6 GOAT. Asked 288 % 9 = 0
    //    (EACH, green), letter 30106 % 4 = 2 'C', type 9040 % 3 = 1 (not 0, the previous): green
    //    words EACH, LOOP, COAT, so 3. Box 8942 % 4 = 2. 3 - 4 + 8 = 7; 3 - 6 + 5 = 2;
    //    3 - 0 + 9 = 12; 3 - 0 + 0 is the answer, again: 3 - 6 + 1 < 1 so 24393 % 9 + 1 = 4.
    // 3: colours 0, 1, 3, 0, 2, 0, 0, 2, 0. Words 11 LOOP, 4 EACH, 0 ABBA, 3 DEED, 2 COAT, 7 HALL,
    //    5 FOOD, 10 KEEP, 2 again so 6 GOAT. Asked 22929 % 9 = 6 (FOOD, black), letter
    //    16541 % 4 = 1 'O', type 4833 % 3 = 0 (not 1): black LOOP 2, DEED 0, HALL 0, FOOD 2,
    //    GOAT 1, so 5. Box 31115 % 4 = 3. 5 - 9 + 8 = 4; 5 - 4 + 0 = 1; 5 - 7 + 6 = 4 taken,
    //    again 5 - 3 + 6 = 8; 5 - 1 + 5 = 9. The next draw is 26924.
    const std::vector<Analysis1Golden> golden = {
        {{1, 3, 2, 0, 1, 0, 2, 2, 2},
         {"IDEA", "FOOD", "BOOK", "DEED", "LOOP", "HALL", "COAT", "ABBA", "JAZZ"},
         4, 'O', Analysis1Type::LetterInColour, "ANALYSIS1_QUERY1", 2, {2, 1, 9, 4}, 0},
        {{3, 3, 2, 1, 1, 0, 1, 3, 1},
         {"EACH", "LOOP", "IDEA", "KEEP", "JAZZ", "HALL", "BOOK", "COAT", "GOAT"},
         0, 'C', Analysis1Type::WordsInColour, "ANALYSIS1_QUERY2", 3, {7, 2, 3, 4}, 2},
        {{0, 1, 3, 0, 2, 0, 0, 2, 0},
         {"LOOP", "EACH", "ABBA", "DEED", "COAT", "HALL", "FOOD", "KEEP", "GOAT"},
         6, 'O', Analysis1Type::LetterInColour, "ANALYSIS1_QUERY1", 5, {4, 1, 8, 5}, 3},
    };
    SeedRand(1);
    Analysis1State state;
    for (size_t i = 0; i < golden.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const Analysis1Golden& g = golden[i];
        const Analysis1Question q = NextAnalysis1Question(state, kWords);
        EXPECT_EQ(ColoursOf(q), g.colours);
        EXPECT_EQ(TextsOf(q), g.words);
        EXPECT_EQ(q.askedWord, g.askedWord);
        EXPECT_EQ(q.colour, g.colours[size_t(g.askedWord)]);
        EXPECT_EQ(q.letter, g.letter);
        EXPECT_EQ(q.type, g.type);
        EXPECT_STREQ(q.key, g.key);
        EXPECT_EQ(q.answer, g.answer);
        EXPECT_EQ(q.choices.values, g.boxes);
        EXPECT_EQ(q.choices.correctZone, g.correctZone);
        EXPECT_EQ(state.previousType, int(g.type));
    }
    EXPECT_EQ(Rand(), 26924) << "the questions took a different number of draws";
}

TEST(Analysis1Test, EachTypeCountsWhatItAsks)
{
    // Nine words, drawn in list order (draws 0..8), so the scripts only choose colours, the
    // asked word and letter, and the type. The colours: ABBA, BOOK, COAT red (1); DEED, EACH
    // black (0); FOOD, GOAT green (3); HALL, IDEA pink (2).
    const std::vector<std::string> nine = {"ABBA", "BOOK", "COAT", "DEED", "EACH", "FOOD", "GOAT", "HALL", "IDEA"};
    const std::vector<int> colours = {1, 1, 1, 0, 0, 3, 3, 2, 2};
    struct Case {
        const char* name;
        int previousType;
        std::vector<int> tail; // asked word, letter, type draw(s)
        char letter;
        Analysis1Type type;
        int answer;
    };
    const std::vector<Case> cases = {
        // ABBA's 'B' (position 1): red ABBA 2 + BOOK 1 + COAT 0. A letter twice in one word
        // counts twice.
        {"letter in the colour", -1, {0, 1, 0}, 'B', Analysis1Type::LetterInColour, 3},
        // The same letter over all nine words: ABBA 2, BOOK 1, and no other B.
        {"letter in all words", -1, {0, 1, 2}, 'B', Analysis1Type::LetterInAll, 3},
        // FOOD's 'O' (position 2) in all words: BOOK 2, FOOD 2, GOAT 1, COAT 1.
        {"letter in all words, other colours too", -1, {5, 2, 5}, 'O', Analysis1Type::LetterInAll, 6},
        // FOOD's 'O' among green words only: FOOD 2, GOAT 1; red BOOK and COAT do not count.
        {"letter in green only", -1, {5, 2, 3}, 'O', Analysis1Type::LetterInColour, 3},
        // EACH is black, like DEED: two words.
        {"words in the colour", -1, {4, 0, 1}, 'E', Analysis1Type::WordsInColour, 2},
        // IDEA's 'A' (position 3); the previous type 2 is drawn twice before 1 comes.
        {"type drawn again", 2, {8, 3, 2, 5, 1}, 'A', Analysis1Type::WordsInColour, 2},
        // A word with a unique colour and letter still answers 1.
        {"smallest answer", 1, {7, 0, 0}, 'H', Analysis1Type::LetterInColour, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> draws = colours;
        for (int i = 0; i < 9; ++i)
            draws.push_back(i);
        draws.insert(draws.end(), c.tail.begin(), c.tail.end());
        ScriptedDraws script(draws);
        Analysis1State state{c.previousType};
        const Analysis1Question q = NextAnalysis1Question(state, nine, script.Source());
        EXPECT_EQ(q.letter, c.letter);
        EXPECT_EQ(q.type, c.type);
        EXPECT_EQ(q.answer, c.answer);
        EXPECT_EQ(state.previousType, int(c.type));
        EXPECT_EQ(script.Taken(), script.Length()) << "the type is the last draw before the boxes";
        ExpectSoundChoices(q.choices, q.answer);
    }
}

TEST(Analysis1Test, WrongChoicesMendLowValuesOnceAndStartAgainOnATakenOne)
{
    struct Case {
        const char* name;
        int answer;
        std::vector<int> draws;
        std::array<int, 4> boxes;
        int correctZone;
    };
    const std::vector<Case> cases = {
        // Box 0. (9, 0) gives -8, mended to 0 % 9 + 1 = 1, the answer: start again from the
        // top, (0, 1) 2. Box 1: (5, 0) -4 mended to 1 % 9 + 1 = 2, taken: again, (0, 2) 3. Then
        // (0, 3) 4 and (0, 4) 5; box 0 gives way to the answer.
        {"answer 1", 1, {0, 9, 0, 0, 0, 1, 5, 0, 1, 0, 2, 0, 3, 0, 4}, {1, 3, 4, 5}, 0},
        // Box 2. (3, 0) 0 is below 1: 17 % 9 + 1 = 9, once only, even though 9 is far off.
        // (0, 0) the answer: again, (0, 1) 4; (1, 0) 2; (2, 0) 1.
        {"mended value far off", 3, {2, 3, 0, 17, 0, 0, 0, 1, 1, 0, 2, 0}, {9, 4, 3, 1}, 2},
        // The value in the correct box still counts as taken: box 1's 6 is drawn again.
        {"replaced value still taken", 5, {0, 0, 1, 0, 1, 0, 2, 0, 3, 0, 4}, {5, 7, 8, 9}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws script(c.draws);
        const NumberChoices choices = DrawAnalysis1Choices(c.answer, script.Source());
        EXPECT_EQ(choices.values, c.boxes);
        EXPECT_EQ(choices.correctZone, c.correctZone);
        EXPECT_EQ(script.Taken(), c.draws.size());
    }
    // A source stuck on one value would draw the answer forever; the bounded loop falls back on
    // the lowest free positive values (box 0 takes 2 before the answer replaces it).
    const NumberChoices stuck = DrawAnalysis1Choices(1, [] { return 0; });
    EXPECT_EQ(stuck.values, (std::array<int, 4>{1, 3, 4, 5}));
}

TEST(Analysis1Test, ManyQuestionsKeepTheRulesWithTheShippedWords)
{
    Alpha4List list;
    ASSERT_TRUE(LoadAlpha4List(list, std::string(QV_SOURCE_DIR) + "/data/alpha4.txt").ok);
    const std::span<const std::string> words(list.items.data(), size_t(list.count));
    std::array<int, kAnalysis1TypeCount> typesSeen{};
    int doubledLetters = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SeedRand(seed);
        Analysis1State state; // one program run
        for (int n = 0; n < 20; ++n) {
            const int previous = state.previousType;
            const Analysis1Question q = NextAnalysis1Question(state, words);
            ASSERT_NE(int(q.type), previous) << "the same type twice in a row";
            ++typesSeen[size_t(q.type)];
            const std::array<std::string, kAnalysis1WordCount> texts = TextsOf(q);
            ASSERT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size()) << "a word twice";
            const std::string& asked = texts[size_t(q.askedWord)];
            ASSERT_NE(asked.substr(0, 4).find(q.letter), std::string::npos);
            ASSERT_EQ(q.colour, q.words[size_t(q.askedWord)].colour);
            ASSERT_GE(q.answer, 1);
            doubledLetters += std::count(asked.begin(), asked.end(), q.letter) > 1 ? 1 : 0;
            ExpectSoundChoices(q.choices, q.answer);
        }
    }
    for (int count : typesSeen)
        EXPECT_GT(count, 0);
    EXPECT_GT(doubledLetters, 0) << "the run should ask for a letter its word holds twice";
}

TEST(Analysis1Test, ShortListsRepeatWordsAndAnEmptyListIsAClearError)
{
    // Fewer than nine different words cannot fill the board; the question still comes.
    SeedRand(7);
    Analysis1State state;
    const std::vector<std::string> two = {"ABBA", "BOOK"};
    const Analysis1Question q = NextAnalysis1Question(state, two);
    for (const Analysis1Word& w : q.words)
        EXPECT_TRUE(w.text == "ABBA" || w.text == "BOOK") << w.text;
    ExpectSoundChoices(q.choices, q.answer);

    ScratchDir dir; // the error log goes here
    struct FatalExit : std::runtime_error {
        FatalExit() : std::runtime_error("fatal") {}
    };
    const FatalExitHandler previous = SetFatalExitHandler([](int) { throw FatalExit(); });
    EXPECT_THROW(NextAnalysis1Question(state, std::span<const std::string>{}), FatalExit);
    SetFatalExitHandler(previous);
    EXPECT_NE(ScratchDir::Read(ErrorLogPath()).find("word list is empty"), std::string::npos);
}

TEST(Analysis1Test, QuestionLineTakesExactlyTheValuesItsTypeNeeds)
{
    struct Case {
        const char* name;
        Analysis1Type type;
        const char* text;
        const char* shown; // nullptr: refused
    };
    // The shipped wordings, then rewordings that must be refused rather than read a value that
    // was not passed, take one of the wrong kind, or leave out the one the answer depends on.
    const std::vector<Case> cases = {
        {"shipped 1", Analysis1Type::LetterInColour, "In the %s words, how many times do you see the letter %c?",
         "In the pink words, how many times do you see the letter O?"},
        {"shipped 2", Analysis1Type::WordsInColour, "How many words are written in %s?",
         "How many words are written in pink?"},
        {"shipped 3", Analysis1Type::LetterInAll, "In all nine words, how many times do you see the letter %c?",
         "In all nine words, how many times do you see the letter O?"},
        {"percent sign", Analysis1Type::WordsInColour, "100%% sure? Words in %s:", "100% sure? Words in pink:"},
        {"letter before colour", Analysis1Type::LetterInColour, "Letter %c in %s words?", nullptr},
        {"letter dropped", Analysis1Type::LetterInColour, "How many in the %s words?", nullptr},
        {"one too many", Analysis1Type::LetterInColour, "%s %c %d", nullptr},
        {"letter not passed", Analysis1Type::WordsInColour, "How many %s words hold %c?", nullptr},
        {"colour as a number", Analysis1Type::WordsInColour, "How many words are written in %d?", nullptr},
        {"colour not passed", Analysis1Type::LetterInAll, "In the %s words, the letter %c?", nullptr},
        {"no conversion", Analysis1Type::LetterInAll, "How many letters?", nullptr},
        {"written count", Analysis1Type::LetterInAll, "%n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analysis1Question q;
        q.type = c.type;
        q.key = c.type == Analysis1Type::LetterInColour ? "ANALYSIS1_QUERY1"
            : c.type == Analysis1Type::WordsInColour    ? "ANALYSIS1_QUERY2"
                                                        : "ANALYSIS1_QUERY3";
        q.letter = 'O';
        const FormatResult r = FormatAnalysis1Question(q, c.text, "pink");
        if (c.shown) {
            EXPECT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.text, c.shown);
        } else {
            EXPECT_FALSE(r.ok) << r.text;
            EXPECT_EQ(r.error.rfind(std::string(q.key) + ": ", 0), 0u) << r.error;
        }
    }
}

} // namespace
