// The chart's data and geometry.
#include "game/records/rules/ChartData.h"

#include "game/core/ErrorLog.h"
#include "game/players/Unlocks.h"
#include "game/text/SafeFormat.h"

#include <algorithm>
#include <array>

namespace Vel {
namespace {

// Indexed by month 0..11; ChartMonthTitle clamps the month before it looks a key up here.
constexpr std::array<const char*, 12> kMonthKeys = {"CHART_T_JAN", "CHART_T_FEB", "CHART_T_MAR", "CHART_T_APR",
                                                    "CHART_T_MAY", "CHART_T_JUN", "CHART_T_JUL", "CHART_T_AUG",
                                                    "CHART_T_SEP", "CHART_T_OCT", "CHART_T_NOV", "CHART_T_DEC"};

// Months counted from January 1900, so months compare and step as plain numbers.
int MonthNumber(int month, int year) { return year * 12 + month; }

// The daily exam is open whatever IsTestLocked says; every other id goes by the lock.
bool IsOpen(const PlayerProfile& profile, int test) { return test == kDailyExamId || !IsTestLocked(profile, test); }

// Two digits of the year: 2008 is '08, and so is 1908 or 2108, never a negative number.
int TwoDigitYear(int yearsSince1900) { return ((yearsSince1900 % 100) + 100) % 100; }

// When the formatter refuses the format or its arguments, the error is logged and the bare format
// string is returned, so the label still has text.
std::string Filled(std::string_view format, std::initializer_list<FormatArg> args)
{
    const FormatResult r = SafeFormat(format, args);
    if (r.ok)
        return r.text;
    WriteErrorLog("Chart text \"" + std::string(format) + "\": " + r.error);
    return std::string(format);
}

} // namespace

int DaysInMonth(int month, int yearsSince1900)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 0 || month > 11)
        return 31;
    if (month != 1)
        return kDays[month];
    const int y = yearsSince1900 + 1900;
    // Gregorian rule: 2024 (124) and 2000 (100) are leap years, 1900 (0) and 2100 (200) are not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return leap ? 29 : 28;
}

ChartMonth StepMonth(ChartMonth from, int delta)
{
    const int n = MonthNumber(from.month, from.year) + delta;
    // Floor division, so months before January 1900 fall in a negative year: {0, 0} with delta -1
    // gives n -1, year -1, month 11, December 1899.
    const int year = n >= 0 ? n / 12 : -((-n + 11) / 12);
    return {n - year * 12, year};
}

bool CanShowPrevMonth(const PlayerProfile& profile, ChartMonth shown)
{
    // Strict: at the creation month itself there is no earlier month to step to.
    return MonthNumber(profile.created.month, profile.created.yearsSince1900) < MonthNumber(shown.month, shown.year);
}

bool CanShowNextMonth(const CalendarDay& today, ChartMonth shown)
{
    return MonthNumber(shown.month, shown.year) < MonthNumber(today.month, today.year);
}

int PrevOpenTest(const PlayerProfile& profile, int test)
{
    // Looks downward first, then wraps round from the daily exam's id down to just above `test`;
    // `test` itself is never returned.
    for (int j = test - 1; j >= 0; --j)
        if (IsOpen(profile, j))
            return j;
    for (int j = kDailyExamId; j > test; --j)
        if (IsOpen(profile, j))
            return j;
    return -1;
}

int NextOpenTest(const PlayerProfile& profile, int test)
{
    // Mirror of PrevOpenTest: upward to the daily exam's id, then from 0 up to just below `test`.
    for (int j = test + 1; j <= kDailyExamId; ++j)
        if (IsOpen(profile, j))
            return j;
    for (int j = 0; j < test; ++j)
        if (IsOpen(profile, j))
            return j;
    return -1;
}

ChartLines BuildChartData(const Players& players, int test, ChartMonth shown)
{
    ChartLines lines;
    lines.monthDays = DaysInMonth(shown.month, shown.year);
    for (int k = 0; k < kPlayerSlots; ++k) {
        auto& days = lines.days[size_t(k)];
        // Every slot starts empty, so a slot with no record in the month draws nothing.
        days.fill(ChartLines::kNone);
        lines.before[size_t(k)] = ChartLines::kNone;
        lines.after[size_t(k)] = ChartLines::kNone;
        const PlayerProfile& p = players.players[size_t(k)];
        const int count = std::clamp(p.historyCount, 0, kHistoryCapacity);
        int first = -1;
        int end = -1; // just after the month's last record
        for (int i = 0; i < count; ++i) {
            const ResultRecord& r = p.history[size_t(i)];
            if (r.testId != test || r.month != shown.month || r.year != shown.year)
                continue;
            // A day outside the month cannot be drawn; it does not stand in for the month either.
            if (r.day < 1 || r.day > 31)
                continue;
            // With two records on one day, the later one in history order wins.
            days[size_t(r.day)] = r.grade;
            if (first < 0)
                first = i;
            // `first` and `end` are positions in the history, not dates, so the neighbours found
            // below are the nearest records in history order.
            end = i + 1;
        }
        if (first < 0)
            continue;
        // The nearest earlier record of the same test, whatever its month, becomes the line coming
        // in from the left edge.
        for (int i = first - 1; i >= 0; --i)
            if (p.history[size_t(i)].testId == test) {
                lines.before[size_t(k)] = p.history[size_t(i)].grade;
                break;
            }
        // Likewise the first later record of the test gives the line leaving at the right edge.
        for (int i = end; i < count; ++i)
            if (p.history[size_t(i)].testId == test) {
                lines.after[size_t(k)] = p.history[size_t(i)].grade;
                break;
            }
    }
    return lines;
}

std::string ChartMonthTitle(const TextTable& texts, ChartMonth shown)
{
    // A missing month text leaves the name empty, giving a title such as ", '26".
    const int index = FindText(texts, kMonthKeys[size_t(std::clamp(shown.month, 0, 11))]);
    const std::string name = index >= 0 ? texts.entries[size_t(index)].text : std::string();
    return Filled("%s, '%02d", {name, TwoDigitYear(shown.year)});
}

ChartPoint ChartPointOf(int day, int grade)
{
    // Day 1 at grade 85 is (90, 158); day 32, the right edge of a 31-day month, is at x 772,
    // kChartLeft + kChartWidth.
    return {kChartLeft + kChartDayWidth * day, kChartBottom - kChartPixelsPerPoint * std::clamp(grade, 0, 100)};
}

std::string HoverGradeLine(std::string_view name, int grade) { return Filled("%s's Grade: %d%%", {name, grade}); }

std::string HoverDateLine(ChartMonth shown, int day)
{
    // Months are stored 0..11, hence the + 1: {2, 126} with day 14 gives "3/14/26".
    return Filled("%d/%d/%02d", {shown.month + 1, day, TwoDigitYear(shown.year)});
}

void PlaceHoverLabel(HoverLabel& label, ChartPoint p, int gradeWidth, int fontHeight)
{
    // `step` is the line spacing. With fontHeight 20 it is 16: a point at y 158 puts the date
    // baseline at 130 and the grade's at 146; at y 100, 72 would cross kChartTop, so they go below
    // at 128 and 144.
    const int step = fontHeight - 4;
    const bool above = p.y - 12 - step >= kChartTop;
    label.dateBaseline = above ? p.y - 12 - step : p.y + 12 + step;
    label.gradeBaseline = label.dateBaseline + step;
    // A label wider than the screen keeps its start on it rather than run off the left.
    label.x = std::max(kHoverLabelMargin, std::min(p.x, 800 - kHoverLabelMargin - gradeWidth));
}

} // namespace Vel
