// LANGUAGE3: the eight letters, the letter check and the found list with its recap, against
// cases worked out by hand from the game's rules.
#include "game/tests/rules/Language3.h"

#include "game/core/Rand.h"
#include "game/core/TestDefs.h"
#include "game/records/rules/Grade.h"
#include "tests/game/tests/rules/LanguageTestLists.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::DictionaryOf;
using Vel::testing::ScriptedDraws;

// Three-letter words 0 ACE, 1 ANT, 2 BAT, 3 CAT, 4 ZOO; four-letter 0 ACHE, 1 BEAR, 2 LOST, 3 MINT.
const std::vector<std::string> kLetterWords = {"ACE", "ANT", "BAT", "CAT", "ZOO", "ACHE", "BEAR", "LOST", "MINT"};

Language3Letters LettersOf(const char (&text)[kLanguage3LetterCount + 1])
{
    Language3Letters letters{};
    std::copy(text, text + kLanguage3LetterCount, letters.begin());
    return letters;
}

TEST(Language3Test, SeededLettersMatchTheRules)
{
    // Seed 1: 41 % 5 = 1 ANT, 18467 % 4 = 3 MINT: A N T M I N T, no E among them, so E last.
    // Swaps of (draw % 8) with p for 6334 26500 19169 15724 11478 29358 26962 24464, that is
    // 6 4 1 4 6 6 2 0:
    //   p0 T N T M I N A E, p1 T I T M N N A E, p2 T T I M N N A E, p3 T T I N M N A E,
    //   p4 T T I N A N M E, p5 T T I N A M N E, p6 T T N N A M I E, p7 E T N N A M I T.
    // The next draw is the eleventh, 5705.
    const auto dictionary = DictionaryOf(kLetterWords);
    SeedRand(1);
    Language3State state;
    ASSERT_TRUE(StartLanguage3(state, *dictionary).ok);
    EXPECT_EQ(state.letters, LettersOf("ETNNAMIT"));
    EXPECT_EQ(state.display, "E T N N A M I T");
    EXPECT_EQ(Rand(), 5705) << "the letters took a different number of draws";
}

TEST(Language3Test, TheEighthLetterIsSWhenTheWordsHoldAnE)
{
    // Swap draws 0..7 swap each letter with itself, leaving the words' order to be seen.
    const std::vector<int> keep = {0, 1, 2, 3, 4, 5, 6, 7};
    struct Case {
        int shortWord;
        int longWord;
        const char* display;
    };
    const std::vector<Case> cases = {
        {0, 1, "A C E B E A R S"}, // E in both words
        {2, 0, "B A T A C H E S"}, // E only in the four-letter word
        {3, 2, "C A T L O S T E"}, // no E: one is added
    };
    const auto dictionary = DictionaryOf(kLetterWords);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        std::vector<int> draws = {c.shortWord, c.longWord};
        draws.insert(draws.end(), keep.begin(), keep.end());
        ScriptedDraws script(draws);
        Language3State state;
        ASSERT_TRUE(StartLanguage3(state, *dictionary, script.Source()).ok);
        EXPECT_EQ(state.display, c.display);
        EXPECT_EQ(script.Taken(), 10u);
    }
}

// Letters from ZOO and MINT spell two of these words; from ACE and ACHE five: ACE, ACHE, ACHES,
// CACHE, CACHES. A fair start draws again until the letters spell the words wanted.
const std::vector<std::string> kFairWords = {"ACE", "ZOO", "ACHE", "MINT", "ACHES", "CACHE", "CACHES"};

TEST(Language3Test, AFairStartDrawsAgainUntilTheLettersSpellTheWordsWanted)
{
    const auto common = DictionaryOf(kFairWords);
    EXPECT_EQ(WordsSpelt(LettersOf("ZOOMINTE"), *common), 2);
    EXPECT_EQ(WordsSpelt(LettersOf("ACEACHES"), *common), 5);
    const std::vector<int> keep = {0, 1, 2, 3, 4, 5, 6, 7};
    struct Case {
        int wanted;
        const char* display;
        size_t draws;
    };
    const std::vector<Case> cases = {
        {2, "Z O O M I N T E", 10}, // the first letters do
        {3, "A C E A C H E S", 20}, // two words too few: a second draw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        std::vector<int> draws = {1, 1}; // ZOO, MINT
        draws.insert(draws.end(), keep.begin(), keep.end());
        draws.insert(draws.end(), {0, 0}); // ACE, ACHE
        draws.insert(draws.end(), keep.begin(), keep.end());
        ScriptedDraws script(draws);
        Language3State state;
        state.recapPending = true;
        ASSERT_TRUE(StartFairLanguage3(state, *common, c.wanted, script.Source()).ok);
        EXPECT_EQ(state.display, c.display);
        EXPECT_EQ(script.Taken(), c.draws);
        EXPECT_FALSE(state.recapPending);
    }
    // More than any letters can spell: the start still ends, with the best letters it drew.
    SeedRand(7);
    Language3State state;
    ASSERT_TRUE(StartFairLanguage3(state, *common, 6).ok);
    EXPECT_EQ(WordsSpelt(state.letters, *common), 5);
    // A list without words to draw from is an error, as for a single draw.
    EXPECT_FALSE(StartFairLanguage3(state, *DictionaryOf({"ACHE", "MINT"}), 1).ok);
}

TEST(Language3Test, LetterCheckUsesEachLetterOnce)
{
    const Language3Letters letters = LettersOf("ETNNAMIT"); // one E, two N, two T
    struct Case {
        const char* typed;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"TENT", true},       {"MITTEN", true},    {"INANE", true},     // both T, both N
        {"TEEN", false},      {"TTT", false},      {"MITTENS", false},  // an E, a T too many; a letter it lacks
        {"", true},           {"TEN T", false},    {"tent", false},     // nothing to use up; a space; lower case
        {"ETNNAMIT", true},   {"TIMETNAN", true},  {"ETNNAMITE", false}, // all eight in any order; a ninth
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsesOnlyLetters(c.typed, letters), c.passes) << "\"" << c.typed << "\"";
}

TEST(Language3Test, SubmitsCountNewWordsOnceAndBringTheRecapBack)
{
    const auto dictionary = DictionaryOf({"MAIN", "MINT", "TEEN", "TENT", "MITTEN"});
    const char* kNotValid = "GB_T_LANGUAGE3_NOTVALID";
    const char* kAlready = "GB_T_LANGUAGE3_ALREADY";
    const char* kRecap = "OWL_INS_LANGUAGE3RECAP";
    struct Step {
        const char* typed;
        Language3Verdict verdict;
        const char* owlKey;
        int foundCount;
        bool recapPending;
    };
    using V = Language3Verdict;
    const std::vector<Step> steps = {
        {"TENT", V::Right, nullptr, 1, false},
        {"TEEN", V::NotValid, kNotValid, 1, true},   // a word, but the letters have one E
        {"TENT", V::Already, kAlready, 1, true},     // no mistake
        {"MINT", V::Right, kRecap, 2, false},        // the recap was pending
        {"MAIN", V::Right, nullptr, 3, false},
        {"TENT", V::Already, kAlready, 3, true},
        {"TINE", V::NotValid, kNotValid, 3, true},   // the letters allow it; not a word
        {"", V::NotValid, kNotValid, 3, true},       // empty is never a word
        {"MIN T", V::NotValid, kNotValid, 3, true},  // a space is no letter
        {"mint", V::NotValid, kNotValid, 3, true},
        {"MITTEN", V::Right, kRecap, 4, false},
    };
    Language3State state;
    state.letters = LettersOf("ETNNAMIT");
    int rights = 0;
    int mistakes = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("typed \"") + s.typed + "\"");
        const Language3Answer answer = SubmitLanguage3(state, *dictionary, s.typed);
        EXPECT_EQ(answer.verdict, s.verdict);
        if (s.owlKey == nullptr) {
            EXPECT_EQ(answer.owlKey, nullptr);
        } else {
            ASSERT_NE(answer.owlKey, nullptr);
            EXPECT_STREQ(answer.owlKey, s.owlKey);
        }
        EXPECT_EQ(state.foundCount, s.foundCount);
        EXPECT_EQ(state.recapPending, s.recapPending);
        rights += answer.Right() ? 1 : 0;
        mistakes += answer.Mistake() ? 1 : 0;
    }
    EXPECT_EQ(rights, 4);
    EXPECT_EQ(mistakes, 5);
    EXPECT_EQ(std::vector<std::string>(state.found.begin(), state.found.begin() + 4),
              (std::vector<std::string>{"TENT", "MINT", "MAIN", "MITTEN"}));
    EXPECT_EQ(state.letters, LettersOf("ETNNAMIT")) << "the letters stay for the whole test";
}

TEST(Language3Test, AFullFoundListOverwritesItsLastSlot)
{
    const auto dictionary = DictionaryOf({"MINT", "TENT"});
    Language3State state;
    state.letters = LettersOf("ETNNAMIT");
    for (int i = 0; i < kFoundWordsCounted; ++i)
        state.found[size_t(i)] = "W" + std::to_string(i);
    state.foundCount = kFoundWordsCounted;

    EXPECT_TRUE(SubmitLanguage3(state, *dictionary, "TENT").Right());
    EXPECT_EQ(state.found[127], "TENT");
    EXPECT_EQ(state.foundCount, 127);
    EXPECT_TRUE(SubmitLanguage3(state, *dictionary, "MINT").Right());
    EXPECT_EQ(state.found[127], "MINT") << "the last slot takes every later word";
    EXPECT_EQ(state.foundCount, 127);
    EXPECT_EQ(SubmitLanguage3(state, *dictionary, "MINT").verdict, Language3Verdict::Already);
    EXPECT_TRUE(SubmitLanguage3(state, *dictionary, "TENT").Right()) << "an overwritten word counts again";
}

TEST(Language3Test, AStartForgetsTheFoundWordsAndThePendingRecap)
{
    const auto dictionary = DictionaryOf(kLetterWords);
    Language3State state;
    state.found[0] = "TENT";
    state.foundCount = 1;
    state.recapPending = true;
    ASSERT_TRUE(StartLanguage3(state, *dictionary).ok);
    EXPECT_EQ(state.foundCount, 0);
    EXPECT_EQ(state.found[0], "");
    EXPECT_FALSE(state.recapPending);
}

TEST(Language3Test, ADictionaryWithoutThreeOrFourLetterWordsIsAnError)
{
    struct Case {
        std::vector<std::string> words;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{"ACHE", "MINT", "MITTEN"}, "3 letters"},
        {{"ACE", "ANT", "MITTEN"}, "4 letters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const auto dictionary = DictionaryOf(c.words);
        Language3State state;
        state.letters = LettersOf("ETNNAMIT");
        state.display = "E T N N A M I T";
        const WordListDraw drawn = StartLanguage3(state, *dictionary);
        EXPECT_FALSE(drawn.ok);
        EXPECT_NE(drawn.error.find(c.error), std::string::npos) << drawn.error;
        EXPECT_EQ(state.letters, LettersOf("ETNNAMIT")) << "a refused start changed the letters";
        EXPECT_EQ(state.display, "E T N N A M I T");
    }
}

TEST(Language3Test, TheGamesCommonWordsAlwaysGiveLettersThatSpellEnoughForFullMarks)
{
    auto loadedWords = std::make_unique<Dictionary>();
    const DataLoadResult loaded = LoadDictionary(*loadedWords, std::string(QV_SOURCE_DIR) + "/data/common.txt");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    const Dictionary& common = *loadedWords;
    const int test = int(TestId::Language3);
    // Full marks from the scoring rules: the fewest right words, with no mistakes, graded 100.
    int wanted = 0;
    while (wanted < kFoundWordsCounted && Grade(test, wanted, 0) < 100)
        ++wanted;
    ASSERT_EQ(Grade(test, wanted, 0), 100);
    ASSERT_GT(wanted, 0);

    constexpr int kSeeds = 1000;
    std::vector<int> spelt;
    for (int seed = 0; seed < kSeeds; ++seed) {
        SeedRand(uint32_t(seed));
        Language3State state;
        ASSERT_TRUE(StartFairLanguage3(state, common, DefOf(TestId::Language3).gradeTarget).ok);
        spelt.push_back(WordsSpelt(state.letters, common));
        EXPECT_GE(spelt.back(), wanted) << "seed " << seed << ": " << state.display;
    }
    std::sort(spelt.begin(), spelt.end());
    std::cout << "common words per draw over " << kSeeds << " seeds (" << wanted << " for full marks): min "
              << spelt.front() << ", tenth percentile " << spelt[kSeeds / 10] << ", median " << spelt[kSeeds / 2]
              << ", max " << spelt.back() << "\n";
}

} // namespace
