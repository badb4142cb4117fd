// MEMORY2's persons, their places, the name options and the growing crowd, against cases
// worked out by hand from the game's rules.
#include "game/tests/rules/Memory2.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ScriptedDraws;

std::string Numbered(const char* prefix, int i) { return prefix + std::string(i < 10 ? "0" : "") + std::to_string(i); }

// First names "A00".."A24" and "B00".."B24", surnames "S00".."S59".
NameLists NumberedNames()
{
    NameLists names;
    for (int i = 0; i < kFirstNamesPerGroup; ++i) {
        names.groupA[size_t(i)] = Numbered("A", i);
        names.groupB[size_t(i)] = Numbered("B", i);
    }
    for (int i = 0; i < kSurnameCount; ++i)
        names.surnames[size_t(i)] = Numbered("S", i);
    return names;
}

struct Face {
    int kind, skin, hairColour, faceCel, hairCel, eyesCel, noseCel, mouthCel;
};

void ExpectFace(const Person& p, const std::string& name, const Face& f)
{
    EXPECT_EQ(p.fullName, name);
    EXPECT_EQ(p.kind, f.kind);
    EXPECT_EQ(p.skin, f.skin);
    EXPECT_EQ(p.hairColour, f.hairColour);
    EXPECT_EQ(p.faceCel, f.faceCel);
    EXPECT_EQ(p.hairCel, f.hairCel);
    EXPECT_EQ(p.eyesCel, f.eyesCel);
    EXPECT_EQ(p.noseCel, f.noseCel);
    EXPECT_EQ(p.mouthCel, f.mouthCel);
}

TEST(Memory2Test, SeededPersonsMatchTheRules)
{
    // Both persons worked by hand from seed 1 (41, 18467, 6334, 26500, 19169, 15724, 11478,
    // 29358, 26962, 24464, 5705, 28145, 23281, 16827, 9961, 491, 2995, 11942, 4827, 5436,
    // 32391). Person 0: 41 % 3 = 2, kind 0; 18467 % 25 = 17; 6334 % 60 = 34; skin 26500 % 3
    // = 1; face 19169 % 10 = 9; nose 15724 % 16 = 12; hair 11478 % 14 = 12, the 13th of the
    // kind-0 hair set: 13; eyes 29358 % 18 = 0: 0; mouth 26962 % 16 = 2: 2; skin 1 draws a
    // hair colour: 24464 % 3 = 2. Person 1: 5705 % 3 = 2, kind 0; 28145 % 25 = 20; 23281 % 60
    // = 1; skin 16827 % 3 = 0; face 1; nose 491 % 16 = 11; hair 2995 % 14 = 13: 16; eyes
    // 11942 % 18 = 8: 8; mouth 4827 % 16 = 11: 11; hair colour 5436 % 3 = 0. Twenty draws.
    const NameLists names = NumberedNames();
    SeedRand(1);
    std::array<Person, 2> persons;
    ASSERT_TRUE(MakePersons(persons, names).ok);
    ExpectFace(persons[0], "A17 S34", {0, 1, 2, 9, 13, 0, 12, 2});
    ExpectFace(persons[1], "A20 S01", {0, 0, 0, 1, 16, 8, 11, 11});
    EXPECT_EQ(Rand(), 32391) << "the persons took a different number of draws";
}

TEST(Memory2Test, ScriptedPersonsFollowTheOrderOfTheRules)
{
    struct Case {
        const char* name;
        std::vector<int> draws; // for persons 0 and 1
        std::string name1;
        Face face1;
    };
    // Person 0 is the same in every case: kind 0, "A03 S07", all parts from draws of 0.
    const std::vector<int> first = {0, 3, 7, 0, 0, 0, 0, 0, 0, 0};
    const auto with = [&](std::vector<int> rest) {
        std::vector<int> all = first;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    const std::vector<Case> cases = {
        // 4 % 3 = 1: kind 1, group B; hair 7 % 8 = 7 of the kind-1 set: 19; eyes 9 % 8 = 1: 3;
        // mouth 5 % 3 = 2: 17; hair colour 4 % 3 = 1.
        {"kind 1", with({4, 2, 59, 1, 9, 15, 7, 9, 5, 4}), "B02 S59", {1, 1, 1, 9, 19, 3, 15, 17}},
        // "A03 S07" again: both name draws are made again (28 % 25 = 3, then 8), the kind
        // stays. Skin 2 takes hair colour 2 without a draw: the script ends there.
        {"repeated name, dark skin", with({0, 3, 7, 28, 8, 2, 4, 5, 1, 2, 3}), "A03 S08", {0, 2, 2, 4, 1, 2, 5, 3}},
        // Draws above the set sizes: hair 14 % 14 = 0, eyes 35 % 18 = 17: 18, mouth 31 % 16 =
        // 15: 18, nose 31 % 16 = 15, face 19 % 10 = 9, skin 5 % 3 = 2.
        {"top of each set", with({3, 24, 0, 5, 19, 31, 14, 35, 31}), "A24 S00", {0, 2, 2, 9, 0, 18, 15, 18}},
    };
    const NameLists names = NumberedNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws script(c.draws);
        std::array<Person, 2> persons;
        SeedRand(1);
        ASSERT_TRUE(MakePersons(persons, names, script.Source()).ok);
        ExpectFace(persons[0], "A03 S07", {0, 0, 0, 0, 0, 0, 0, 0});
        ExpectFace(persons[1], c.name1, c.face1);
        EXPECT_EQ(script.Taken(), script.Length());
        EXPECT_EQ(Rand(), 41) << "a draw beyond the script";
    }
}

TEST(Memory2Test, PersonsKeepTheirRulesOverManySeeds)
{
    const std::set<int> hair[2] = {{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 16}, {2, 6, 13, 14, 15, 17, 18, 19}};
    const std::set<int> eyes[2] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18},
                                   {0, 3, 9, 10, 11, 16, 17, 18}};
    const std::set<int> mouths[2] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 18}, {12, 14, 17}};
    const NameLists names = NumberedNames();
    int kind1 = 0;
    std::set<int> lightSkinHair;
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        SeedRand(seed);
        Memory2State state;
        ASSERT_TRUE(NewMemory2Screen(state, names).ok);
        std::set<std::string> fullNames;
        for (const Person& p : state.persons) {
            fullNames.insert(p.fullName);
            ASSERT_TRUE(p.kind == 0 || p.kind == 1);
            // The name's group goes with the kind.
            ASSERT_EQ(p.fullName[0], p.kind == 0 ? 'A' : 'B') << p.fullName;
            ASSERT_EQ(hair[p.kind].count(p.hairCel), 1u) << p.hairCel;
            ASSERT_EQ(eyes[p.kind].count(p.eyesCel), 1u) << p.eyesCel;
            ASSERT_EQ(mouths[p.kind].count(p.mouthCel), 1u) << p.mouthCel;
            ASSERT_TRUE(p.faceCel >= 0 && p.faceCel < 10 && p.noseCel >= 0 && p.noseCel < 16);
            ASSERT_TRUE(p.skin >= 0 && p.skin < 3 && p.hairColour >= 0 && p.hairColour < 3);
            if (p.skin == 2)
                ASSERT_EQ(p.hairColour, 2) << "seed " << seed;
            else
                lightSkinHair.insert(p.hairColour);
            kind1 += p.kind;
        }
        ASSERT_EQ(fullNames.size(), size_t(kMemory2MaxPersons)) << "a full name twice, seed " << seed;
    }
    EXPECT_GT(kind1, 0);
    EXPECT_EQ(lightSkinHair.size(), 3u) << "the other skins take every hair colour";
}

TEST(Memory2Test, NamesTooFewAreRefusedAndAStuckSourceStillEnds)
{
    // Each group has one first name and there are three surnames: six full names in all, three
    // per group. A source that always gives 0 makes every person kind 0 and "ANN S0"; the
    // redraws run out, so persons 1 and 2 take the next free kind-0 names and persons 3 to 5,
    // with group A used up, the group-B names, becoming kind 1 with kind-1 faces.
    NameLists names;
    names.groupA.fill("ANN");
    names.groupB.fill("BOB");
    names.surnames.fill("S2");
    names.surnames[0] = "S0";
    names.surnames[1] = "S1";
    Memory2State state;
    ASSERT_TRUE(NewMemory2Screen(state, names, [] { return 0; }).ok);
    const std::array<const char*, 6> expected = {"ANN S0", "ANN S1", "ANN S2", "BOB S0", "BOB S1", "BOB S2"};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("person " + std::to_string(i));
        EXPECT_EQ(state.persons[i].fullName, expected[i]);
        EXPECT_EQ(state.persons[i].kind, i < 3 ? 0 : 1);
        EXPECT_EQ(state.persons[i].hairCel, i < 3 ? 0 : 2); // the first of the kind's hair set
        EXPECT_EQ(state.persons[i].mouthCel, i < 3 ? 0 : 12);
    }

    // One surname fewer: five full names cannot make six persons.
    names.surnames.fill("S1");
    names.surnames[0] = "S0";
    state.persons[0].fullName = "kept";
    int draws = 0;
    const MemoryDrawResult result = NewMemory2Screen(state, names, [&] { return ++draws; });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "the name lists give 4 different full names, 6 needed");
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(state.persons[0].fullName, "kept");

    // An empty name file leaves every name blank: one full name, " ".
    std::array<Person, 2> two;
    EXPECT_EQ(MakePersons(two, NameLists{}).error, "the name lists give 1 different full names, 2 needed");
}

TEST(Memory2Test, MemoriseScreenPlacesTheShownPersons)
{
    struct Case {
        int personCount;
        std::vector<PersonPosition> places;
    };
    const std::vector<Case> cases = {
        {1, {{315, 155}}},
        {2, {{150, 147}, {450, 147}}},
        // Two rows: the top one just below the header's shadow (y 72), the bottom one just below
        // the top row's names (72 + 236); the fifth person between them, in the middle.
        {5, {{50, 72}, {580, 72}, {315, 190}, {50, 308}, {580, 308}}},
        {6, {{50, 72}, {315, 72}, {580, 72}, {50, 308}, {315, 308}, {580, 308}}},
    };
    const NameLists names = NumberedNames();
    for (const Case& c : cases) {
        SCOPED_TRACE("persons " + std::to_string(c.personCount));
        Memory2State state;
        state.personCount = c.personCount;
        SeedRand(3);
        ASSERT_TRUE(NewMemory2Screen(state, names).ok);
        for (size_t i = 0; i < size_t(kMemory2MaxPersons); ++i) {
            const PersonPosition want = i < c.places.size() ? c.places[i] : PersonPosition{};
            EXPECT_EQ(state.persons[i].x, want.x) << "person " << i;
            EXPECT_EQ(state.persons[i].y, want.y) << "person " << i;
        }
    }
}

TEST(Memory2Test, NoTwoFacesOfAScreenOverlap)
{
    // A face with its name below takes 170 x 236 pixels: the name's baseline is 230 below the
    // face's top, its lowest ink 5 under that, and the drawing is centred 85 right of the face's
    // left edge. All of it stays between the header's shadow (to y 71) and the buttons (from 548).
    constexpr int kWidth = 170;
    constexpr int kHeight = 236;
    for (int n = 1; n <= kMemory2MaxPersons; ++n) {
        const std::span<const PersonPosition> places = Memory2Positions(n);
        ASSERT_EQ(places.size(), size_t(n));
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_TRUE(places[i].x >= 0 && places[i].x + kWidth <= 800) << n << "/" << i;
            EXPECT_TRUE(places[i].y >= 72 && places[i].y + kHeight <= 548) << n << "/" << i;
            for (size_t j = i + 1; j < places.size(); ++j) {
                const bool apart = std::abs(places[i].x - places[j].x) >= kWidth
                    || std::abs(places[i].y - places[j].y) >= kHeight;
                EXPECT_TRUE(apart) << "persons " << i << " and " << j << " of " << n;
            }
        }
    }
}

TEST(Memory2Test, NameOptionsAreTheAskedPersonAndThoseBeforeIt)
{
    struct Case {
        const char* name;
        int personCount;
        std::vector<int> draws; // asked, then the four swap draws
        std::array<int, 4> options;
        int correctZone;
    };
    const std::vector<Case> cases = {
        // One person: 7 % 1 = 0, options 0..3 (three never shown). Swaps (1,0) (3,1) (0,2)
        // (2,3): 1023, 1320, 2310, 2301.
        {"one person", 1, {7, 1, 3, 0, 2}, {2, 3, 0, 1}, 2},
        // 11 % 6 = 5: persons 2..5; every swap with itself leaves them in order.
        {"last of six", 6, {11, 4, 5, 6, 7}, {2, 3, 4, 5}, 3},
        // 4 % 5 = 4: persons 1..4; swaps (0,0) (0,1) (0,2) (0,3): 1234, 2134, 3124, 4123.
        {"fourth of five", 5, {4, 0, 0, 0, 0}, {4, 1, 2, 3}, 0},
        // 3 % 5 = 3: 3 - 3 = 0, persons 0..3; swaps (3,0) (2,1) (1,2) (0,3): 3120, 3210,
        // 3120, 0123.
        {"third of five", 5, {3, 3, 2, 1, 0}, {0, 1, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Memory2State state;
        state.personCount = c.personCount;
        ScriptedDraws script(c.draws);
        SeedRand(1);
        const Memory2Question q = NextMemory2Question(state, script.Source());
        EXPECT_EQ(q.asked, c.draws[0] % c.personCount);
        EXPECT_EQ(q.options, c.options);
        EXPECT_EQ(q.correctZone, c.correctZone);
        EXPECT_EQ(script.Taken(), script.Length());
        EXPECT_EQ(Rand(), 41) << "a draw beyond the script";
    }
}

TEST(Memory2Test, FifthRightAnswerAddsAPersonUpToSix)
{
    Memory2State state;
    const auto answer = [&](bool right, int times) {
        for (int i = 0; i < times; ++i)
            ScoreMemory2(state, right);
    };
    answer(true, 4);
    answer(false, 3); // wrong answers neither count nor reset the streak
    EXPECT_EQ(state.personCount, 1);
    EXPECT_EQ(state.streak, 4);
    answer(true, 1);
    EXPECT_EQ(state.personCount, 2);
    EXPECT_EQ(state.streak, 0);
    answer(true, 4 * 5);
    EXPECT_EQ(state.personCount, 6);
    answer(true, 5);
    EXPECT_EQ(state.personCount, 6) << "six is the most";
    EXPECT_EQ(state.streak, 0);
}

} // namespace
