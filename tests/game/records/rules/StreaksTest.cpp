// Runs of daily exams across month and year ends and leap days, and the calendar's month.
#include "game/records/rules/Streaks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Vel;

// A calendar date as people write it: the whole year and a 1-based month. The helpers below
// subtract 1 from the month and 1900 from the year before calling the library.
struct Date {
    int year; // 2026
    int month; // 1..12, as written
    int day;
};

// Turns a written date into its day number. A date that DayNumberOf refuses fails the running
// test, and the message names that date.
long Day(Date d)
{
    long n = 0;
    EXPECT_TRUE(DayNumberOf(d.day, d.month - 1, d.year - 1900, n)) << d.year << "-" << d.month << "-" << d.day;
    return n;
}

TEST(DayNumberOf, CountsFromTheEpochAndRefusesDaysThatDoNotExist)
{
    EXPECT_EQ(Day({1970, 1, 1}), 0);
    // January has 31 days, so 1 February is day 31.
    EXPECT_EQ(Day({1970, 2, 1}), 31);
    EXPECT_EQ(Day({2000, 1, 1}), 10957);
    // January's 31 days plus the 29 days of leap February come before 1 March.
    EXPECT_EQ(Day({2000, 3, 1}), 10957 + 31 + 29); // 2000 is a leap year (divisible by 400)
    // Days before the epoch are negative.
    EXPECT_EQ(Day({1969, 12, 31}), -1);
    long n = 0;
    // Each of these is refused: 29 February in a common year, and in 2100 (divisible by 100 but
    // not by 400), 31 April, day 0, month 13, month 0 (index -1), and day 32.
    for (Date bad : {Date{2026, 2, 29}, Date{2100, 2, 29}, Date{2026, 4, 31}, Date{2026, 1, 0}, Date{2026, 13, 1},
                     Date{2026, 0, 1}, Date{2026, 1, 32}})
        EXPECT_FALSE(DayNumberOf(bad.day, bad.month - 1, bad.year - 1900, n)) << bad.month << "/" << bad.day;
    // Month index 1 is February, so 29 February 2028, a leap year, is accepted.
    EXPECT_TRUE(DayNumberOf(29, 1, 2028 - 1900, n));
}

// endedYesterday is the length of a run that broke because yesterday had no exam. For exams on 10,
// 11 and 12 March with today the 14th, the 13th is empty. So current is 0 and endedYesterday is 3,
// while a run that ended on the 11th gives 0.
struct StreakCase {
    const char* what;
    std::vector<Date> exams;
    Date today;
    int current;
    int best;
    int endedYesterday;
};

// Worked out by hand from the calendar.
const StreakCase kCases[] = {
    {"no exam at all", {}, {2026, 3, 14}, 0, 0, 0},
    {"one exam today", {{2026, 3, 14}}, {2026, 3, 14}, 1, 1, 0},
    {"yesterday's run goes on until today is over", {{2026, 3, 12}, {2026, 3, 13}}, {2026, 3, 14}, 2, 2, 0},
    {"a missed yesterday ends the run", {{2026, 3, 10}, {2026, 3, 11}, {2026, 3, 12}}, {2026, 3, 14}, 0, 3, 3},
    {"a run that ended earlier is not news", {{2026, 3, 10}, {2026, 3, 11}}, {2026, 3, 14}, 0, 2, 0},
    {"across a month end", {{2026, 1, 30}, {2026, 1, 31}, {2026, 2, 1}, {2026, 2, 2}}, {2026, 2, 2}, 4, 4, 0},
    {"across a year end", {{2025, 12, 30}, {2025, 12, 31}, {2026, 1, 1}}, {2026, 1, 2}, 3, 3, 0},
    {"through a leap day", {{2028, 2, 28}, {2028, 2, 29}, {2028, 3, 1}}, {2028, 3, 1}, 3, 3, 0},
    {"a leap year's 28 February and 1 March are not neighbours", {{2028, 2, 28}, {2028, 3, 1}}, {2028, 3, 1}, 1, 1, 0},
    {"a common year's are", {{2026, 2, 28}, {2026, 3, 1}}, {2026, 3, 1}, 2, 2, 0},
    {"2100 has no leap day", {{2100, 2, 28}, {2100, 3, 1}}, {2100, 3, 1}, 2, 2, 0},
    {"2000 has one", {{2000, 2, 28}, {2000, 3, 1}}, {2000, 3, 1}, 1, 1, 0},
    {"a gap restarts the count; the best stays",
     {{2026, 3, 1}, {2026, 3, 2}, {2026, 3, 3}, {2026, 3, 4}, {2026, 3, 5}, {2026, 3, 7}, {2026, 3, 8}},
     {2026, 3, 8}, 2, 5, 0},
    {"two exams on one day count once", {{2026, 3, 13}, {2026, 3, 13}, {2026, 3, 14}}, {2026, 3, 14}, 2, 2, 0},
    {"out of order in the history", {{2026, 3, 14}, {2026, 3, 12}, {2026, 3, 13}}, {2026, 3, 14}, 3, 3, 0},
    {"a date after today (clock set back) is left out",
     {{2026, 3, 13}, {2026, 3, 14}, {2026, 3, 15}, {2026, 3, 16}, {2026, 3, 17}}, {2026, 3, 14}, 2, 2, 0},
};

TEST(ExamStreaks, TableOfRuns)
{
    for (const StreakCase& c : kCases) {
        std::vector<long> days;
        for (Date d : c.exams)
            days.push_back(Day(d));
        // Dates after today are passed in too, so ExamStreaks itself must leave them out.
        const Streaks s = ExamStreaks(days, Day(c.today));
        EXPECT_EQ(s.current, c.current) << c.what;
        EXPECT_EQ(s.best, c.best) << c.what;
        EXPECT_EQ(s.endedYesterday, c.endedYesterday) << c.what;
    }
}

// Each test gets a fresh profile on the heap. Add appends one result record and counts it.
class StreakHistory : public testing::Test {
protected:
    void Add(int test, Date d, int grade = 50)
    {
        // The fields are test id, day, 0-based month, years since 1900, two zeros, then the grade.
        p->history[size_t(p->historyCount++)] = {test, d.day, d.month - 1, d.year - 1900, 0, 0, grade};
    }
    std::unique_ptr<PlayerProfile> p = std::make_unique<PlayerProfile>();
};

// Only the counted daily exams make a run; another test's record, a date that does not exist
// and a record beyond historyCount do not fill a gap.
TEST_F(StreakHistory, OnlyCountedExamsOnRealDatesMakeARun)
{
    Add(kDailyExamId, {2026, 4, 29});
    // A Math1 record on 30 April leaves that day empty, so 29 April stands alone.
    Add(static_cast<int>(TestId::Math1), {2026, 4, 30});
    Add(kDailyExamId, {2026, 4, 31}); // no such day
    // 1 and 2 May form the only run of two.
    Add(kDailyExamId, {2026, 5, 1});
    Add(kDailyExamId, {2026, 5, 2});
    // This record is written at historyCount without raising it, so it lies outside the counted
    // records. If it were counted, 3 May would make the run three long.
    p->history[size_t(p->historyCount)] = {kDailyExamId, 3, 4, 126, 0, 0, 50}; // not counted
    // Today is 3 May (month index 4): yesterday had an exam, so the run of 2 is still current.
    const Streaks s = ExamStreaks(*p, CalendarDay{3, 4, 126});
    EXPECT_EQ(s.current, 2);
    EXPECT_EQ(s.best, 2);
    // Day 0 is not a real date.
    EXPECT_EQ(ExamStreaks(*p, CalendarDay{0, 4, 126}).best, 0) << "a today that does not exist claims nothing";
}

TEST(StreakMilestoneKey, OnlyThreeSevenAndThirty)
{
    for (int n : {0, 1, 2, 4, 6, 8, 29, 31, 60})
        EXPECT_EQ(StreakMilestoneKey(n), nullptr) << n;
    EXPECT_STREQ(StreakMilestoneKey(3), "OWL_STREAK3");
    EXPECT_STREQ(StreakMilestoneKey(7), "OWL_STREAK7");
    EXPECT_STREQ(StreakMilestoneKey(30), "OWL_STREAK30");
}

// The month's grid: its length, the weekday of its first day, and each day's first exam grade.
TEST_F(StreakHistory, MonthOfExams)
{
    struct MonthCase {
        int year, month, days, firstWeekday;
    };
    // 1 March 2026 is a Sunday; 1 February 2028 a Tuesday; 1 December 2026 a Tuesday.
    for (MonthCase c : {MonthCase{2026, 3, 31, 0}, MonthCase{2028, 2, 29, 2}, MonthCase{2026, 12, 31, 2},
                        MonthCase{2026, 2, 28, 0}}) {
        // The month index is 0-based: 2 is March. A firstWeekday of 0 means Sunday.
        const MonthExams m = ExamsOfMonth(*p, c.month - 1, c.year - 1900);
        EXPECT_EQ(m.monthDays, c.days) << c.year << "-" << c.month;
        EXPECT_EQ(m.firstWeekday, c.firstWeekday) << c.year << "-" << c.month;
    }
    Add(kDailyExamId, {2026, 3, 2}, 71);
    Add(kDailyExamId, {2026, 3, 2}, 99); // a second exam that day: the first counts
    Add(static_cast<int>(TestId::Math1), {2026, 3, 3}, 80);
    Add(kDailyExamId, {2026, 4, 3}, 60);
    // March 3 holds only a Math1 record and 3 April falls in another month, so only the 2nd and
    // the 31st get grades.
    Add(kDailyExamId, {2026, 3, 31}, 100);
    const MonthExams m = ExamsOfMonth(*p, 2, 126);
    for (int day = 1; day <= 31; ++day) {
        const int expected = day == 2 ? 71 : day == 31 ? 100 : MonthExams::kNoExam;
        // grades is indexed by day of month, 1 to 31. Days with no daily exam hold kNoExam.
        EXPECT_EQ(m.grades[size_t(day)], expected) << day;
    }
}

} // namespace
