// What a chart shows, worked out from the players' histories: the month's grades per player
// with the nearest grades on either side, the calendar, the steps between months and between
// open tests, and where a grade stands on the 800 x 600 screen.
#pragma once

#include "game/players/Players.h"
#include "game/records/rules/RecordsState.h"
#include "game/text/TextTable.h"

#include <string>

namespace Vel {

struct ChartMonth {
    int month = 0; // 0..11
    int year = 70; // years since 1900

    bool operator==(const ChartMonth&) const = default;
};

// 28..31, with the Gregorian leap years of the calendar year yearsSince1900 + 1900.
int DaysInMonth(int month, int yearsSince1900);
// The month `delta` months after `from` (before it when negative), across year ends.
ChartMonth StepMonth(ChartMonth from, int delta);
// Not before the month the profile was created, not after today's month.
bool CanShowPrevMonth(const PlayerProfile& profile, ChartMonth shown);
bool CanShowNextMonth(const CalendarDay& today, ChartMonth shown);

// The next open chart before / after `test` in TestId order, wrapping through the daily exam
// (which is always open); -1 when no other is open.
int PrevOpenTest(const PlayerProfile& profile, int test);
int NextOpenTest(const PlayerProfile& profile, int test);

// Every slot's grades of `test` in `shown` (an empty slot has no records, so nothing).
ChartLines BuildChartData(const Players& players, int test, ChartMonth shown);
// "March, '26": the month's name from "CHART_T_JAN" .. "CHART_T_DEC" and the year's last two
// digits, filled in through the safe formatter.
std::string ChartMonthTitle(const TextTable& texts, ChartMonth shown);

inline constexpr int kChartLeft = 68;
inline constexpr int kChartTop = 80;
inline constexpr int kChartBottom = 498; // grade 0
inline constexpr int kChartWidth = 704;
inline constexpr int kChartHeight = kChartBottom - kChartTop;
inline constexpr int kChartDayWidth = 22;
inline constexpr int kChartPixelsPerPoint = 4;
inline constexpr int kHoverLabelMargin = 8;

struct ChartPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ChartPoint&) const = default;
};
// Day d of the month at grade g (clamped to 0..100); day 0 and day monthDays + 1 are the
// month's left and right edges, where the lines from the neighbouring months end.
ChartPoint ChartPointOf(int day, int grade);

// The hover label of a point: its two lines and where they stand, given the label font's height
// and line 1's width. It starts at the point; near the screen's right edge it moves left so that
// its end stays kHoverLabelMargin pixels inside (a glyph may reach a pixel or two beyond the
// width its advances add up to). It stands above the point, or below it where the chart's top
// leaves no room, never over the point it names (nor the focus ring round it).
struct HoverLabel {
    std::string gradeLine; // "Ada's Grade: 85%"
    std::string dateLine;  // "3/14/26"
    int x = 0;
    int gradeBaseline = 0;
    int dateBaseline = 0;
};
std::string HoverGradeLine(std::string_view name, int grade);
std::string HoverDateLine(ChartMonth shown, int day);
// Where the lines go for a point at `p` (line 1 `gradeWidth` wide, font height `fontHeight`).
void PlaceHoverLabel(HoverLabel& label, ChartPoint p, int gradeWidth, int fontHeight);

} // namespace Vel
