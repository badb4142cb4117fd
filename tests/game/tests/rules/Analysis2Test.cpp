// ANALYSIS2's persons, crowd layout, targets, clicks and growth, against cases worked out by
// hand from the game's rules.
#include "game/tests/rules/Analysis2.h"

#include "game/core/Rand.h"
#include "tests/game/tests/rules/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Vel::testing::ScriptedDraws;

// Names that show which draw chose them: "A7" is entry 7 of group A, "S12" surname 12.
NameLists NumberedNames()
{
    NameLists names;
    for (int i = 0; i < kFirstNamesPerGroup; ++i) {
        names.groupA[size_t(i)] = "A" + std::to_string(i);
        names.groupB[size_t(i)] = "B" + std::to_string(i);
    }
    for (int i = 0; i < kSurnameCount; ++i)
        names.surnames[size_t(i)] = "S" + std::to_string(i);
    return names;
}

struct PersonGolden {
    int kind;
    const char* name;
    int skin, face, nose, hair, eyes, mouth, hairColour;
};

void ExpectPerson(const CrowdPerson& p, const PersonGolden& g)
{
    EXPECT_EQ(p.kind, g.kind);
    EXPECT_EQ(p.fullName, g.name);
    EXPECT_EQ(p.skin, g.skin);
    EXPECT_EQ(p.faceCel, g.face);
    EXPECT_EQ(p.noseCel, g.nose);
    EXPECT_EQ(p.hairCel, g.hair);
    EXPECT_EQ(p.eyesCel, g.eyes);
    EXPECT_EQ(p.mouthCel, g.mouth);
    EXPECT_EQ(p.hairColour, g.hairColour);
}

TEST(Analysis2Test, PersonsAreMadeInTheOrderOfTheRules)
{
    const NameLists names = NumberedNames();
    {
        SCOPED_TRACE("seed 1, worked by hand");
        // Draws 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464 | 5705, 28145,
        // 23281, 16827, 9961, 491, 2995, 11942, 4827, 5436 | 32391, 14604, 3902, 153, 292, 12382,
        // 17421, 18716, 19718, 19895.
        // 0: 41 % 3 = 2, kind 0; A(18467 % 25 = 17) S(6334 % 60 = 34); skin 26500 % 3 = 1; face
        //    9; nose 15724 % 16 = 12; hair set entry 11478 % 14 = 12, cel 13; eyes 29358 % 18 = 0;
        //    mouth entry 26962 % 16 = 2; skin 1 draws the hair colour, 24464 % 3 = 2.
        // 1: 5705 % 3 = 2; A20 S1; skin 0; face 1; nose 491 % 16 = 11; hair entry 2995 % 14 = 13,
        //    cel 16; eyes 11942 % 18 = 8; mouth 4827 % 16 = 11; hair colour 5436 % 3 = 0.
        // 2: 32391 % 3 = 0; A4 S2; skin 0; face 2; nose 14; hair entry 17421 % 14 = 5, cel 5; eyes
        //    18716 % 18 = 14; mouth 19718 % 16 = 6; hair colour 19895 % 3 = 2.
        SeedRand(1);
        std::array<CrowdPerson, 3> persons;
        MakeCrowdPersons(persons, names);
        ExpectPerson(persons[0], {0, "A17 S34", 1, 9, 12, 13, 0, 2, 2});
        ExpectPerson(persons[1], {0, "A20 S1", 0, 1, 11, 16, 8, 11, 0});
        ExpectPerson(persons[2], {0, "A4 S2", 0, 2, 14, 5, 14, 6, 2});
        EXPECT_EQ(Rand(), 5447);
    }
    {
        SCOPED_TRACE("kind 1, skin 2, a taken name");
        // 0: 1 % 3 = 1, kind 1: B3 S7; skin 2 (no hair-colour draw, always 2); face 4; nose 15;
        //    kind 1's hair entry 7 is cel 19, eyes entry 6 cel 17, mouth entry 2 cel 17.
        // 1: 4 % 3 = 1, kind 1 again; 28 % 25 = 3 and 67 % 60 = 7 give B3 S7, taken: both drawn
        //    again, B3 S8. Skin 0, face 0, nose 0; entries 0: hair 2, eyes 0, mouth 12; colour 1.
        ScriptedDraws script({1, 3, 7, 2, 4, 15, 7, 6, 2, 4, 28, 67, 3, 8, 0, 0, 0, 0, 0, 0, 1});
        std::array<CrowdPerson, 2> persons;
        MakeCrowdPersons(persons, names, script.Source());
        ExpectPerson(persons[0], {1, "B3 S7", 2, 4, 15, 19, 17, 17, 2});
        ExpectPerson(persons[1], {1, "B3 S8", 0, 0, 0, 2, 0, 12, 1});
        EXPECT_EQ(script.Taken(), script.Length());
    }
}

TEST(Analysis2Test, SeventyPersonsHaveDifferentNamesAndFacesOfTheirKind)
{
    const NameLists names = NumberedNames();
    const std::set<int> hair[2] = {{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 16}, {2, 6, 13, 14, 15, 17, 18, 19}};
    const std::set<int> mouths[2] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 18}, {12, 14, 17}};
    int kindOne = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        SeedRand(seed);
        Analysis2State state;
        StartAnalysis2(state, names);
        std::set<std::string> seen;
        for (const CrowdPerson& p : state.persons) {
            ASSERT_TRUE(seen.insert(p.fullName).second) << "name twice: " << p.fullName;
            ASSERT_EQ(p.fullName[0], p.kind == 1 ? 'B' : 'A') << "first name from the other group";
            ASSERT_TRUE(hair[p.kind].count(p.hairCel)) << p.hairCel;
            ASSERT_TRUE(mouths[p.kind].count(p.mouthCel)) << p.mouthCel;
            ASSERT_TRUE(p.skin != 2 || p.hairColour == 2);
            kindOne += p.kind;
        }
    }
    EXPECT_GT(kindOne, 0);
}

TEST(Analysis2Test, CrowdFillsItsGridAndStartsSmall)
{
    const NameLists names = NumberedNames();
    SeedRand(3);
    Analysis2State state;
    StartAnalysis2(state, names);
    EXPECT_EQ(state.columns, 2);
    EXPECT_EQ(state.rows, 2);
    EXPECT_EQ(state.personCount, 4);
    EXPECT_EQ(state.streak, 0);
    EXPECT_EQ(state.step, 0);
    EXPECT_GE(state.target, 0);
    EXPECT_LT(state.target, 4);
    EXPECT_EQ(std::count(state.asked.begin(), state.asked.end(), true), 1);

    struct Case {
        int columns, rows;
        int person;
        int x, y;
    };
    // The area is 784 x 468 from (8, 72). Rows that fit without touching are spread, at most 137
    // apart (a face's 106 rows plus 30% of 105), columns at most 128 (86 plus half of 85); the
    // block is centred. Rows that must overlap come at (468 - 106) / (rows - 1), every odd row
    // half a column to the right.
    // 2 x 2: dx 128, dy 137, a block of 214 x 243 from (8 + 285, 72 + 112).
    // 4 x 4: dx 128, dy (468 - 106) / 3 = 120, 470 x 466 from (165, 73).
    // 7 x 5: 5 x 106 > 468, so the rows overlap: dy 362 / 4 = 90; dx 2 x 698 / 13 = 107, shift
    //        53; 6 x 107 + 53 + 86 = 781 wide from 9, 466 tall from 73.
    // 10 x 7: faces 61 x 75 (below), dy (468 - 76) / 6 = 65; dx 2 x 722 / 19 = 76, shift 38;
    //        9 x 76 + 38 + 62 = 784 wide from 8, 466 tall from 73.
    const std::vector<Case> cases = {
        {2, 2, 0, 293, 184}, {2, 2, 1, 421, 184}, {2, 2, 3, 421, 321},
        {4, 4, 4, 165, 193}, {4, 4, 15, 549, 433},
        {7, 5, 0, 9, 73},    {7, 5, 7, 62, 163},  {7, 5, 34, 651, 433},
        {10, 7, 0, 8, 73},   {10, 7, 11, 122, 138}, {10, 7, 69, 692, 463},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows) + ", person " + std::to_string(c.person));
        state.columns = c.columns;
        state.rows = c.rows;
        state.personCount = c.columns * c.rows;
        NextAnalysis2Target(state);
        EXPECT_EQ(state.persons[size_t(c.person)].x, c.x);
        EXPECT_EQ(state.persons[size_t(c.person)].y, c.y);
    }
    // A mark stands on the face's whole box, 61 x 75 from its corner in the largest crowd; a
    // 36-pixel badge on it ends 6 in from the box's right side and rises 8 above its top, over
    // the hair: (8 + 61 - 6 - 36, 73 - 8).
    const MarkFrame frame = Analysis2FaceFrame(state, 0);
    EXPECT_EQ(frame.left, 8);
    EXPECT_EQ(frame.top, 73);
    EXPECT_EQ(frame.right, 69);
    EXPECT_EQ(frame.bottom, 148);
    EXPECT_EQ(BadgeLeft(frame, 36), 27);
    EXPECT_EQ(BadgeTop(frame), 65);
}

// The faces shrink only where the crowd would not fit otherwise: full size (85 x 105) up to
// 7 x 5, whose five rows fit 90 apart, one chin's height (4 x 90 + 106 = 466 of 468). Six rows
// need 5 x chin + height + 1 <= 468: height 87 gives a chin row of 87 x 90 / 105 = 74.6, so 75,
// and 5 x 75 + 88 = 463; height 88 a chin of 76 and 469. Seven rows: height 75, chin 65,
// 6 x 65 + 76 = 466; height 76, chin 66, 473. Widths in proportion: 87 x 85 / 105 = 70.4,
// 75 x 85 / 105 = 60.7.
TEST(Analysis2Test, FacesShrinkOnlyForTheCrowdsThatNeedIt)
{
    const std::vector<CrowdFaceSize> sizes = {
        {85, 105, 90}, {85, 105, 90}, {85, 105, 90}, {85, 105, 90}, {85, 105, 90}, {85, 105, 90},
        {85, 105, 90}, {70, 87, 75},  {70, 87, 75},  {70, 87, 75},  {61, 75, 65},  {61, 75, 65},
    };
    for (int step = 0; step < int(sizes.size()); ++step) {
        const CrowdSize crowd = Analysis2CrowdSize(step);
        const CrowdFaceSize face = Analysis2FaceSize(crowd.columns, crowd.rows);
        EXPECT_EQ(face, sizes[size_t(step)]) << "step " << step << ": " << face.width << " x " << face.height
                                             << ", chin " << face.chin;
    }
}

// Every crowd the test grows to: no face lies over the hair, eyes, nose, mouth or chin of a
// face drawn before it (boxes meet only where the face below shows its neck and shoulders), a
// click on the middle of each face's features picks that face, and the crowd keeps off the
// header and the footer's buttons.
TEST(Analysis2Test, EveryCrowdShowsEveryFaceFromHairToChin)
{
    const auto meet = [](const CrowdBox& a, const CrowdBox& b) {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    };
    for (int step = 0; step <= 11; ++step) {
        const CrowdSize crowd = Analysis2CrowdSize(step);
        SCOPED_TRACE(std::to_string(crowd.columns) + " x " + std::to_string(crowd.rows));
        Analysis2State state;
        state.columns = crowd.columns;
        state.rows = crowd.rows;
        state.personCount = crowd.columns * crowd.rows;
        NextAnalysis2Target(state);
        int overlaps = 0;
        for (int i = 0; i < state.personCount; ++i) {
            const CrowdBox box = Analysis2FaceBox(state, i);
            ASSERT_EQ(box.right - box.left, state.face.width);
            ASSERT_EQ(box.bottom - box.top, state.face.height);
            EXPECT_GE(box.left, 8) << "person " << i;
            EXPECT_LE(box.right, 792) << "person " << i;
            EXPECT_GE(box.top - 8, 64) << "person " << i << ": the badge reaches into the header";
            EXPECT_LT(box.bottom, 548) << "person " << i << ": into the footer's row";
            // Its features: the full width of its box, from the top to the row above the chin row.
            const CrowdBox features{box.left, box.top, box.right, box.top + state.face.chin - 1};
            for (int j = 0; j < state.personCount; ++j) {
                if (j == i)
                    continue;
                const CrowdBox other = Analysis2FaceBox(state, j);
                if (j > i) {
                    EXPECT_FALSE(meet(other, features)) << "person " << j << " covers the face of " << i;
                }
                overlaps += meet(other, box);
            }
            const auto [x, y] = Analysis2FaceMiddle(state, i);
            EXPECT_EQ(Analysis2PersonAt(state, x, y), i) << "the middle of person " << i << "'s face";
            EXPECT_TRUE(meet({x, y, x, y}, features));
        }
        // The largest crowds do overlap at the shoulders: the check above is not idle.
        if (step >= 6) {
            EXPECT_GT(overlaps, 0);
        }
    }
}

TEST(Analysis2Test, NoPersonIsTheTargetTwiceBeforeTheWholeCrowdHasBeen)
{
    Analysis2State state; // 2 x 2
    struct Step {
        std::vector<int> draws;
        int target;
    };
    const std::vector<Step> steps = {
        {{1}, 1},
        {{1, 3}, 3},       // 1 was asked: drawn again
        {{0}, 0},
        {{5, 7, 4, 2}, 2}, // 5 % 4 = 1, 7 % 4 = 3, 4 % 4 = 0 all asked
        {{2}, 2},          // all four asked: cleared, so the last target may come again
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("target " + std::to_string(i + 1));
        ScriptedDraws script(steps[i].draws);
        NextAnalysis2Target(state, script.Source());
        EXPECT_EQ(state.target, steps[i].target);
        EXPECT_EQ(script.Taken(), script.Length());
    }

    // The crowd grows while its old persons have all been asked: the new persons are not, so
    // nothing is cleared and an old person is drawn again.
    state.asked = {};
    for (int i = 0; i < 4; ++i)
        state.asked[size_t(i)] = true;
    state.columns = state.rows = 3;
    state.personCount = 9;
    ScriptedDraws script({0, 3, 8});
    NextAnalysis2Target(state, script.Source());
    EXPECT_EQ(state.target, 8);
    EXPECT_EQ(std::count(state.asked.begin(), state.asked.end(), true), 5);
}

TEST(Analysis2Test, TargetsCycleThroughTheCrowdOverManyAnswers)
{
    const NameLists names = NumberedNames();
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SeedRand(seed);
        Analysis2State state;
        StartAnalysis2(state, names);
        std::set<int> sinceCycle = {state.target};
        for (int n = 0; n < 60; ++n) {
            AnswerAnalysis2(state, Rand() % 3 == 0 ? -1 : state.target);
            ScoreAnalysis2(state);
            bool allAsked = true;
            for (int i = 0; i < state.personCount; ++i)
                allAsked = allAsked && sinceCycle.count(i);
            if (allAsked)
                sinceCycle.clear();
            NextAnalysis2Target(state);
            ASSERT_LT(state.target, state.personCount);
            ASSERT_TRUE(sinceCycle.insert(state.target).second) << "seed " << seed << ": target " << state.target
                                                               << " again before the crowd was gone through";
        }
    }
}

TEST(Analysis2Test, ClickTakesTheTopmostPersonUnderThePointer)
{
    struct Case {
        const char* name;
        int columns, rows;
        int x, y;
        int person;
    };
    const std::vector<Case> cases = {
        // 2 x 2: person 0's box is 293..378 x 184..289, inclusive.
        {"top-left corner", 2, 2, 293, 184, 0},
        {"bottom-right corner", 2, 2, 378, 289, 0},
        {"right of the box", 2, 2, 379, 184, -1},
        {"above the box", 2, 2, 293, 183, -1},
        {"between persons", 2, 2, 400, 300, -1},
        // 4 x 4: rows 120 apart, boxes do not touch. Person 15 at (549, 433).
        {"4 x 4, last person", 4, 4, 549 + 85, 433 + 105, 15},
        {"4 x 4, between rows", 4, 4, 200, 73 + 106, -1},
        // 7 x 5: person 0 spans 9..94 x 73..178; person 7, a row below and half a column to the
        // right, 62..147 x 163..268. Person 7 is drawn later, so where they meet (x 62..94,
        // y 163..178: 0's shoulders, 7's hair) it is the one seen.
        {"7 x 5, overlap", 7, 5, 70, 170, 7},
        {"7 x 5, above the overlap", 7, 5, 70, 162, 0},
        {"7 x 5, left of the overlap", 7, 5, 61, 170, 0},
        // Person 1 spans 116..201 x 73..178: 7's top right meets it at x 116..147.
        {"7 x 5, overlap on the right", 7, 5, 140, 178, 7},
        {"7 x 5, gap between heads", 7, 5, 100, 120, -1},
        // 10 x 7: person 69 at (692, 463), 61 x 75.
        {"10 x 7, last person's corner", 10, 7, 753, 538, 69},
        {"10 x 7, outside", 10, 7, 754, 538, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analysis2State state;
        state.columns = c.columns;
        state.rows = c.rows;
        state.personCount = c.columns * c.rows;
        NextAnalysis2Target(state);
        EXPECT_EQ(Analysis2PersonAt(state, c.x, c.y), c.person);
    }
}

TEST(Analysis2Test, AClickOnTheVisiblePartOfAnOverlappedTargetIsRight)
{
    Analysis2State state;
    state.columns = 7;
    state.rows = 5;
    state.personCount = 35;
    NextAnalysis2Target(state);
    state.target = 7;
    // (70, 170) lies in the boxes of persons 0 and 7; person 7's hair covers 0's shoulder there.
    const int clicked = Analysis2PersonAt(state, 70, 170);
    EXPECT_TRUE(AnswerAnalysis2(state, clicked));
    EXPECT_TRUE(state.lastCorrect);
    // And the covered person is not the one clicked when it is the target.
    state.target = 0;
    EXPECT_FALSE(AnswerAnalysis2(state, Analysis2PersonAt(state, 70, 170)));
    EXPECT_FALSE(state.lastCorrect);
}

TEST(Analysis2Test, ThreeRightAnswersGrowTheCrowdAndWrongOnesKeepTheStreak)
{
    struct Step {
        bool right;
        int streak, step, columns, rows;
    };
    const std::vector<Step> steps = {
        {true, 1, 0, 2, 2}, {false, 1, 0, 2, 2}, {true, 2, 0, 2, 2}, {false, 2, 0, 2, 2},
        {true, 0, 1, 3, 3}, // the third right answer
        {true, 1, 1, 3, 3}, {true, 2, 1, 3, 3}, {true, 0, 2, 4, 4},
    };
    Analysis2State state;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("answer " + std::to_string(i + 1));
        state.lastCorrect = steps[i].right;
        ScoreAnalysis2(state);
        EXPECT_EQ(state.streak, steps[i].streak);
        EXPECT_EQ(state.step, steps[i].step);
        EXPECT_EQ(state.columns, steps[i].columns);
        EXPECT_EQ(state.rows, steps[i].rows);
        EXPECT_EQ(state.personCount, steps[i].columns * steps[i].rows);
    }
    // Every further three right answers: 5 x 4, 6 x 4, 7 x 4, 7 x 5, 7 x 6, 8 x 6, 9 x 6, 9 x 7,
    // then all 70 as 10 x 7, which stays.
    const std::vector<std::pair<int, int>> sizes = {{5, 4}, {6, 4}, {7, 4}, {7, 5}, {7, 6}, {8, 6},
                                                    {9, 6}, {9, 7}, {10, 7}, {10, 7}, {10, 7}};
    for (const auto& [columns, rows] : sizes) {
        for (int i = 0; i < 3; ++i) {
            state.lastCorrect = true;
            ScoreAnalysis2(state);
        }
        EXPECT_EQ(state.columns, columns) << "step " << state.step;
        EXPECT_EQ(state.rows, rows) << "step " << state.step;
    }
    EXPECT_EQ(state.personCount, kAnalysis2PersonCount);
    EXPECT_EQ(state.step, 13);
}

} // namespace
