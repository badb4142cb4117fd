// A chart: one month of one test, browsed month by month and test by test, or shown after a
// result with the way on; every player's line in the comparison.
#include "game/records/ChartViewScreen.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/players/Unlocks.h"
#include "game/records/ChartSelectScreen.h"
#include "game/records/ExportFiles.h"
#include "game/tests/TestSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Vel {
namespace {

enum BrowseButton { kBack, kPrevMonth, kNextMonth, kPrevTest, kNextTest, kCompare, kExport };
enum ResultButton { kDone, kTryAgain };

constexpr Color kTitleColour(255, 255, 255);
constexpr Color kBlack(0, 0, 0);
constexpr Color kRed(255, 0, 0);
constexpr Color kPage(238, 227, 160);
constexpr Color kMonthBand(248, 237, 170);
constexpr Color kGrid(234, 200, 2);
constexpr Color kHoverText(40, 40, 40);
// Behind a hover label: opaque, so that its text reads the same over any line or grid.
constexpr Color kHoverBackdrop(255, 252, 235);
constexpr Color kHoverEdge(90, 90, 90);
constexpr int kHoverPad = 4;
// The legend's strip between the banner and the plot, on the page's colour.
constexpr int kLegendTop = 60;
constexpr int kLegendHeight = 19;
constexpr int kLegendSample = 26; // the line sample before each name

// Each player's line has a marker shape and a dash pattern of its own besides its colour, so
// that the lines are told apart without colour (and in print, or by a colour-blind player).
enum class Marker { Square, Circle, TriangleUp, Diamond, TriangleDown, Plus };
constexpr Marker kSlotMarkers[kChartColourCount] = {Marker::Square,  Marker::Circle,       Marker::TriangleUp,
                                                    Marker::Diamond, Marker::TriangleDown, Marker::Plus};
// On and off runs in pixels along the line; {0} is solid.
struct DashPattern {
    int runs[4];
    int count;
};
constexpr DashPattern kSlotDashes[kChartColourCount] = {
    {{0}, 0},          // solid
    {{9, 4}, 2},       // dashed
    {{2, 3}, 2},       // dotted
    {{10, 3, 2, 3}, 4}, // dash and dot
    {{16, 5}, 2},      // long dashes
    {{5, 2, 5, 6}, 4}, // pairs of short dashes
};
constexpr int kLineWidth = 2;

constexpr ButtonSpec kBrowseButtons[] = {
    {"CHART_B_BACK", TextFont::Menu3, ButtonStyle::Button2},
    {"CHART_B_PREV_MONTH", TextFont::Menu3, ButtonStyle::Button7},
    {"CHART_B_NEXT_MONTH", TextFont::Menu3, ButtonStyle::Button7},
    {"CHART_B_PREV_TEST", TextFont::Menu3, ButtonStyle::Button7},
    {"CHART_B_NEXT_TEST", TextFont::Menu3, ButtonStyle::Button7},
    {"CHART_B_COMPARE", TextFont::Menu3, ButtonStyle::Button7},
    {"CHART_B_EXPORT", TextFont::Menu3, ButtonStyle::Button7},
};
constexpr ButtonSpec kResultButtons[] = {
    {"CHART_B_DONE", TextFont::Menu3, ButtonStyle::Button7},
    {"CHART_B_TRYAGAIN", TextFont::Menu3, ButtonStyle::Button7},
};
// The title of the daily exam's chart; a test's is its test screen's title.
constexpr LabelSpec kLabels[] = {{"DE_H_TITLE", TextFont::Menu2, kTitleColour}};
// The chart with its axis labels, and the month's title on the banner after the test's.
constexpr ScreenArea kAreas[] = {{0, 60, 799, 530}, {200, 20, 670, 56}};

ChartMonth Shown(const ChartState& c) { return {c.month, c.year}; }

std::string TitleKey(int test)
{
    return IsTestId(test) ? "GB_H_" + std::string(DefOf(TestId(test)).stem) + "_TITLE" : std::string("DE_H_TITLE");
}

// The layout from the chart's state: the month buttons' looks and the test's title.
void BuildChartLayout(BoardData& d)
{
    const ChartState& c = d.chart;
    const LayoutId layout = LayoutId::Chart;
    if (c.mode == ChartMode::Browsing) {
        const bool prev = CanShowPrevMonth(CurrentPlayer(d), Shown(c));
        RefreshToday(d.players.file);
        const bool next = CanShowNextMonth(d.players.file.today, Shown(c));
        ButtonSpec buttons[std::size(kBrowseButtons)];
        std::copy(std::begin(kBrowseButtons), std::end(kBrowseButtons), buttons);
        buttons[kPrevMonth].style = prev ? ButtonStyle::Button7 : ButtonStyle::Button7B;
        buttons[kNextMonth].style = next ? ButtonStyle::Button7 : ButtonStyle::Button7B;
        BuildLayout(d.ui, d.texts.table, layout, buttons);
    } else {
        // The exam is not played again from its chart: it has its own start.
        BuildLayout(d.ui, d.texts.table, layout,
                    std::span(kResultButtons).first(c.test == kDailyExamId ? 1 : 2));
    }
    AddLabel(d.ui, d.texts.table, layout, TextFont::Menu2, TitleKey(c.test), "", kTitleColour);
}

void Rebuild(BoardCtx& ctx)
{
    ChartState& c = ctx.d.chart;
    c.lines = BuildChartData(ctx.d.players.file, c.test, Shown(c));
    c.monthTitle = ChartMonthTitle(ctx.d.texts.table, Shown(c));
    BuildChartLayout(ctx.d);
}

void BrowseTick(BoardCtx& ctx, int button)
{
    BoardData& d = ctx.d;
    ChartState& c = d.chart;
    const auto click = [&ctx] { ctx.host.PlaySound(SOUND_BUTTONCLICK); };
    switch (button) {
    case kBack:
        click();
        ShowChartSelect(ctx);
        break;
    case kPrevMonth:
    case kNextMonth: {
        RefreshToday(d.players.file);
        const bool can = button == kPrevMonth ? CanShowPrevMonth(CurrentPlayer(d), Shown(c))
                                              : CanShowNextMonth(d.players.file.today, Shown(c));
        if (!can)
            break;
        click();
        const ChartMonth to = StepMonth(Shown(c), button == kPrevMonth ? -1 : 1);
        c.month = to.month;
        c.year = to.year;
        Rebuild(ctx);
        break;
    }
    case kPrevTest:
    case kNextTest: {
        const int t = button == kPrevTest ? PrevOpenTest(CurrentPlayer(d), c.test) : NextOpenTest(CurrentPlayer(d), c.test);
        if (t == -1)
            break;
        click();
        c.test = t;
        Rebuild(ctx);
        break;
    }
    case kCompare:
        c.compare = !c.compare;
        break;
    case kExport:
        click();
        ExportProgress(ctx);
        break;
    default:
        break;
    }
}

void ResultTick(BoardCtx& ctx, int button)
{
    const int test = ctx.d.chart.test;
    if (button == kDone) {
        ctx.host.PlaySound(SOUND_BUTTONCLICK);
        if (test == kDailyExamId)
            ctx.nav.buildMainMenu(ctx);
        else
            ctx.nav.buildPracticeSelect(ctx);
    } else if (button == kTryAgain && IsTestId(test)) {
        ctx.host.PlaySound(SOUND_BUTTONCLICK);
        StartTest(ctx, TestId(test));
    }
}

Color SlotColour(const ChartState& c, int k)
{
    const ChartColour& colour = c.colours[size_t(k)];
    return Color(colour.red, colour.green, colour.blue);
}

// A marker of the given half-size centred on p, filled, row by row.
void FillMarker(Graphics& g, ChartPoint p, Marker marker, int r)
{
    for (int dy = -r; dy <= r; ++dy) {
        int half = r;
        switch (marker) {
        case Marker::Square: half = r; break;
        case Marker::Circle: half = int(std::sqrt(double(r * r + r - dy * dy))); break;
        case Marker::TriangleUp: half = (dy + r + 1) / 2 + (r + 1) / 4; break;
        case Marker::TriangleDown: half = (r - dy + 1) / 2 + (r + 1) / 4; break;
        case Marker::Diamond: half = r + 1 - std::abs(dy); break;
        case Marker::Plus: half = std::abs(dy) <= r / 3 ? r : r / 3; break;
        }
        g.FillRect(p.x - half, p.y + dy, 2 * half + 1, 1);
    }
}

// A line kLineWidth pixels wide from a to b in a dash pattern; `phase` carries the pattern from
// one segment to the next so that a line's dashes run on across its bends.
void DrawPatternLine(Graphics& g, ChartPoint a, ChartPoint b, const DashPattern& dash, double& phase)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    // The second pixel of the width goes across the line's main direction.
    const bool steep = std::abs(dy) > std::abs(dx);
    const auto stroke = [&](double from, double to) {
        if (length == 0)
            return;
        const int x1 = int(std::lround(a.x + dx * from / length));
        const int y1 = int(std::lround(a.y + dy * from / length));
        const int x2 = int(std::lround(a.x + dx * to / length));
        const int y2 = int(std::lround(a.y + dy * to / length));
        for (int w = 0; w < kLineWidth; ++w)
            g.DrawLine(x1 + (steep ? w : 0), y1 + (steep ? 0 : w), x2 + (steep ? w : 0), y2 + (steep ? 0 : w));
    };
    if (dash.count == 0) {
        stroke(0, length);
        return;
    }
    int period = 0;
    for (int i = 0; i < dash.count; ++i)
        period += dash.runs[i];
    double at = 0;
    while (at < length) {
        // Where in the pattern this point of the line falls.
        double into = std::fmod(phase + at, double(period));
        int run = 0;
        while (into >= dash.runs[run]) {
            into -= dash.runs[run];
            run = (run + 1) % dash.count;
        }
        const double end = std::min(length, at + dash.runs[run] - into);
        if (run % 2 == 0)
            stroke(at, std::max(at, end - 1));
        at = end;
    }
    phase = std::fmod(phase + length, double(period));
}

// Slot k's line: its points joined, the lines to the month's edges, its markers, today's larger.
void DrawPlayerLine(const BoardData& d, Graphics& g, int k, bool highlighted, int todayDay)
{
    const ChartState& c = d.chart;
    const ChartLines& lines = c.lines;
    const auto& days = lines.days[size_t(k)];
    const Color colour = highlighted ? kRed : SlotColour(c, k);
    const DashPattern& dash = kSlotDashes[size_t(k)];
    const Marker marker = kSlotMarkers[size_t(k)];
    g.SetColor(colour);
    int first = 0;
    int last = 0;
    for (int day = 1; day <= lines.monthDays; ++day) {
        if (days[size_t(day)] == ChartLines::kNone)
            continue;
        if (first == 0)
            first = day;
        last = day;
    }
    if (first == 0)
        return; // a month without a record draws nothing, whatever lies around it
    double phase = 0;
    if (lines.before[size_t(k)] != ChartLines::kNone)
        DrawPatternLine(g, ChartPointOf(0, lines.before[size_t(k)]), ChartPointOf(first, days[size_t(first)]), dash,
                        phase);
    int previous = 0;
    for (int day = first; day <= last; ++day) {
        if (days[size_t(day)] == ChartLines::kNone)
            continue;
        if (previous != 0)
            DrawPatternLine(g, ChartPointOf(previous, days[size_t(previous)]), ChartPointOf(day, days[size_t(day)]),
                            dash, phase);
        previous = day;
    }
    if (lines.after[size_t(k)] != ChartLines::kNone)
        DrawPatternLine(g, ChartPointOf(last, days[size_t(last)]),
                        ChartPointOf(lines.monthDays + 1, lines.after[size_t(k)]), dash, phase);
    for (int day = first; day <= last; ++day) {
        if (days[size_t(day)] == ChartLines::kNone)
            continue;
        const ChartPoint p = ChartPointOf(day, days[size_t(day)]);
        if (day == todayDay) {
            g.SetColor(colour);
            FillMarker(g, p, marker, 7);
        }
        g.SetColor(highlighted ? kBlack : SlotColour(c, k));
        FillMarker(g, p, marker, 4);
    }
}

// The slots whose lines are drawn, in drawing order.
template <typename F> void ForEachDrawnSlot(const BoardData& d, F f)
{
    const int current = d.players.file.currentPlayer;
    if (!d.chart.compare) {
        f(current, true);
        return;
    }
    for (int k = 0; k < kPlayerSlots; ++k)
        f(k, k == current);
}

// Above the plot, outside it: each player's line sample with its marker, then the name in black
// on the page's colour, so that no name depends on its line's colour to be read.
void DrawLegend(const BoardData& d, Graphics& g)
{
    Font* font = FontOf(TextFont::Menu4);
    const int current = d.players.file.currentPlayer;
    g.SetColor(kPage);
    g.FillRect(kChartLeft, kLegendTop, kChartWidth, kLegendHeight);
    const int middle = kLegendTop + kLegendHeight / 2;
    const int baseline = CentredBaseline(font, middle);
    int x = kChartLeft + 8;
    for (int k = 0; k < kPlayerSlots; ++k) {
        const PlayerProfile& p = d.players.file.players[size_t(k)];
        if (p.empty)
            continue;
        const bool highlighted = k == current;
        g.SetColor(highlighted ? kRed : SlotColour(d.chart, k));
        double phase = 0;
        DrawPatternLine(g, {x, middle - 1}, {x + kLegendSample, middle - 1}, kSlotDashes[size_t(k)], phase);
        g.SetColor(highlighted ? kBlack : SlotColour(d.chart, k));
        FillMarker(g, {x + kLegendSample / 2, middle}, kSlotMarkers[size_t(k)], 4);
        const std::string name(NameOf(p));
        g.SetColor(kBlack);
        DrawTextAt(g, font, name, x + kLegendSample + 5, baseline);
        x += kLegendSample + 5 + WidthOf(font, name) + 18;
    }
}

void DrawAxes(const BoardData& d, Graphics& g)
{
    Font* menu3 = FontOf(TextFont::Menu3);
    Font* menu4 = FontOf(TextFont::Menu4);
    const int h = HeightOf(menu3);
    const int n = d.chart.lines.monthDays;
    g.SetColor(kBlack);
    DrawTextAt(g, menu3, "1", 78, kChartBottom + h);
    DrawTextAt(g, menu3, "15", 381, kChartBottom + h);
    DrawTextAt(g, menu3, std::to_string(n), kChartDayWidth * n + 46, kChartBottom + h);
    static const char* const kGrades[] = {"100%", "80%", "60%", "40%", "20%", "0%"};
    for (int i = 0; i < 6; ++i) {
        const std::string label = kGrades[i];
        const int y = ChartPointOf(0, 100 - 20 * i).y + h / 3; // the label's middle on its grade's height
        DrawTextAt(g, menu4, label, kChartLeft - WidthOf(menu4, label + "."), y);
    }
}

} // namespace

const std::span<const ButtonSpec> kChartBrowseButtons = kBrowseButtons;
const std::span<const ButtonSpec> kChartResultButtons = kResultButtons;
const std::span<const LabelSpec> kChartLabels = kLabels;
const std::span<const ScreenArea> kChartAreas = kAreas;

void ShowChart(BoardCtx& ctx, int test, ChartMode mode)
{
    BoardData& d = ctx.d;
    RefreshToday(d.players.file);
    d.owl.owl.active = 0;
    SetState(d, BoardState::ChartView);
    PlayStateMusic(ctx);
    ChartState& c = d.chart;
    c.month = d.players.file.today.month;
    c.year = d.players.file.today.year;
    c.mode = mode;
    c.test = test == kDailyExamId || IsTestId(test) ? test : kDailyExamId;
    ClearTextFields(d.ui);
    Rebuild(ctx);
}

void SetUpChartPicture(BoardData& d, int test)
{
    RefreshToday(d.players.file);
    ChartState& c = d.chart;
    c.test = test;
    c.month = d.players.file.today.month;
    c.year = d.players.file.today.year;
    c.mode = ChartMode::Browsing;
    c.lines = BuildChartData(d.players.file, c.test, Shown(c));
    c.monthTitle = ChartMonthTitle(d.texts.table, Shown(c));
    BuildChartLayout(d);
}

void ChartViewTick(BoardCtx& ctx)
{
    const int button = TakeSilentClick(ctx.d.ui);
    if (button < 0)
        return;
    if (ctx.d.chart.mode == ChartMode::Browsing)
        BrowseTick(ctx, button);
    else
        ResultTick(ctx, button);
}

std::vector<HoverLabel> ChartHoverLabels(const BoardData& d)
{
    std::vector<HoverLabel> labels;
    Font* font = FontOf(TextFont::Menu3);
    const int h = HeightOf(font);
    const ChartState& c = d.chart;
    const PointerInput& in = d.ui.in;
    ForEachDrawnSlot(d, [&](int k, bool) {
        const auto& days = c.lines.days[size_t(k)];
        for (int day = 1; day <= c.lines.monthDays; ++day) {
            if (days[size_t(day)] == ChartLines::kNone)
                continue;
            const ChartPoint p = ChartPointOf(day, days[size_t(day)]);
            if (std::abs(p.x - in.mouseX) > 4 || std::abs(p.y - in.mouseY) > 4)
                continue;
            HoverLabel label;
            label.gradeLine = HoverGradeLine(NameOf(d.players.file.players[size_t(k)]), days[size_t(day)]);
            label.dateLine = HoverDateLine(Shown(c), day);
            PlaceHoverLabel(label, p, WidthOf(font, label.gradeLine), h);
            labels.push_back(std::move(label));
        }
    });
    return labels;
}

void ChartKeyTargets(const BoardData& d, KeyTargets& targets)
{
    // Every point drawn, each player's in day order, after the buttons: the focus on a point
    // stands where the pointer would, so its hover label shows.
    targets.afterButtons = true;
    const ChartState& c = d.chart;
    ForEachDrawnSlot(d, [&](int k, bool) {
        const auto& days = c.lines.days[size_t(k)];
        for (int day = 1; day <= c.lines.monthDays; ++day) {
            if (days[size_t(day)] == ChartLines::kNone)
                continue;
            const ChartPoint p = ChartPointOf(day, days[size_t(day)]);
            targets.Add({p.x - 4, p.y - 4, p.x + 4, p.y + 4}, p.x, p.y);
        }
    });
}

void DrawChartView(const BoardData& d, Graphics& g)
{
    const ChartState& c = d.chart;
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    if (IMAGE_BANNER5)
        g.DrawImage(IMAGE_BANNER5, 0, 0);
    Font* menu3 = FontOf(TextFont::Menu3);
    // The month on the banner after the test's title; the top right corner holds EXPORT.
    int monthX = 440;
    int monthBaseline = 46;
    if (d.ui.LabelCount(LayoutId::Chart) > 0) {
        const LayoutItem& title = d.ui.Label(LayoutId::Chart, d.ui.LabelCount(LayoutId::Chart) - 1);
        monthX = title.textX + title.textWidth + 16;
        monthBaseline = title.textY;
    }
    g.SetColor(kTitleColour);
    DrawTextAt(g, menu3, c.monthTitle, monthX, monthBaseline);

    g.SetColor(kPage);
    g.FillRect(kChartLeft, kChartTop, kChartWidth, kChartHeight);
    g.SetColor(kMonthBand);
    g.FillRect(kChartLeft, kChartTop, (c.lines.monthDays + 1) * kChartDayWidth, kChartHeight);
    g.SetColor(kBlack);
    g.DrawLine(kChartLeft, kChartTop, kChartLeft, kChartBottom);
    g.DrawLine(kChartLeft, kChartBottom, kChartLeft + kChartWidth, kChartBottom);
    g.SetColor(kGrid);
    for (int x = kChartLeft + kChartDayWidth; x < 794; x += kChartDayWidth)
        g.DrawLine(x, kChartTop, x, kChartBottom - 1);
    for (int y = kChartTop; y < kChartBottom; y += kChartDayWidth)
        g.DrawLine(kChartLeft + 1, y, kChartLeft + kChartWidth, y);

    const CalendarDay& today = d.players.file.today;
    const int todayDay = today.month == c.month && today.year == c.year ? today.day : 0;
    ForEachDrawnSlot(d, [&](int k, bool highlighted) { DrawPlayerLine(d, g, k, highlighted, todayDay); });
    if (c.compare)
        DrawLegend(d, g);
    for (const HoverLabel& label : ChartHoverLabels(d)) {
        if (menu3) {
            const int width = std::max(WidthOf(menu3, label.gradeLine), WidthOf(menu3, label.dateLine));
            const int top = label.dateBaseline - menu3->GetAscent() + menu3->GetAscentPadding() - kHoverPad;
            const int bottom = label.gradeBaseline + menu3->GetDescent() + kHoverPad;
            const Rect box(label.x - kHoverPad, top, width + 2 * kHoverPad, bottom - top);
            g.SetColor(kHoverBackdrop);
            g.FillRect(box);
            g.SetColor(kHoverEdge);
            g.DrawRect(box.x, box.y, box.width - 1, box.height - 1);
        }
        g.SetColor(kHoverText);
        DrawTextAt(g, menu3, label.gradeLine, label.x, label.gradeBaseline);
        DrawTextAt(g, menu3, label.dateLine, label.x, label.dateBaseline);
    }
    DrawAxes(d, g);
    DrawLayoutItems(g, d.ui, LayoutId::Chart);
}

} // namespace Vel
