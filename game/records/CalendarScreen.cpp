// The calendar of daily exams, month by month, with the current and the best run of exam days.
#include "game/records/CalendarScreen.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/records/ReportCardScreen.h"
#include "game/records/rules/ChartData.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Vel {
namespace {

// These are the button indices in kButtons order, as the click functions return them.
enum CalendarButton { kBack, kPrevMonth, kNextMonth };

constexpr Color kTitleColour(255, 255, 255);
constexpr Color kBlack(0, 0, 0);
constexpr Color kPage(238, 227, 160);
constexpr Color kOutside(250, 246, 222); // the grid's cells before day 1 and after the last day
constexpr Color kCellLine(150, 130, 60);
constexpr Color kTodayEdge(0, 60, 150);
// An exam day is filled by its grade's band; its grade is written on it in black, so that the
// colour only repeats what the number says.
struct GradeBand {
    int from;
    Color fill;
};
// Bands run from the highest threshold down, and BandOf takes the first one the grade reaches: 65
// skips 80 and takes 60, while 39 falls to the 0 band.
constexpr GradeBand kBands[] = {
    {80, Color(140, 215, 140)},
    {60, Color(200, 230, 140)},
    {40, Color(250, 212, 120)},
    {0, Color(245, 165, 150)},
};
constexpr int kStreakTop = 66;
constexpr int kStreakHeight = 28;
// 66 + 28 + 4 = 98, which leaves 26 pixels for the day names above the grid's top at 124.
constexpr int kDayNamesTop = kStreakTop + kStreakHeight + 4;

constexpr ButtonSpec kButtons[] = {
    {"CAL_B_BACK", TextFont::Menu3, ButtonStyle::Button2},
    {"CAL_B_PREV_MONTH", TextFont::Menu3, ButtonStyle::Button7},
    {"CAL_B_NEXT_MONTH", TextFont::Menu3, ButtonStyle::Button7},
};
constexpr LabelSpec kLabels[] = {{"CAL_H_TITLE", TextFont::Menu2, kTitleColour}};
// The streaks, the day names and the grid; the month's title at the top right.
constexpr ScreenArea kAreas[] = {{kCalendarLeft, kStreakTop, kCalendarLeft + 7 * kCalendarCellWidth,
                                  kCalendarTop + 6 * kCalendarCellHeight},
                                 {440, 20, 790, 56}};

ChartMonth Shown(const CalendarState& c) { return {c.month, c.year}; }

// The seven day names from Sunday, given in one text separated by spaces; missing ones empty.
std::vector<std::string> DayNames(const std::string& text)
{
    std::vector<std::string> names;
    size_t start = 0;
    // Runs of spaces add no empty names because end > start is checked. Once seven names are
    // found, any further words are ignored.
    while (names.size() < 7 && start <= text.size()) {
        const size_t space = text.find(' ', start);
        const size_t end = space == std::string::npos ? text.size() : space;
        if (end > start)
            names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Missing names are filled with empty strings so that seven are always copied. For example, "S
    // M T" gives S, M, T and four empty names.
    names.resize(7);
    return names;
}

void Rebuild(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    CalendarState& c = d.calendar;
    // Today is refreshed first because the streaks and the next-month limit both count from it.
    RefreshToday(d.players.file);
    const PlayerProfile& p = CurrentPlayer(d);
    c.exams = ExamsOfMonth(p, c.month, c.year);
    c.streaks = ExamStreaks(p, d.players.file.today);
    c.monthTitle = ChartMonthTitle(d.texts.table, Shown(c));
    c.streakLine = FormatWithNumber(d.texts, Lookup(d.texts.table, "CAL_T_STREAK"), c.streaks.current);
    c.bestLine = FormatWithNumber(d.texts, Lookup(d.texts.table, "CAL_T_BEST"), c.streaks.best);
    const std::vector<std::string> names = DayNames(TextOf(d.texts, "CAL_T_DAYS"));
    std::copy(names.begin(), names.end(), c.dayNames.begin());
    // The spec is copied so the arrows can be dimmed to Button7B for this month only. CalendarTick
    // checks the same limits again before it steps.
    ButtonSpec buttons[std::size(kButtons)];
    std::copy(std::begin(kButtons), std::end(kButtons), buttons);
    if (!CanShowPrevMonth(p, Shown(c)))
        buttons[kPrevMonth].style = ButtonStyle::Button7B;
    if (!CanShowNextMonth(d.players.file.today, Shown(c)))
        buttons[kNextMonth].style = ButtonStyle::Button7B;
    BuildLayout(d.ui, d.texts.table, LayoutId::Calendar, buttons, kLabels);
}

Color BandOf(int grade)
{
    for (const GradeBand& band : kBands)
        if (grade >= band.from)
            return band.fill;
    // This line is reached only for a grade below 0, which takes the lowest band.
    return kBands[std::size(kBands) - 1].fill;
}

void DrawStreaks(const CalendarState& c, Graphics& g)
{
    Font* font = FontOf(TextFont::Menu3);
    const int right = kCalendarLeft + 7 * kCalendarCellWidth;
    g.SetColor(kPage);
    g.FillRect(kCalendarLeft, kStreakTop, right - kCalendarLeft, kStreakHeight);
    g.SetColor(kCellLine);
    g.DrawRect(kCalendarLeft, kStreakTop, right - kCalendarLeft - 1, kStreakHeight - 1);
    g.SetColor(kBlack);
    // The text is centred on the bar's middle, 66 + 14 = 80.
    const int baseline = CentredBaseline(font, kStreakTop + kStreakHeight / 2);
    DrawTextAt(g, font, c.streakLine, kCalendarLeft + 12, baseline);
    // The best run is right-aligned 12 pixels in from the grid's right edge.
    DrawTextAt(g, font, c.bestLine, right - 12 - WidthOf(font, c.bestLine), baseline);
}

} // namespace

const std::span<const ButtonSpec> kCalendarButtons = kButtons;
const std::span<const LabelSpec> kCalendarLabels = kLabels;
const std::span<const ScreenArea> kCalendarAreas = kAreas;

void ShowCalendar(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    RefreshToday(d.players.file);
    d.owl.owl.active = 0;
    SetState(d, BoardState::Calendar);
    PlayStateMusic(ctx);
    ClearTextFields(d.ui);
    // The calendar always opens on today's month, not on the one shown last time.
    d.calendar.month = d.players.file.today.month;
    d.calendar.year = d.players.file.today.year;
    Rebuild(ctx);
}

void CalendarTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    CalendarState& c = d.calendar;
    // The click sound is played here only for BACK or for a step that is allowed, so clicking a
    // dimmed arrow stays silent.
    const int button = TakeSilentClick(d.ui);
    if (button == kBack) {
        ctx.host.PlaySound(SOUND_BUTTONCLICK);
        ShowReportCard(ctx);
        return;
    }
    if (button != kPrevMonth && button != kNextMonth)
        return;
    // Today is refreshed again so that a date change while the screen is open moves the next-month
    // limit.
    RefreshToday(d.players.file);
    const bool can = button == kPrevMonth ? CanShowPrevMonth(CurrentPlayer(d), Shown(c))
                                          : CanShowNextMonth(d.players.file.today, Shown(c));
    if (!can)
        return;
    ctx.host.PlaySound(SOUND_BUTTONCLICK);
    // StepMonth carries across year ends.
    const ChartMonth to = StepMonth(Shown(c), button == kPrevMonth ? -1 : 1);
    c.month = to.month;
    c.year = to.year;
    Rebuild(ctx);
}

void DrawCalendar(const BoardData& d, Graphics& g)
{
    const CalendarState& c = d.calendar;
    DrawStandardScreen(g, d.ui, LayoutId::Calendar, IMAGE_BANNER5);
    Font* menu2 = FontOf(TextFont::Menu2);
    Font* menu3 = FontOf(TextFont::Menu3);
    Font* menu4 = FontOf(TextFont::Menu4);
    g.SetColor(kBlack);
    // The title is right-aligned to x = 790, the right edge of the title area in kAreas.
    DrawTextAt(g, menu3, c.monthTitle, 790 - WidthOf(menu3, c.monthTitle), 50);
    DrawStreaks(c, g);

    const int width = 7 * kCalendarCellWidth;
    g.SetColor(kPage);
    g.FillRect(kCalendarLeft, kDayNamesTop, width, kCalendarTop - kDayNamesTop);
    g.SetColor(kBlack);
    for (int col = 0; col < 7; ++col) {
        const std::string& name = c.dayNames[size_t(col)];
        const int x = kCalendarLeft + col * kCalendarCellWidth + (kCalendarCellWidth - WidthOf(menu4, name)) / 2;
        DrawTextAt(g, menu4, name, x, CentredBaseline(menu4, (kDayNamesTop + kCalendarTop) / 2));
    }

    const MonthExams& m = c.exams;
    // Weeks are counted by rounding up the used cells. With firstWeekday 5 and 31 days, (5 + 31 +
    // 6) / 7 = 6 rows; with firstWeekday 0 and 28 days, 34 / 7 = 4 rows.
    const int weeks = (m.firstWeekday + m.monthDays + 6) / 7;
    g.SetColor(kOutside);
    // The whole grid is filled first, so the cells before day 1 and after the last day keep
    // kOutside; each day's cell is painted over it.
    g.FillRect(kCalendarLeft, kCalendarTop, width, weeks * kCalendarCellHeight);
    const CalendarDay& today = d.players.file.today;
    // todayDay is 0 when another month is shown, and since days start at 1, no cell matches.
    const int todayDay = today.month == c.month && today.year == c.year ? today.day : 0;
    Rect todayCell;
    for (int day = 1; day <= m.monthDays; ++day) {
        // The cell position comes from the weekday offset. With firstWeekday 3, day 10 is slot 12:
        // column 12 % 7 = 5 and row 12 / 7 = 1.
        const int slot = m.firstWeekday + day - 1;
        const Rect cell(kCalendarLeft + slot % 7 * kCalendarCellWidth, kCalendarTop + slot / 7 * kCalendarCellHeight,
                        kCalendarCellWidth, kCalendarCellHeight);
        // Grades are read by the day number itself, 1..monthDays.
        const int grade = m.grades[size_t(day)];
        g.SetColor(grade == MonthExams::kNoExam ? kPage : BandOf(grade));
        g.FillRect(cell);
        g.SetColor(kBlack);
        // The day number sits at the top left, with its baseline one ascent below the cell top
        // plus 4. A null font gives an ascent of 0.
        DrawTextAt(g, menu4, std::to_string(day), cell.x + 6, cell.y + 4 + (menu4 ? menu4->GetAscent() : 0));
        if (grade != MonthExams::kNoExam) {
            const std::string text = std::to_string(grade) + "%";
            DrawTextAt(g, menu2, text, cell.x + cell.width - 8 - WidthOf(menu2, text),
                       CentredBaseline(menu2, cell.y + cell.height * 3 / 5));
        }
        if (day == todayDay)
            todayCell = cell;
    }
    g.SetColor(kCellLine);
    // The grid lines are drawn after every fill so no fill covers them: eight vertical lines and
    // weeks + 1 horizontal ones.
    for (int col = 0; col <= 7; ++col)
        g.DrawLine(kCalendarLeft + col * kCalendarCellWidth, kCalendarTop,
                   kCalendarLeft + col * kCalendarCellWidth, kCalendarTop + weeks * kCalendarCellHeight);
    for (int row = 0; row <= weeks; ++row)
        g.DrawLine(kCalendarLeft, kCalendarTop + row * kCalendarCellHeight, kCalendarLeft + width,
                   kCalendarTop + row * kCalendarCellHeight);
    // Today's edge is drawn last, over the grid lines, as three nested rectangles that make a
    // 3-pixel border inside the cell.
    if (todayDay != 0) {
        g.SetColor(kTodayEdge);
        for (int i = 0; i < 3; ++i)
            g.DrawRect(todayCell.x + i, todayCell.y + i, todayCell.width - 1 - 2 * i, todayCell.height - 1 - 2 * i);
    }
}

} // namespace Vel
