// The choice of charts: the daily exam's and each test's, in a column a category under its
// name; a locked test's button, dimmed with a padlock, only clicks and, pointed at, says when
// it opens.
#include "game/records/ChartSelectScreen.h"

#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/players/Unlocks.h"
#include "game/records/ChartViewScreen.h"
#include "game/records/ReportCardScreen.h"
#include "game/ui/LockedLook.h"

#include <array>
#include <string_view>

namespace Vel {
namespace {

// kFirstTest is 2, and the tests' buttons follow it in kTestKeys order.
enum ChartSelectButton { kBack, kDailyExam, kFirstTest };

constexpr Color kTitleColour(255, 255, 255);
constexpr ButtonSpec kBackButton{"CHART_B_BACK", TextFont::Menu3, ButtonStyle::Button2};
constexpr ButtonSpec kExamButton{"CHART_B_DAILYEXAM", TextFont::Menu3, ButtonStyle::Button2};
constexpr Color kHeadingColour(20, 36, 84);
// The title, then the four columns' headings in category order.
constexpr LabelSpec kLabels[] = {
    {"CHART_H_TITLE", TextFont::Menu2, kTitleColour},
    {"CHART_H_LANGUAGE", TextFont::Menu3, kHeadingColour},
    {"CHART_H_MEMORY", TextFont::Menu3, kHeadingColour},
    {"CHART_H_MATH", TextFont::Menu3, kHeadingColour},
    {"CHART_H_ANALYSIS", TextFont::Menu3, kHeadingColour},
};
constexpr int kLockHintBaseline = 470; // between the columns and BACK

struct TestButtonKeys {
    const char* open;
    const char* locked; // null for the tests open from the start
};
// By category (LANGUAGE, MEMORY, MATH, ANALYSIS), then by number: button 2 + 4c + (n - 1).
constexpr std::array<std::array<TestButtonKeys, 4>, kCategoryCount> kTestKeys{{
    {{{"CHART_B_LANGUAGE1", "CHART_B_LANGUAGE1LOCKED"},
      {"CHART_B_LANGUAGE2", "CHART_B_LANGUAGE2LOCKED"},
      {"CHART_B_LANGUAGE3", "CHART_B_LANGUAGE3LOCKED"},
      {"CHART_B_LANGUAGE4", nullptr}}},
    {{{"CHART_B_MEMORY1", "CHART_B_MEMORY1LOCKED"},
      {"CHART_B_MEMORY2", nullptr},
      {"CHART_B_MEMORY3", "CHART_B_MEMORY3LOCKED"},
      {"CHART_B_MEMORY4", "CHART_B_MEMORY4LOCKED"}}},
    {{{"CHART_B_MATH1", nullptr},
      {"CHART_B_MATH2", "CHART_B_MATH2LOCKED"},
      {"CHART_B_MATH3", "CHART_B_MATH3LOCKED"},
      {"CHART_B_MATH4", "CHART_B_MATH4LOCKED"}}},
    {{{"CHART_B_ANALYSIS1", nullptr},
      {"CHART_B_ANALYSIS2", "CHART_B_ANALYSIS2LOCKED"},
      {"CHART_B_ANALYSIS3", "CHART_B_ANALYSIS3LOCKED"},
      {"CHART_B_ANALYSIS4", "CHART_B_ANALYSIS4LOCKED"}}},
}};

// The locked keys exist exactly for the tests that open later.
constexpr bool LockedKeysMatchTheTable()
{
    for (int c = 0; c < kCategoryCount; ++c)
        for (int n = 1; n <= 4; ++n)
            if ((kTestKeys[size_t(c)][size_t(n - 1)].locked != nullptr)
                != (kTests[size_t(TestOf(Category(c), n))].openAfterExams != 0))
                return false;
    return true;
}
static_assert(LockedKeysMatchTheTable(), "the chart choice's locked keys must follow the table of tests");

constexpr ButtonSpec TestButton(const char* key) { return {key, TextFont::Menu3, ButtonStyle::Button3}; }

constexpr auto MakeButtons(bool locked)
{
    // The buttons are built in kTestKeys order, so test c, n lands at 2 + 4c + (n - 1). For
    // example, MATH3 gives 2 + 8 + 2 = 12.
    std::array<ButtonSpec, 2 + kTestCount> buttons{};
    buttons[0] = kBackButton;
    buttons[1] = kExamButton;
    size_t n = 2;
    for (const auto& category : kTestKeys)
        for (const TestButtonKeys& keys : category)
            buttons[n++] = TestButton(locked && keys.locked ? keys.locked : keys.open);
    return buttons;
}
constexpr auto kOpenButtons = MakeButtons(false);
constexpr auto kLockedButtons = MakeButtons(true);

} // namespace

const std::span<const ButtonSpec> kChartSelectButtons = kOpenButtons;
const std::span<const ButtonSpec> kChartSelectLockedButtons = kLockedButtons;
const std::span<const LabelSpec> kChartSelectLabels = kLabels;

void ShowChartSelect(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    SetState(d, BoardState::ChartSelect);
    d.owl.owl.active = 0;
    PlayStateMusic(ctx);
    const PlayerProfile& p = CurrentPlayer(d);
    // The screen starts from the open labels and swaps in the locked label only for the tests this
    // player has not opened, at the same index in both arrays.
    std::array<ButtonSpec, 2 + kTestCount> buttons = kOpenButtons;
    for (int c = 0; c < kCategoryCount; ++c)
        for (int n = 1; n <= 4; ++n) {
            const int test = static_cast<int>(TestOf(Category(c), n));
            if (IsTestLocked(p, test))
                buttons[size_t(kFirstTest + 4 * c + n - 1)] = kLockedButtons[size_t(kFirstTest + 4 * c + n - 1)];
        }
    BuildLayout(d.ui, d.texts.table, LayoutId::ChartChoice, buttons, kLabels);
    ClearTextFields(d.ui);
}

void ChartSelectTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    const int button = TakeButtonClick(ctx);
    if (button == kBack) {
        ShowReportCard(ctx);
    } else if (button == kDailyExam) {
        ShowChart(ctx, kDailyExamId, ChartMode::Browsing);
    } else if (button >= kFirstTest && button < kFirstTest + kTestCount) {
        const int i = button - kFirstTest;
        // The button offset maps back to a test: category i / 4 and number i % 4 + 1, so i = 13 is
        // category 3, number 2.
        const int test = static_cast<int>(TestOf(Category(i / 4), i % 4 + 1));
        // A locked test's chart cannot be chosen: its button only clicks.
        if (!IsTestLocked(CurrentPlayer(d), test))
            ShowChart(ctx, test, ChartMode::Browsing);
    }
}

std::string ChartSelectLockHint(const BoardData& d)
{
    // Hovering BACK or the daily exam gives a negative i and no hint. A layout with too few
    // buttons also gives none, so the index is never read past the layout.
    const int i = d.ui.Hovered(LayoutId::ChartChoice) - kFirstTest;
    if (i < 0 || i >= kTestCount || d.ui.ButtonCount(LayoutId::ChartChoice) < kFirstTest + kTestCount)
        return {};
    const int test = static_cast<int>(TestOf(Category(i / 4), i % 4 + 1));
    return IsTestLocked(CurrentPlayer(d), test) ? LockHint(d.texts, test) : std::string();
}

void DrawChartSelect(const BoardData& d, Graphics& g)
{
    const Ui& ui = d.ui;
    DrawStandardScreen(g, ui, LayoutId::ChartChoice, IMAGE_BANNER5);
    // Without the full set of test buttons, no padlocks or hint are drawn, since the indices would
    // not match the tests.
    if (ui.ButtonCount(LayoutId::ChartChoice) < kFirstTest + kTestCount)
        return;
    const PlayerProfile& player = CurrentPlayer(d);
    for (int i = 0; i < kTestCount; ++i)
        if (IsTestLocked(player, static_cast<int>(TestOf(Category(i / 4), i % 4 + 1))))
            DrawLockedButton(g, ui, LayoutId::ChartChoice, kFirstTest + i);
    // The hint is drawn after the buttons, below the columns; ChartSelectLockHint gives an empty
    // text unless a locked test is hovered.
    DrawLockHint(g, ChartSelectLockHint(d), kLockHintBaseline);
}

} // namespace Vel
