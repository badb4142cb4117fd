// The chart's data from the players' histories, the calendar, and the steps between months and
// between open tests.
#include "game/records/rules/ChartData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Vel;

constexpr int kNone = ChartLines::kNone;
constexpr int kMath1 = static_cast<int>(TestId::Math1);

class ChartDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int k = 0; k < kPlayerSlots; ++k)
            m_players->players[size_t(k)].historyCount = 0;
        m_players->players[0].empty = 0;
    }
    // A record of `test` on day/month/year (years since 1900) for slot k.
    void Add(int k, int test, int day, int month, int year, int grade)
    {
        PlayerProfile& p = m_players->players[size_t(k)];
        p.history[size_t(p.historyCount++)] = {test, day, month, year, 0, 0, grade};
    }
    std::unique_ptr<Players> m_players = std::make_unique<Players>();
};

TEST(DaysInMonth, LongShortMonthsAndGregorianLeapYears)
{
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 0; m < 12; ++m) {
        if (m != 1) {
            EXPECT_EQ(DaysInMonth(m, 126), days[m]) << m;
        }
    }
    const struct {
        int year;
        int february;
    } years[] = {{1900, 28}, {2000, 29}, {2008, 29}, {2009, 28}, {2024, 29}, {2026, 28}, {2100, 28}, {2400, 29}};
    for (const auto& y : years)
        EXPECT_EQ(DaysInMonth(1, y.year - 1900), y.february) << y.year;
}

TEST(ChartMonths, StepsCrossYearEnds)
{
    EXPECT_EQ(StepMonth({0, 126}, -1), (ChartMonth{11, 125}));
    EXPECT_EQ(StepMonth({11, 125}, 1), (ChartMonth{0, 126}));
    EXPECT_EQ(StepMonth({5, 126}, 1), (ChartMonth{6, 126}));
    EXPECT_EQ(StepMonth({0, 0}, -1), (ChartMonth{11, -1}));
}

// Not before the profile's first month, not after today's, across year ends both ways.
TEST(ChartMonths, BrowsingStopsAtTheProfilesFirstMonthAndAtToday)
{
    auto p = std::make_unique<PlayerProfile>();
    p->created = MakeLocalTime(2025, 10, 20); // November 2025
    const CalendarDay today{5, 1, 126};        // February 2026
    const struct {
        ChartMonth shown;
        bool prev, next;
    } cases[] = {
        {{10, 125}, false, true}, {{11, 125}, true, true}, {{0, 126}, true, true},
        {{1, 126}, true, false},  {{9, 125}, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanShowPrevMonth(*p, c.shown), c.prev) << c.shown.month << "/" << c.shown.year;
        EXPECT_EQ(CanShowNextMonth(today, c.shown), c.next) << c.shown.month << "/" << c.shown.year;
    }
}

// With only the four first tests and the exam open, the steps go MATH1 (2), ANALYSIS1 (3),
// MEMORY2 (5), LANGUAGE4 (12), the exam (16) and round again.
TEST(ChartTests, StepsGoThroughOpenTestsAndWrapThroughTheExam)
{
    auto p = std::make_unique<PlayerProfile>();
    for (auto& access : p->testAccess)
        access.locked = 1;
    const struct {
        int from, prev, next;
    } cases[] = {{0, 16, 2}, {2, 16, 3}, {3, 2, 5}, {12, 5, 16}, {16, 12, 2}, {8, 5, 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(PrevOpenTest(*p, c.from), c.prev) << c.from;
        EXPECT_EQ(NextOpenTest(*p, c.from), c.next) << c.from;
    }
    p->testAccess[0].locked = 0; // LANGUAGE1 open
    EXPECT_EQ(PrevOpenTest(*p, 0), 16);
    EXPECT_EQ(NextOpenTest(*p, 16), 0);
    EXPECT_EQ(PrevOpenTest(*p, 2), 0);
}

// Days 3 and 10 of March, one record in February and one in April: the two days, and the nearest
// grades of the same test on either side; other tests and other players stay apart.
TEST_F(ChartDataTest, TheMonthsGradesAndTheNearestOnEitherSide)
{
    Add(0, kMath1, 20, 1, 126, 40);
    Add(0, kMath1, 27, 1, 126, 45);  // the nearest before
    Add(0, kDailyExamId, 1, 2, 126, 99);
    Add(0, kMath1, 3, 2, 126, 60);
    Add(0, kDailyExamId, 5, 2, 126, 98);
    Add(0, kMath1, 10, 2, 126, 70);
    Add(0, kDailyExamId, 2, 3, 126, 97);
    Add(0, kMath1, 4, 3, 126, 80);   // the nearest after
    Add(0, kMath1, 9, 3, 126, 90);
    Add(1, kMath1, 3, 2, 125, 55);   // a year before: not March 2026
    Add(1, kMath1, 31, 2, 126, 100);
    const ChartLines lines = BuildChartData(*m_players, kMath1, {2, 126});
    EXPECT_EQ(lines.monthDays, 31);
    for (int d = 1; d <= 31; ++d) {
        const int expected = d == 3 ? 60 : d == 10 ? 70 : kNone;
        EXPECT_EQ(lines.days[0][size_t(d)], expected) << d;
    }
    EXPECT_EQ(lines.before[0], 45);
    EXPECT_EQ(lines.after[0], 80);
    EXPECT_EQ(lines.days[1][31], 100);
    EXPECT_EQ(lines.before[1], 55);
    EXPECT_EQ(lines.after[1], kNone);
    for (int k = 2; k < kPlayerSlots; ++k)
        EXPECT_EQ(lines.before[size_t(k)], kNone);

    // April has its own records; February has none of the exam, so no neighbours either.
    const ChartLines exam = BuildChartData(*m_players, kDailyExamId, {1, 126});
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(exam.days[0][size_t(d)], kNone);
    EXPECT_EQ(exam.before[0], kNone);
    EXPECT_EQ(exam.after[0], kNone);
    EXPECT_EQ(exam.monthDays, 28);
}

// Records after the counted history and days outside 1..31 are not drawn.
TEST_F(ChartDataTest, OnlyTheCountedHistoryWithRealDaysIsRead)
{
    Add(0, kMath1, 3, 2, 126, 60);
    Add(0, kMath1, 0, 2, 126, 61);
    Add(0, kMath1, 32, 2, 126, 62);
    m_players->players[0].history[3] = {kMath1, 4, 2, 126, 0, 0, 63};
    const ChartLines lines = BuildChartData(*m_players, kMath1, {2, 126});
    EXPECT_EQ(lines.days[0][3], 60);
    EXPECT_EQ(lines.days[0][4], kNone);
    EXPECT_EQ(lines.days[0][0], kNone);
}

TEST(ChartGeometry, PointsAndHoverLabelsStayOnTheScreen)
{
    EXPECT_EQ(ChartPointOf(1, 0), (ChartPoint{90, 498}));
    EXPECT_EQ(ChartPointOf(10, 50), (ChartPoint{288, 298}));
    EXPECT_EQ(ChartPointOf(0, 130), (ChartPoint{68, 98}));
    EXPECT_EQ(ChartPointOf(29 + 1, -5), (ChartPoint{728, 498}));

    EXPECT_EQ(HoverGradeLine("Ada", 85), "Ada's Grade: 85%");
    EXPECT_EQ(HoverGradeLine("50%", 7), "50%'s Grade: 7%"); // a name is text, never a template
    EXPECT_EQ(HoverDateLine({2, 126}, 9), "3/9/26");
    EXPECT_EQ(HoverDateLine({11, 108}, 31), "12/31/08");

    HoverLabel label; // font 24 high: lines 20 apart
    PlaceHoverLabel(label, {288, 298}, 150, 24);
    EXPECT_EQ(label.x, 288);
    EXPECT_EQ(label.gradeBaseline, 286);
    EXPECT_EQ(label.dateBaseline, 266);
    PlaceHoverLabel(label, {750, 98}, 150, 24); // day 31 at 100%: in from the right, below the point
    EXPECT_EQ(label.x, 642);                     // 800 - 8 - 150
    EXPECT_EQ(label.dateBaseline, 130);          // 98 + 12 + 20
    EXPECT_EQ(label.gradeBaseline, 150);
    PlaceHoverLabel(label, {640, 118}, 150, 24); // just fits: 118 - 12 - 20 = 86
    EXPECT_EQ(label.x, 640);
    EXPECT_EQ(label.gradeBaseline, 106);
}

TEST(ChartGeometry, AHoverLabelEndsAFewPixelsInsideTheRightEdge)
{
    struct Case {
        const char* name;
        int pointX;
        int width;
        int x;
    };
    const Case cases[] = {
        {"room to spare: at the point", 288, 150, 288},
        {"ends 8 inside: still at the point", 642, 150, 642},
        {"one pixel more: moved in", 643, 150, 642},
        {"the last day", 750, 150, 642},
        {"a short label at the chart's right end", 772, 40, 752},
        {"wider than the screen: its start stays on it", 90, 900, 8},
    };
    HoverLabel label;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceHoverLabel(label, {c.pointX, 300}, c.width, 24);
        EXPECT_EQ(label.x, c.x);
    }
    // Every day's point with labels of every likely width: never further right than the point,
    // never closer than the margin to the edge.
    for (int day = 0; day <= 32; ++day) {
        for (int width = 40; width <= 320; width += 20) {
            const ChartPoint p = ChartPointOf(day, 50);
            PlaceHoverLabel(label, p, width, 24);
            EXPECT_LE(label.x, p.x) << day << " " << width;
            EXPECT_LE(label.x + width, 800 - kHoverLabelMargin) << day << " " << width;
        }
    }
}

} // namespace
