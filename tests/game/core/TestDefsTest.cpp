// The table of tests against the rules it was written from.
#include "game/core/TestDefs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Vel::TestId;

TEST(TestDefsTest, StemsNameTheirCategoryAndNumber)
{
    for (const Vel::TestDef& t : Vel::kTests) {
        const std::string stem = std::string(Vel::CategoryStem(t.category)) + std::to_string(t.number);
        EXPECT_EQ(stem, t.stem);
        EXPECT_EQ(Vel::TestOf(t.category, t.number), t.id) << t.stem;
    }
    EXPECT_EQ(Vel::TestOf(Vel::Category::Math, 3), TestId::Math3);
    EXPECT_EQ(static_cast<int>(TestId::Math3), 10);
}

// Daily exams on different days open one test every second exam, LANGUAGE3 first; the four
// tests that open last bring stamps 2 to 5.
TEST(TestDefsTest, ExamsOpenTheTwelveClosedTestsOnTheirSchedule)
{
    const std::map<int, std::pair<TestId, int>> schedule = {
        {2, {TestId::Language3, 0}},  {4, {TestId::Memory3, 0}},   {6, {TestId::Math2, 0}},
        {8, {TestId::Analysis2, 0}},  {10, {TestId::Language2, 0}}, {12, {TestId::Memory4, 0}},
        {14, {TestId::Math3, 0}},     {16, {TestId::Analysis3, 0}}, {18, {TestId::Language1, 2}},
        {20, {TestId::Memory1, 3}},   {22, {TestId::Math4, 4}},     {24, {TestId::Analysis4, 5}},
    };
    int open = 0;
    for (const Vel::TestDef& t : Vel::kTests) {
        if (t.openAfterExams == 0) {
            ++open;
            EXPECT_EQ(t.unlockStamp, 0) << t.stem;
            continue;
        }
        const auto row = schedule.find(t.openAfterExams);
        ASSERT_NE(row, schedule.end()) << t.stem;
        EXPECT_EQ(row->second.first, t.id) << t.stem;
        EXPECT_EQ(row->second.second, t.unlockStamp) << t.stem;
    }
    EXPECT_EQ(open, 4); // MATH1, ANALYSIS1, MEMORY2, LANGUAGE4
}

} // namespace
