// MEMORY3's number, its altered look-alikes and the growing digit count, against cases worked
// out by hand from the game's rules.
#include "game/tests/rules/Memory3.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ScriptedDraws;

using Boxes = std::array<std::string, 4>;

// "D" for a digit, the group marks kept: "58-7481" has the form "DD-DDDD".
std::string FormOf(const std::string& number)
{
    std::string form = number;
    for (char& c : form) {
        if (c != '-')
            c = 'D';
    }
    return form;
}

TEST(Memory3Test, SeededNumberAndCandidatesMatchTheRules)
{
    // Worked by hand from seed 1 (41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962,
    // 24464, 5705, 28145, 23281, 16827, 9961, 491, 2995).
    // Number, six digits, each % 9: 5 8 7 4 8 1; the first group holds 6 mod 4 = 2: "58-7481".
    // Candidates over the 7 characters: 11478 % 7 = 5 (the second 8), 29358 % 9 = 0:
    // "58-7401"; 26962 % 7 = 5, 24464 % 9 = 2: "58-7421"; 5705 % 7 = 0, 28145 % 9 = 2:
    // "28-7421". Swaps (1,0) (3,1) (1,2) (3,3) from 23281, 16827, 9961, 491 % 4. Sixteen draws.
    SeedRand(1);
    Memory3State state;
    NewMemory3Number(state);
    EXPECT_EQ(state.number, "58-7481");
    Memory3Question q;
    ASSERT_TRUE(NextMemory3Question(state.number, q).ok);
    EXPECT_EQ(q.boxes, (Boxes{"58-7401", "58-7421", "28-7421", "58-7481"}));
    EXPECT_EQ(q.correctZone, 3);
    EXPECT_EQ(Rand(), 2995) << "a different number of draws";
}

TEST(Memory3Test, NumbersAreDigitGroupsOfFourWithTheRestInFront)
{
    struct Case {
        int digits;
        const char* form;
    };
    const std::vector<Case> cases = {
        {6, "DD-DDDD"},       {7, "DDD-DDDD"},       {8, "DDDD-DDDD"},      {9, "D-DDDD-DDDD"},
        {10, "DD-DDDD-DDDD"}, {11, "DDD-DDDD-DDDD"}, {12, "DDDD-DDDD-DDDD"}, {1, "D"},
        {4, "DDDD"},          {5, "D-DDDD"},         {0, ""},
    };
    std::set<char> digitsSeen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            SeedRand(seed);
            const std::string number = MakeMemory3Number(c.digits);
            ASSERT_EQ(FormOf(number), c.form) << number;
            for (char d : number) {
                if (d != '-') {
                    ASSERT_TRUE(d >= '0' && d <= '8') << "digit " << d << " in " << number;
                    digitsSeen.insert(d);
                }
            }
        }
    }
    EXPECT_EQ(digitsSeen.size(), 9u) << "every digit 0..8 should turn up";

    // Each digit is one draw % 9: 9 gives 0 and 17 gives 8.
    ScriptedDraws script({9, 17, 8, 0, 26, 35, 44});
    EXPECT_EQ(MakeMemory3Number(7, script.Source()), "088-0888");
    EXPECT_EQ(script.Taken(), 7u);
}

TEST(Memory3Test, CandidatesAreDrawnAgainUntilNew)
{
    // "12-3456". Candidate 1: positions 2 and 9 % 7 = 2 hit the "-" and are drawn again;
    // position 0 gets 1 (unchanged, so again) and 10 % 9 = 1 (again); position 3 gets 0:
    // "12-0456". Candidate 2, from that copy: position 3 gets 3 back, which is the number
    // itself, so again; position 6 gets 8: "12-3458". Candidate 3: position 6 gets 6 back (the
    // number), position 3 gets 0 ("12-0456", candidate 1), position 1 gets 0: "10-0456", the
    // changes accumulated. Swaps (0,0) (0,1) (0,2) (0,3).
    ScriptedDraws script({2, 9, 0, 1, 0, 10, 3, 0, 3, 3, 6, 8, 6, 6, 3, 0, 1, 0, 0, 0, 0, 0});
    Memory3Question q;
    SeedRand(1);
    ASSERT_TRUE(NextMemory3Question("12-3456", q, script.Source()).ok);
    EXPECT_EQ(q.boxes, (Boxes{"10-0456", "12-3456", "12-0456", "12-3458"}));
    EXPECT_EQ(q.correctZone, 1);
    EXPECT_EQ(script.Taken(), script.Length());
    EXPECT_EQ(Rand(), 41) << "a draw beyond the script";
}

TEST(Memory3Test, CandidatesStayDifferentOverManySeeds)
{
    for (int digits = kMemory3MinDigits; digits <= kMemory3MaxDigits; ++digits) {
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            SeedRand(seed);
            const std::string number = MakeMemory3Number(digits);
            Memory3Question q;
            ASSERT_TRUE(NextMemory3Question(number, q).ok);
            const std::set<std::string> distinct(q.boxes.begin(), q.boxes.end());
            ASSERT_EQ(distinct.size(), 4u) << number;
            ASSERT_EQ(q.boxes[size_t(q.correctZone)], number);
            for (const std::string& box : q.boxes) {
                ASSERT_EQ(FormOf(box), FormOf(number)) << box << " for " << number;
                ASSERT_EQ(box.find('9'), std::string::npos) << box;
            }
        }
    }
}

TEST(Memory3Test, StuckSourceStillGivesFourCandidatesAndNoDigitIsAnError)
{
    // Always 0: "00-0000", and every alteration puts 0 back at position 0. Out of tries, each
    // candidate takes the first new one-digit change: 1, 2 and 3 in front.
    const auto zeros = [] { return 0; };
    const std::string number = MakeMemory3Number(6, zeros);
    ASSERT_EQ(number, "00-0000");
    Memory3Question q;
    ASSERT_TRUE(NextMemory3Question(number, q, zeros).ok);
    EXPECT_EQ(q.boxes, (Boxes{"30-0000", "00-0000", "10-0000", "20-0000"}));
    EXPECT_EQ(q.correctZone, 1);

    for (const char* bad : {"", "--"}) {
        SCOPED_TRACE(std::string("number \"") + bad + "\"");
        Memory3Question kept = q;
        int draws = 0;
        const MemoryDrawResult result = NextMemory3Question(bad, kept, [&] { return ++draws; });
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, std::string("the number \"") + bad + "\" has no digit to alter");
        EXPECT_EQ(draws, 0);
        EXPECT_EQ(kept.boxes, q.boxes);
    }
}

TEST(Memory3Test, FifthRightAnswerAddsADigitUpToTwelve)
{
    Memory3State state;
    const auto answer = [&](bool right, int times) {
        for (int i = 0; i < times; ++i)
            ScoreMemory3(state, right);
    };
    answer(true, 4);
    answer(false, 2);
    EXPECT_EQ(state.digitCount, 6);
    EXPECT_EQ(state.streak, 4);
    answer(true, 1);
    EXPECT_EQ(state.digitCount, 7);
    EXPECT_EQ(state.streak, 0);
    answer(true, 5 * 5);
    EXPECT_EQ(state.digitCount, 12);
    answer(true, 5);
    EXPECT_EQ(state.digitCount, 12) << "twelve is the most";

    SeedRand(5);
    NewMemory3Number(state);
    EXPECT_EQ(FormOf(state.number), "DDDD-DDDD-DDDD");
}

} // namespace
