// LANGUAGE4: the sets of words, their click order and the clicks, against cases worked out by
// hand from the game's rules.
#include "game/tests/rules/Language4.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/LanguageTestLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::Alpha4Of;

// Twenty words in alphabetical order, so list order and alphabetical order agree.
const std::vector<std::string> kTwenty = {
    "ABLE", "ACHE", "ACRE", "AGED", "ALSO", "AREA", "ARMY", "AWAY", "BABY", "BACK",
    "BALL", "BAND", "BANK", "BASE", "BATH", "BEAR", "BEAT", "BEEN", "BEER", "BELL",
};

std::vector<int> Head(const std::array<int, kLanguage4LargestSet>& values, int n)
{
    return std::vector<int>(values.begin(), values.begin() + n);
}

TEST(Language4Test, SeededSetsMatchTheRules)
{
    // Seed 1, draws % 20: 41 -> 1, 18467 -> 7, 6334 -> 14, 26500 -> 0: ACHE AWAY BATH ABLE.
    // By list index the boxes go 3 (0), 0 (1), 1 (7), 2 (14).
    // The set of eight: 19169 -> 9, 15724 -> 4, 11478 -> 18, 29358 -> 18 taken, 26962 -> 2,
    // 24464 -> 4 taken, 5705 -> 5, 28145 -> 5 taken, 23281 -> 1, 16827 -> 7, 9961 -> 1 taken,
    // 491 -> 11. By list index: 1 box 5, 2 box 3, 4 box 1, 5 box 4, 7 box 6, 9 box 0, 11 box 7,
    // 18 box 2. Draw 17, 2995, is the next.
    const auto list = Alpha4Of(kTwenty);
    SeedRand(1);
    Language4State state;
    ASSERT_TRUE(StartLanguage4(state, *list).ok);
    EXPECT_EQ(Head(state.listIndex, 4), (std::vector<int>{1, 7, 14, 0}));
    EXPECT_EQ(Head(state.clickOrder, 4), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(state.correctZone, 3);

    struct Click {
        int box;
        Language4Click result;
        int position;    // after the click
        int correctZone; // after the click
    };
    using C = Language4Click;
    const std::vector<Click> clicks = {
        {0, C::Wrong, 0, 3},   // ABLE is first, in box 3
        {3, C::Right, 1, 0},
        {3, C::Wrong, 1, 0},   // a done box is a mistake
        {-1, C::Ignored, 1, 0}, // beside every box
        {7, C::Ignored, 1, 0},  // a box the set of four does not have
        {0, C::Right, 2, 1},
        {1, C::Right, 3, 2},
        {2, C::Right, 4, 2},    // the set is complete
        {2, C::Ignored, 4, 2},  // and waits for its mark to fade
        {3, C::Ignored, 4, 2},
    };
    for (size_t i = 0; i < clicks.size(); ++i) {
        SCOPED_TRACE("click " + std::to_string(i + 1));
        EXPECT_EQ(ClickLanguage4(state, clicks[i].box), clicks[i].result);
        EXPECT_EQ(state.position, clicks[i].position);
        EXPECT_EQ(state.correctZone, clicks[i].correctZone);
    }
    EXPECT_TRUE(state.setComplete);
    EXPECT_EQ(state.setSize, 8);
    EXPECT_EQ(state.done, (std::array<bool, 16>{true, true, true, true}));

    ASSERT_TRUE(NextLanguage4Set(state, *list).ok);
    EXPECT_FALSE(state.setComplete);
    EXPECT_EQ(state.done, (std::array<bool, 16>{}));
    EXPECT_EQ(state.position, 0);
    EXPECT_EQ(Head(state.listIndex, 8), (std::vector<int>{9, 4, 18, 2, 5, 1, 7, 11}));
    EXPECT_EQ(Head(state.clickOrder, 8), (std::vector<int>{5, 3, 1, 4, 6, 0, 7, 2}));
    EXPECT_EQ(state.correctZone, 5);
    EXPECT_EQ(Rand(), 2995) << "the sets took a different number of draws";
}

TEST(Language4Test, SetsGrowByFourToSixteenAndAreClickedInListOrder)
{
    const auto list = Alpha4Of(kTwenty);
    const std::vector<int> sizes = {4, 8, 12, 16, 16, 16};
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRand(seed);
        Language4State state;
        ASSERT_TRUE(StartLanguage4(state, *list).ok);
        for (size_t s = 0; s < sizes.size(); ++s) {
            if (s > 0) {
                ASSERT_TRUE(NextLanguage4Set(state, *list).ok);
            }
            const int n = sizes[s];
            ASSERT_EQ(state.setSize, n);
            const std::vector<int> shown = Head(state.listIndex, n);
            ASSERT_EQ(std::set<int>(shown.begin(), shown.end()).size(), size_t(n)) << "a word shown twice";
            // Clicking box after box in the order the set asks for must go through its words
            // alphabetically, the order of this list.
            std::string previous;
            for (int k = 0; k < n; ++k) {
                const int box = state.correctZone;
                ASSERT_GE(box, 0);
                ASSERT_LT(box, n);
                const std::string& word = list->items[size_t(state.listIndex[size_t(box)])];
                ASSERT_LT(previous, word) << "box " << box << " asked out of order";
                previous = word;
                ASSERT_FALSE(state.setComplete);
                ASSERT_EQ(ClickLanguage4(state, box), Language4Click::Right);
            }
            EXPECT_TRUE(state.setComplete);
            EXPECT_EQ(std::count(state.done.begin(), state.done.end(), true), n);
        }
    }
}

TEST(Language4Test, AListTooShortForTheLargestSetIsAnError)
{
    std::vector<std::string> fifteen(kTwenty.begin(), kTwenty.begin() + 15);
    const auto list = Alpha4Of(fifteen);
    EXPECT_NE(CheckLanguage4List(*list).error.find("15 words"), std::string::npos) << CheckLanguage4List(*list).error;

    Language4State state;
    state.setSize = 12;
    EXPECT_FALSE(StartLanguage4(state, *list).ok);
    EXPECT_EQ(state.setSize, 12) << "a refused start changed the state";

    // Twelve can still be drawn from fifteen; sixteen cannot, and the set shown stays.
    ASSERT_TRUE(NextLanguage4Set(state, *list).ok);
    const std::vector<int> twelve = Head(state.listIndex, 12);
    state.setSize = 16;
    state.setComplete = true;
    const WordListDraw sixteen = NextLanguage4Set(state, *list);
    EXPECT_FALSE(sixteen.ok);
    EXPECT_FALSE(sixteen.error.empty());
    EXPECT_EQ(Head(state.listIndex, 12), twelve);
    EXPECT_TRUE(state.setComplete);
}

TEST(Language4Test, ASetOfTheWholeListEndsEvenOnAStuckSource)
{
    // Sixteen words and a source stuck on 0: every box after the first falls back on the first
    // word not yet shown, so the set is the list in order.
    std::vector<std::string> sixteen(kTwenty.begin(), kTwenty.begin() + 16);
    const auto list = Alpha4Of(sixteen);
    Language4State state;
    state.setSize = 16;
    ASSERT_TRUE(NextLanguage4Set(state, *list, [] { return 0; }).ok);
    std::vector<int> inOrder(16);
    for (int i = 0; i < 16; ++i)
        inOrder[size_t(i)] = i;
    EXPECT_EQ(Head(state.listIndex, 16), inOrder);
    EXPECT_EQ(Head(state.clickOrder, 16), inOrder);
}

} // namespace
