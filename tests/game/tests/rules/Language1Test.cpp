// LANGUAGE1: the letters and their history, and the verdict on typed words, against cases worked
// out by hand from the game's rules.
#include "game/tests/rules/Language1.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/LanguageTestLists.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::DictionaryOf;
using Vel::testing::ScriptedDraws;

// Six six-letter words: two give the pair (S, S) and two the pair (B, R). The words of other
// lengths are only there to be typed.
const std::vector<std::string> kWords = {
    "BEAR",
    "BAKER", "CABLE", "SALTS",
    "BANNER", "BARBER", "CASTLE", "SAILOR", "SPARKS", "STONES",
    "BLENDER",
};

std::pair<char, char> Letters(const Language1State& state) { return {state.letters.start, state.letters.end}; }

TEST(Language1Test, SeededLettersMatchTheRules)
{
    // Worked by hand from seed 1 (41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962,
    // 24464, 5705, 28145, 23281, 16827, 9961, ...); the six-letter words are 0 BANNER, 1 BARBER,
    // 2 CASTLE, 3 SAILOR, 4 SPARKS, 5 STONES, so each draw picks word draw % 6.
    // Opening: 41 % 6 = 5, STONES; not remembered.
    // 1: 18467 % 6 = 5, STONES again: the history is empty, so the opening pair may repeat.
    // 2: 6334 % 6 = 4 SPARKS and 26500 % 6 = 4 are (S, S), remembered; 19169 % 6 = 5 STONES,
    //    15724 % 6 = 4 likewise; 11478 % 6 = 0, BANNER.
    // 3: 29358 % 6 = 0 (B, R) remembered; 26962 % 6 = 4 (S, S); 24464 % 6 = 2, CASTLE.
    // 4: 5705 % 6 = 5 and 28145 % 6 = 5 (S, S); 23281 % 6 = 1 BARBER, another word with the
    //    remembered (B, R); 16827 % 6 = 3, SAILOR. Draw 15, 9961, is the next.
    const auto dictionary = DictionaryOf(kWords);
    struct Row {
        const char* word;
        char start;
        char end;
        int historyCount;
    };
    const std::vector<Row> golden = {
        {"STONES", 'S', 'S', 0}, {"STONES", 'S', 'S', 1}, {"BANNER", 'B', 'R', 2},
        {"CASTLE", 'C', 'E', 3}, {"SAILOR", 'S', 'R', 4},
    };
    SeedRand(1);
    Language1State state;
    ASSERT_TRUE(StartLanguage1(state, *dictionary).ok);
    for (size_t i = 0; i < golden.size(); ++i) {
        SCOPED_TRACE("letters " + std::to_string(i));
        if (i > 0) {
            ASSERT_TRUE(NewLanguage1Letters(state, *dictionary).ok);
        }
        EXPECT_EQ(state.word, golden[i].word);
        EXPECT_EQ(Letters(state), std::make_pair(golden[i].start, golden[i].end));
        EXPECT_EQ(state.historyCount, golden[i].historyCount);
    }
    EXPECT_EQ(Rand(), 9961) << "the letters took a different number of draws";
}

TEST(Language1Test, SubmitsFollowTheChecksInOrder)
{
    const auto dictionary = DictionaryOf(kWords);
    struct Case {
        const char* typed;
        Language1Verdict verdict;
        const char* owlKey; // nullptr: the owl says nothing
        std::pair<char, char> lettersAfter;
    };
    const std::pair<char, char> kept = {'B', 'R'};
    const std::pair<char, char> changed = {'C', 'E'}; // the one draw each case offers: 2, CASTLE
    const char* kShort = "GB_T_LANGUAGE1_MUSTBE5CHARS";
    const char* kLetters = "GB_T_LANGUAGE1_NOTVALID";
    const char* kNotAWord = "GB_T_LANGUAGE1_NOTAWORD";
    const std::vector<Case> cases = {
        {"", Language1Verdict::Skip, nullptr, changed},            // an empty field is a skip
        {"ABC", Language1Verdict::TooShort, kShort, kept},
        {"BEAR", Language1Verdict::TooShort, kShort, kept},        // a real word, right letters
        {"BRR", Language1Verdict::TooShort, kShort, kept},
        {"CABLE", Language1Verdict::WrongLetters, kLetters, kept}, // a word, wrong letters
        {"BAKES", Language1Verdict::WrongLetters, kLetters, kept}, // the end letter wrong
        {"SABER", Language1Verdict::WrongLetters, kLetters, kept}, // the start letter wrong
        {"baker", Language1Verdict::WrongLetters, kLetters, kept}, // letters compare byte for byte
        {"BOXER", Language1Verdict::NotAWord, kNotAWord, kept},
        {"BAKE R", Language1Verdict::NotAWord, kNotAWord, kept},
        {"BAKER", Language1Verdict::Right, nullptr, changed},
        {"BLENDER", Language1Verdict::Right, nullptr, changed},    // any length from five on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        Language1State state;
        state.letters = {'B', 'R'};
        ScriptedDraws script({2});
        const Language1Answer answer = SubmitLanguage1(state, *dictionary, c.typed, script.Source());
        EXPECT_EQ(answer.verdict, c.verdict);
        EXPECT_EQ(answer.right, c.verdict == Language1Verdict::Right);
        if (c.owlKey == nullptr) {
            EXPECT_EQ(answer.owlKey, nullptr);
        } else {
            ASSERT_NE(answer.owlKey, nullptr);
            EXPECT_STREQ(answer.owlKey, c.owlKey);
        }
        EXPECT_TRUE(answer.letters.ok);
        EXPECT_EQ(Letters(state), c.lettersAfter);
        EXPECT_EQ(script.Taken(), c.lettersAfter == changed ? 1u : 0u);
        EXPECT_EQ(state.historyCount, c.lettersAfter == changed ? 1 : 0);
    }
}

TEST(Language1Test, SkipIsAMistakeThatChangesTheLettersWhateverIsTyped)
{
    const auto dictionary = DictionaryOf(kWords);
    Language1State state;
    state.letters = {'B', 'R'};
    ScriptedDraws script({3}); // SAILOR
    const Language1Answer answer = SkipLanguage1(state, *dictionary, script.Source());
    EXPECT_EQ(answer.verdict, Language1Verdict::Skip);
    EXPECT_FALSE(answer.right);
    EXPECT_EQ(answer.owlKey, nullptr);
    EXPECT_EQ(Letters(state), std::make_pair('S', 'R'));
    EXPECT_EQ(state.word, "SAILOR");
}

// The owl speaks of the last answer: a refused one brings its remark, and the new letters after
// a right word or a skip replace a standing remark with the recap (never leaving "I cannot find
// that word" beside letters it was not about); with no remark standing the owl keeps its text.
TEST(Language1Test, TheOwlsRemarkBelongsToTheLastAnswer)
{
    const auto dictionary = DictionaryOf(kWords);
    const char* kRecap = "OWL_INS_LANGUAGE1RECAP";
    struct Step {
        const char* typed;
        const char* owlKey;
        std::pair<char, char> lettersAfter;
    };
    // Six-letter words in list order: 0 BANNER, 1 BARBER, 2 CASTLE, 3 SAILOR, 4 SPARKS, 5 STONES.
    const std::vector<Step> steps = {
        {"BOXER", "GB_T_LANGUAGE1_NOTAWORD", {'B', 'R'}},
        {"BAKER", kRecap, {'C', 'E'}},      // right after a remark: draw 2, CASTLE
        {"CABLE", nullptr, {'S', 'R'}},     // right, nothing standing: draw 3, SAILOR
        {"ABC", "GB_T_LANGUAGE1_MUSTBE5CHARS", {'S', 'R'}},
        {"SABER", "GB_T_LANGUAGE1_NOTAWORD", {'S', 'R'}}, // one remark replaces another
        {"", kRecap, {'S', 'S'}},           // a skip after a remark: draw 4, SPARKS
        {"", nullptr, {'B', 'R'}},          // draw 0, BANNER
    };
    Language1State state;
    state.letters = {'B', 'R'};
    ScriptedDraws script({2, 3, 4, 0});
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("typed \"") + s.typed + "\"");
        const Language1Answer answer = SubmitLanguage1(state, *dictionary, s.typed, script.Source());
        if (s.owlKey == nullptr) {
            EXPECT_EQ(answer.owlKey, nullptr);
        } else {
            ASSERT_NE(answer.owlKey, nullptr);
            EXPECT_STREQ(answer.owlKey, s.owlKey);
        }
        EXPECT_EQ(Letters(state), s.lettersAfter);
    }
    EXPECT_EQ(script.Taken(), 4u);
}

// Ten start letters times ten end letters, each pair given by two words: exactly 100 pairs.
std::vector<std::string> HundredPairWords()
{
    std::vector<std::string> words;
    for (char start = 'A'; start <= 'J'; ++start) {
        for (char end = 'A'; end <= 'J'; ++end) {
            words.push_back(std::string(1, start) + "MMMM" + end);
            words.push_back(std::string(1, start) + "NNNN" + end);
        }
    }
    std::sort(words.begin(), words.end());
    return words;
}

TEST(Language1Test, NoPairRepeatsWithinNinetyNineAndTheHundredthSlotIsNeverCompared)
{
    // With exactly 100 pairs, the first 99 new pairs are all different; then only one pair is
    // not remembered, and as the slot it is stored in is never compared, it comes every time.
    const auto dictionary = DictionaryOf(HundredPairWords());
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRand(seed);
        Language1State state;
        ASSERT_TRUE(StartLanguage1(state, *dictionary).ok);
        std::set<std::pair<char, char>> seen;
        for (int n = 1; n <= 99; ++n) {
            ASSERT_TRUE(NewLanguage1Letters(state, *dictionary).ok);
            ASSERT_TRUE(seen.insert(Letters(state)).second) << "pair " << n << " repeats";
        }
        EXPECT_EQ(state.historyCount, kLetterPairsCompared);
        ASSERT_TRUE(NewLanguage1Letters(state, *dictionary).ok);
        const std::pair<char, char> last = Letters(state);
        EXPECT_EQ(seen.count(last), 0u);
        for (int n = 0; n < 5; ++n) {
            ASSERT_TRUE(NewLanguage1Letters(state, *dictionary).ok);
            EXPECT_EQ(Letters(state), last);
        }
        EXPECT_EQ(state.historyCount, kLetterPairsCompared);
    }
}

TEST(Language1Test, AListThatRunsOutOfPairsStartsItsHistoryAgainInsteadOfHanging)
{
    // Two pairs and a source stuck on 0, which gives (A, B) only. The second new pair is found in
    // list order once the draws give up; the third finds none left and forgets the history.
    const auto dictionary = DictionaryOf({"AXXXXB", "CXXXXD"});
    const RandSource zeros = [] { return 0; };
    Language1State state;
    ASSERT_TRUE(StartLanguage1(state, *dictionary, zeros).ok);
    EXPECT_EQ(Letters(state), std::make_pair('A', 'B'));
    const std::vector<std::pair<char, char>> expected = {{'A', 'B'}, {'C', 'D'}, {'A', 'B'}};
    const std::vector<int> counts = {1, 2, 1};
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(NewLanguage1Letters(state, *dictionary, zeros).ok);
        EXPECT_EQ(Letters(state), expected[i]) << "new pair " << i + 1;
        EXPECT_EQ(state.historyCount, counts[i]) << "new pair " << i + 1;
    }
}

TEST(Language1Test, ADictionaryWithoutSixLetterWordsIsAnErrorNotAHang)
{
    const auto dictionary = DictionaryOf({"BEAR", "BAKER", "BLENDER"});
    Language1State state;
    const WordListDraw start = StartLanguage1(state, *dictionary);
    EXPECT_FALSE(start.ok);
    EXPECT_NE(start.error.find("6 letters"), std::string::npos) << start.error;

    // A right word is still right; only the new letters fail, and the old ones stay.
    state.letters = {'B', 'R'};
    const Language1Answer answer = SubmitLanguage1(state, *dictionary, "BAKER");
    EXPECT_TRUE(answer.right);
    EXPECT_FALSE(answer.letters.ok);
    EXPECT_FALSE(answer.letters.error.empty());
    EXPECT_EQ(Letters(state), std::make_pair('B', 'R'));
    EXPECT_EQ(state.historyCount, 0);
}

} // namespace
