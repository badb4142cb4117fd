// The unlock schedule of the daily exams and the stamps results earn, on a player's record.
#include "game/players/Unlocks.h"

#include "game/players/Players.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Keys = std::vector<std::string>;

class UnlocksTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetProfile(*m_players, 0, "Ada");
        m_players->players[0].empty = 0;
    }
    PlayerProfile& P() { return m_players->players[0]; }
    void AddRecord(int testId, int grade = 50)
    {
        PlayerProfile& p = P();
        const int n = p.historyCount;
        p.history[size_t(n)] = {testId, 1 + n % 28, n / 28 % 12, 126, 10, 0, grade};
        ++p.historyCount;
    }
    bool Locked(TestId t) { return P().testAccess[size_t(t)].locked != 0; }
    std::unique_ptr<Players> m_players = std::make_unique<Players>();
};

// The schedule as the rules give it, worked out by hand: every second exam opens a test,
// LANGUAGE, MEMORY, MATH, ANALYSIS in turn, the third level first, then the second, the first
// and the fourth; the last four bring stamps 2 to 5, and thirty exams stamp 6.
struct Row {
    int exams;
    TestId test; // meaningless where `opens` is false
    bool opens;
    int stamp;
    Keys keys;
};
const std::vector<Row> kSchedule = {
    {2, TestId::Language3, true, 0, {"OWL_UNLOCK_LANGUAGE3", "OWL_UNLOCK_LANGUAGEB"}},
    {4, TestId::Memory3, true, 0, {"OWL_UNLOCK_MEMORY3", "OWL_UNLOCK_MEMORYB"}},
    {6, TestId::Math2, true, 0, {"OWL_UNLOCK_MATH2", "OWL_UNLOCK_MATHB"}},
    {8, TestId::Analysis2, true, 0, {"OWL_UNLOCK_ANALYSIS2", "OWL_UNLOCK_ANALYSISB"}},
    {10, TestId::Language2, true, 0, {"OWL_UNLOCK_LANGUAGE2", "OWL_UNLOCK_LANGUAGEB"}},
    {12, TestId::Memory4, true, 0, {"OWL_UNLOCK_MEMORY4", "OWL_UNLOCK_MEMORYB"}},
    {14, TestId::Math3, true, 0, {"OWL_UNLOCK_MATH3", "OWL_UNLOCK_MATHB"}},
    {16, TestId::Analysis3, true, 0, {"OWL_UNLOCK_ANALYSIS3", "OWL_UNLOCK_ANALYSISB"}},
    {18, TestId::Language1, true, 2, {"OWL_UNLOCK_LANGUAGE1", "OWL_UNLOCK_LANGUAGEB", "OWL_RESULTS_STAMP2"}},
    {20, TestId::Memory1, true, 3, {"OWL_UNLOCK_MEMORY1", "OWL_UNLOCK_MEMORYB", "OWL_RESULTS_STAMP3"}},
    {22, TestId::Math4, true, 4, {"OWL_UNLOCK_MATH4", "OWL_UNLOCK_MATHB", "OWL_RESULTS_STAMP4"}},
    {24, TestId::Analysis4, true, 5, {"OWL_UNLOCK_ANALYSIS4", "OWL_UNLOCK_ANALYSISB", "OWL_RESULTS_STAMP5"}},
    {30, TestId::Language1, false, 6, {"OWL_RESULTS_STAMP6"}},
};

Keys WithStart(Keys keys)
{
    keys.push_back("OWL_START1");
    keys.push_back("OWL_START2");
    return keys;
}

// One exam a day and a main-menu visit after each: each row acts at its count, once, and
// between rows nothing happens. Results of other tests never count as exams.
TEST_F(UnlocksTest, EachExamCountOfTheScheduleOpensItsTestOnce)
{
    size_t next = 0;
    for (int exams = 1; exams <= 31; ++exams) {
        AddRecord(kDailyExamId);
        AddRecord(static_cast<int>(TestId::Math1));
        const OwlNews news = CheckUnlocks(P());
        if (next < kSchedule.size() && kSchedule[next].exams == exams) {
            const Row& row = kSchedule[next++];
            EXPECT_EQ(news.keys, WithStart(row.keys)) << exams;
            if (row.opens) {
                EXPECT_FALSE(Locked(row.test)) << exams;
            }
            if (row.stamp) {
                EXPECT_EQ(P().stamps[size_t(row.stamp - 1)], 1) << exams;
            }
        } else {
            EXPECT_FALSE(news.Any()) << exams;
        }
        EXPECT_FALSE(CheckUnlocks(P()).Any()) << "a second visit at " << exams;
    }
    EXPECT_EQ(next, kSchedule.size());
    for (int t = 0; t < kTestCount; ++t)
        EXPECT_FALSE(Locked(TestId(t))) << t;
    const std::array<uint8_t, kStampCount> stamps = {0, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(P().stamps, stamps);
}

// A count that passed a row between two visits still opens it at the next visit, and a count
// that passed several rows opens them one visit at a time, in order.
TEST_F(UnlocksTest, ACountThatSkippedARowStillOpensIt)
{
    for (int i = 0; i < 3; ++i)
        AddRecord(kDailyExamId);
    EXPECT_EQ(CheckUnlocks(P()).keys, WithStart({"OWL_UNLOCK_LANGUAGE3", "OWL_UNLOCK_LANGUAGEB"}));
    EXPECT_FALSE(Locked(TestId::Language3));
    EXPECT_FALSE(CheckUnlocks(P()).Any()) << "3 exams, the opening at 2 done";

    for (int i = 3; i < 31; ++i)
        AddRecord(kDailyExamId);
    for (size_t row = 1; row < kSchedule.size(); ++row)
        EXPECT_EQ(CheckUnlocks(P()).keys, WithStart(kSchedule[row].keys)) << row;
    EXPECT_FALSE(CheckUnlocks(P()).Any());
}

// An opening already made (a test open in the record) is not announced again, and the habit's
// stamp is given once; records past the counted history do not count.
TEST_F(UnlocksTest, WhatIsAlreadyOpenOrEarnedIsNotAnnouncedAgain)
{
    for (int i = 0; i < 30; ++i)
        AddRecord(kDailyExamId);
    for (const Row& row : kSchedule)
        if (row.opens)
            P().testAccess[size_t(row.test)].locked = 0;
    EXPECT_EQ(CheckUnlocks(P()).keys, WithStart({"OWL_RESULTS_STAMP6"}));
    EXPECT_FALSE(CheckUnlocks(P()).Any());

    ResetProfile(*m_players, 0, "Ada");
    AddRecord(kDailyExamId);
    P().history[1] = P().history[0]; // a second exam beyond historyCount
    EXPECT_EQ(CountRecordedExams(P()), 1);
    EXPECT_FALSE(CheckUnlocks(P()).Any());
}

// The tests open from the start and the daily exam are never locked, whatever the record says.
TEST_F(UnlocksTest, OnlyTestsThatOpenLaterCanBeLocked)
{
    for (auto& access : P().testAccess)
        access.locked = 1;
    for (int t = 0; t <= kDailyExamId; ++t) {
        const bool opensLater = t == 0 || t == 1 || t == 4 || t == 6 || t == 7 || (t >= 8 && t <= 11) || t >= 13;
        EXPECT_EQ(IsTestLocked(P(), t), opensLater && t != kDailyExamId) << t;
    }
    EXPECT_FALSE(IsTestLocked(P(), -1));
}

// Grades of 90 or more earn the exam's stamp (1) or the category's (7 LANGUAGE, 8 MEMORY,
// 9 MATH, 10 ANALYSIS), each once; 89 earns nothing.
TEST_F(UnlocksTest, AGoodGradeEarnsItsStampOnce)
{
    const struct {
        int testId;
        int grade;
        int newStamp;
        const char* key;
    } cases[] = {
        {kDailyExamId, 89, -1, ""},
        {kDailyExamId, 90, 0, "OWL_RESULTS_STAMP1"},
        {kDailyExamId, 100, -1, ""}, // earned already
        {static_cast<int>(TestId::Memory3), 89, -1, ""},
        {static_cast<int>(TestId::Memory3), 90, 7, "OWL_RESULTS_STAMP8"},
        {static_cast<int>(TestId::Memory2), 95, -1, ""},
        {static_cast<int>(TestId::Language4), 90, 6, "OWL_RESULTS_STAMP7"},
        {static_cast<int>(TestId::Math1), 99, 8, "OWL_RESULTS_STAMP9"},
        {static_cast<int>(TestId::Analysis4), 100, 9, "OWL_RESULTS_STAMP10"},
        {static_cast<int>(TestId::Analysis1), 100, -1, ""},
    };
    for (const auto& c : cases) {
        ResultRecord record{c.testId, 14, 2, 126, 20, 0, c.grade};
        const StampNews news = CheckResultStamp(P(), record);
        EXPECT_EQ(news.newStamp, c.newStamp) << c.testId << " " << c.grade;
        EXPECT_EQ(news.key, c.key) << c.testId << " " << c.grade;
    }
    const std::array<uint8_t, kStampCount> stamps = {1, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    EXPECT_EQ(P().stamps, stamps);
}

} // namespace
