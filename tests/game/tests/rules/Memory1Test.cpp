// MEMORY1's shopping list: the items drawn, typed items checked against them and the review,
// against cases worked out by hand from the game's rules.
#include "game/tests/rules/Memory1.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ScriptedDraws;

ShoppingList MakeList(const std::vector<std::string>& items)
{
    ShoppingList list;
    for (const std::string& item : items)
        list.items[size_t(list.count++)] = item;
    return list;
}

// "I00" .. "I<n-1>".
ShoppingList NumberedList(int n)
{
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i)
        items.push_back((i < 10 ? "I0" : "I") + std::to_string(i));
    return MakeList(items);
}

// 25 items; the scripted draws 0..20 pick the first 21, so the last four are in the list but
// not among the picked items.
const std::vector<std::string> kGroceries = {
    "APPLES", "BREAD", "BUTTER", "PEARS", "MILK", "EGGS", "RICE", "FLOUR", "SUGAR", "TEA",
    "COFFEE", "HONEY", "JAM", "OATS", "PASTA", "BEANS", "PEAS", "CORN", "SALT", "SOAP",
    "ICE CREAM", "LEMONS", "LIMES", "MINT", "NUTS",
};

Memory1State PickFirst21(const ShoppingList& list)
{
    std::vector<int> draws;
    for (int i = 0; i < kMemory1ItemCount; ++i)
        draws.push_back(i);
    ScriptedDraws script(draws);
    Memory1State state;
    SeedRand(1);
    EXPECT_TRUE(PickMemory1Items(state, list, script.Source()).ok);
    EXPECT_EQ(Rand(), 41) << "a draw beyond the script";
    return state;
}

TEST(Memory1Test, SeededPicksMatchTheRules)
{
    // Worked by hand from seed 1 (draws 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358,
    // 26962, 24464, 5705, 28145, 23281, 16827, 9961, 491, 2995, 11942, 4827, 5436, 32391,
    // 14604, 3902, 153, 292, 12382), each % 100. The list holds "I00".."I99", except that
    // item 36 repeats the text of item 5 and item 95 is empty.
    // 41 67 34 0 69 24 78 58 62 64 5 45 81 27 61 91 are new; 95 is empty, again; 42; 27 is
    // taken; 36 reads "I05", taken by text; 91 taken; 4; 2; 153 -> 53; 292 -> 92. Twenty-five
    // draws: the next is 12382.
    ShoppingList list = NumberedList(100);
    list.items[36] = "I05";
    list.items[95] = "";
    SeedRand(1);
    Memory1State state;
    const MemoryDrawResult result = PickMemory1Items(state, list);
    ASSERT_TRUE(result.ok) << result.error;
    const std::array<int, kMemory1ItemCount> expected = {41, 67, 34, 0, 69, 24, 78, 58, 62, 64, 5,
                                                         45, 81, 27, 61, 91, 42, 4, 2, 53, 92};
    EXPECT_EQ(state.picked, expected);
    EXPECT_EQ(Rand(), 12382) << "the picks took a different number of draws";
}

TEST(Memory1Test, PicksStartAFreshState)
{
    const ShoppingList list = MakeList(kGroceries);
    Memory1State state = PickFirst21(list);
    SubmitMemory1Item(state, list, "APPLES");
    SubmitMemory1Item(state, list, "NUTS"); // a miss leaves the recap pending
    StartMemory1Review(state, 0);
    StepMemory1Review(state, 9);
    ASSERT_TRUE(state.recapPending);
    ASSERT_TRUE(state.shown[0]);

    SeedRand(7);
    ASSERT_TRUE(PickMemory1Items(state, list).ok);
    EXPECT_EQ(FoundCount(state), 0);
    EXPECT_EQ(state.shown, (std::array<bool, kMemory1ItemCount>{}));
    EXPECT_EQ(state.reviewPosition, 0);
    EXPECT_FALSE(state.recapPending);
}

TEST(Memory1Test, ListsTooSmallAreRefusedWithoutADraw)
{
    struct Case {
        const char* name;
        ShoppingList list;
        const char* error;
    };
    ShoppingList repeats = NumberedList(30);
    for (int i = 20; i < 30; ++i)
        repeats.items[size_t(i)] = "I00";
    ShoppingList blanks = NumberedList(20);
    for (int i = 0; i < 5; ++i)
        blanks.items[size_t(blanks.count++)] = "";
    const std::vector<Case> cases = {
        {"no list", ShoppingList{}, "the shopping list holds 0 different items, 21 needed"},
        {"20 items", NumberedList(20), "the shopping list holds 20 different items, 21 needed"},
        {"30 lines, 20 texts", repeats, "the shopping list holds 20 different items, 21 needed"},
        {"20 items and blank lines", blanks, "the shopping list holds 20 different items, 21 needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Memory1State state;
        state.picked[0] = 5;
        state.found[3] = true;
        int draws = 0;
        const MemoryDrawResult result = PickMemory1Items(state, c.list, [&] { return ++draws; });
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(draws, 0);
        EXPECT_EQ(state.picked[0], 5) << "a refused draw changed the state";
        EXPECT_TRUE(state.found[3]);
    }
}

TEST(Memory1Test, PicksEndOnAStuckSourceWithTwentyOneDifferentItems)
{
    // Exactly 21 different texts among 24 lines, and a source that always gives 0: every item
    // after the first runs out of tries and takes the first free line in list order, which
    // for the last one skips a repeated text, a blank line and another repeat.
    std::vector<std::string> items(kGroceries.begin(), kGroceries.begin() + 20);
    for (const char* more : {"MILK", "", "APPLES", "LIMES"})
        items.push_back(more);
    const ShoppingList list = MakeList(items);
    Memory1State state;
    ASSERT_TRUE(PickMemory1Items(state, list, [] { return 0; }).ok);
    std::array<int, kMemory1ItemCount> expected{};
    for (int i = 0; i < 20; ++i)
        expected[size_t(i)] = i;
    expected[20] = 23;
    EXPECT_EQ(state.picked, expected);
}

TEST(Memory1Test, PicksAreDifferentItemsOverManySeeds)
{
    // The real list's size: every pick in range, no text twice.
    const ShoppingList list = NumberedList(164);
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        SeedRand(seed);
        Memory1State state;
        ASSERT_TRUE(PickMemory1Items(state, list).ok);
        const std::set<int> distinct(state.picked.begin(), state.picked.end());
        ASSERT_EQ(distinct.size(), size_t(kMemory1ItemCount)) << "seed " << seed;
        ASSERT_GE(*distinct.begin(), 0);
        ASSERT_LT(*distinct.rbegin(), list.count);
    }
}

TEST(Memory1Test, TypedItemsAreFoundOnceAndMissesCountApart)
{
    struct Step {
        const char* typed;
        RecallOutcome outcome;
        int item;
        const char* owlKey; // nullptr: the owl stays quiet
        int found;
        bool recapPending;
    };
    using R = RecallOutcome;
    const char* already = "GB_B_MEMORY1_ALREADY";
    const char* notInList = "GB_B_MEMORY1_NOTINLIST";
    const char* recap = "OWL_INS_MEMORY1RECAP";
    const std::vector<Step> steps = {
        {"APPLES", R::NewFind, 0, nullptr, 1, false},
        {"APPLES", R::AlreadyFound, 0, already, 1, true}, // found once, and no mistake to count
        {"PEARS", R::NewFind, 3, recap, 2, false},        // the first find after a miss
        {"BREAD", R::NewFind, 1, nullptr, 3, false},
        {"LEMONS", R::NotInList, -1, notInList, 3, true}, // in the list file, but not picked
        {"", R::NotInList, -1, notInList, 3, true},       // an empty answer is a miss
        {"apples", R::NotInList, -1, notInList, 3, true}, // byte for byte
        {"APPLES ", R::NotInList, -1, notInList, 3, true},
        {"ICE CREAM", R::NewFind, 20, recap, 4, false},
        {"ICE CREAM", R::AlreadyFound, 20, already, 4, true},
    };
    const ShoppingList list = MakeList(kGroceries);
    Memory1State state = PickFirst21(list);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("typed \"") + s.typed + "\"");
        const RecallResult r = SubmitMemory1Item(state, list, s.typed);
        EXPECT_EQ(r.outcome, s.outcome);
        EXPECT_EQ(r.item, s.item);
        if (s.owlKey)
            EXPECT_STREQ(r.owlKey, s.owlKey);
        else
            EXPECT_EQ(r.owlKey, nullptr) << r.owlKey;
        EXPECT_FALSE(r.allFound);
        EXPECT_EQ(FoundCount(state), s.found);
        EXPECT_EQ(state.recapPending, s.recapPending);
    }
}

TEST(Memory1Test, TheTwentyFirstFindEndsTheRecallWithoutTheRecap)
{
    const ShoppingList list = MakeList(kGroceries);
    Memory1State state = PickFirst21(list);
    for (int i = 0; i < kMemory1ItemCount - 1; ++i) {
        const RecallResult r = SubmitMemory1Item(state, list, kGroceries[size_t(i)]);
        ASSERT_EQ(r.outcome, RecallOutcome::NewFind);
        ASSERT_FALSE(r.allFound) << "after " << i + 1 << " items";
    }
    SubmitMemory1Item(state, list, "NUTS");
    ASSERT_TRUE(state.recapPending);
    const RecallResult last = SubmitMemory1Item(state, list, "ICE CREAM");
    EXPECT_EQ(last.outcome, RecallOutcome::NewFind);
    EXPECT_TRUE(last.allFound);
    EXPECT_EQ(last.owlKey, nullptr) << "the recall ends, so the owl has nothing to repeat";
    EXPECT_EQ(FoundCount(state), kMemory1ItemCount);
}

TEST(Memory1Test, ReviewLightsOnlyFoundItemsOneEveryNineTicks)
{
    // Found: items 2, 5, 6 and 20. A step needs more than 8 ticks since the last one, so from
    // a start at tick 100 the items light at 109, 118, 127 and 136, and nothing after.
    const ShoppingList list = MakeList(kGroceries);
    Memory1State state = PickFirst21(list);
    for (int item : {2, 5, 6, 20})
        SubmitMemory1Item(state, list, kGroceries[size_t(item)]);
    StartMemory1Review(state, 100);
    std::vector<std::pair<int, int>> lit; // (tick, item)
    for (int now = 100; now <= 400; ++now) {
        if (const std::optional<int> item = StepMemory1Review(state, now))
            lit.emplace_back(now, *item);
    }
    const std::vector<std::pair<int, int>> expected = {{109, 2}, {118, 5}, {127, 6}, {136, 20}};
    EXPECT_EQ(lit, expected);
    for (int i = 0; i < kMemory1ItemCount; ++i)
        EXPECT_EQ(state.shown[size_t(i)], state.found[size_t(i)]) << "item " << i;
    EXPECT_EQ(state.reviewPosition, kMemory1ItemCount);
}

TEST(Memory1Test, ReviewOfNothingFoundLightsNothing)
{
    const ShoppingList list = MakeList(kGroceries);
    Memory1State state = PickFirst21(list);
    StartMemory1Review(state, 0);
    for (int now = 0; now <= 300; ++now)
        ASSERT_FALSE(StepMemory1Review(state, now).has_value()) << "tick " << now;
    EXPECT_EQ(state.shown, (std::array<bool, kMemory1ItemCount>{}));
}

TEST(Memory1Test, ReviewStartsOverFromNothingLit)
{
    // A review started a second time (the exam's path through time's up) begins dark again.
    const ShoppingList list = MakeList(kGroceries);
    Memory1State state = PickFirst21(list);
    SubmitMemory1Item(state, list, "BREAD");
    StartMemory1Review(state, 0);
    ASSERT_EQ(StepMemory1Review(state, 9), std::optional<int>(1));
    StartMemory1Review(state, 50);
    EXPECT_FALSE(state.shown[1]);
    EXPECT_FALSE(StepMemory1Review(state, 58).has_value());
    EXPECT_EQ(StepMemory1Review(state, 59), std::optional<int>(1));
}

} // namespace
