// The screen of every state, in BoardState order, and the drawings several screens share.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Screens.h"
#include "game/records/CalendarScreen.h"
#include "game/records/ChartSelectScreen.h"
#include "game/records/ChartViewScreen.h"
#include "game/records/DailyExamResultsScreen.h"
#include "game/records/DailyExamScreen.h"
#include "game/records/ReportCardScreen.h"
#include "game/records/ResultsScreen.h"
#include "game/records/StampsScreen.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/InstructionsScreen.h"
#include "game/tests/PlanScreen.h"
#include "game/tests/PlayScreen.h"
#include "game/tests/ReadySetGoScreen.h"
#include "game/tests/TestScreens.h"
#include "game/tests/TimesUpScreen.h"

#include <array>

namespace Vel {
namespace {

using S = BoardState;

// Pairs each state with its screen. The state field is read only by RowsInStateOrder; ScreenOf
// finds a row by index and reads just the screen.
struct ScreenRow {
    BoardState state;
    Screen screen;
};

// The play states show the common test screen and its mark.
constexpr Screen kPlay{&PlayTick, &DrawPlayScreen, true, std::nullopt, &PlayKeyTargets};
// The four plan states share this one tick and draw. No layout or key targets are named, though
// kLayouts lists a separate layout for each plan category.
constexpr Screen kPlan{&PlanTick, &DrawPlan, true};
// Null tick and null draw: per Screen, the tick waits and nothing is drawn. The three unused rows
// use it, and ScreenOf returns it for values outside the enum, so callers test the pointers before
// calling them.
constexpr Screen kNothing{nullptr, nullptr};

// A row: the tick, the draw, whether the picture starts with the plain background, the layout
// the tick needs to be current, and what the keyboard focus walks besides the buttons.
constexpr std::array<ScreenRow, kBoardStateValues> kScreens{{
    {S::MainMenu, {&MainMenuTick, &DrawMainMenu, true, LayoutId::MainMenu}},
    {S::ReportCard, {&ReportCardTick, &DrawReportCard, true, LayoutId::ReportCard}},
    {S::Stamps, {&StampsTick, &DrawStamps, true, LayoutId::Stamps, &StampsKeyTargets}},
    {S::ChartSelect, {&ChartSelectTick, &DrawChartSelect, true, LayoutId::ChartChoice}},
    {S::PracticeSelect, {&PracticeSelectTick, &DrawPracticeSelect, true, LayoutId::PracticeSelect}},
    {S::PlanLanguage, kPlan},
    {S::PlanMemory, kPlan},
    {S::PlanMath, kPlan},
    {S::PlanAnalysis, kPlan},
    {S::Instructions, {&InstructionsTick, &DrawInstructions, true, LayoutId::Instructions}},
    {S::ReadySetGo, {&ReadySetGoTick, &DrawReadySetGo, true}},
    {S::Language1, kPlay},
    {S::Language2, kPlay},
    {S::Language3, kPlay},
    {S::Language4, kPlay},
    {S::Memory1Memorize, kPlay},
    {S::Memory1Recall, kPlay},
    {S::Memory1Review, {&Memory1ReviewTick, &DrawMemory1Review, true}},
    {S::Unused18, kNothing},
    {S::Memory2Memorize, kPlay},
    {S::Memory2Recall, kPlay},
    {S::Memory3Memorize, kPlay},
    {S::Memory3Recall, kPlay},
    {S::Unused23, kNothing},
    {S::Memory4Memorize, kPlay},
    {S::Memory4Query, kPlay},
    {S::Math1, kPlay},
    {S::Math2, kPlay},
    {S::Math3, kPlay},
    {S::Math4, kPlay},
    {S::Analysis1, kPlay},
    {S::Unused31, kNothing},
    {S::Analysis2Memorize, kPlay},
    {S::Analysis2Answer, kPlay},
    {S::Analysis3, kPlay},
    {S::Analysis4, kPlay},
    {S::TimesUp, {&TimesUpTick, &DrawTimesUp, true}},
    {S::Results, {&ResultsTick, &DrawResults, true, LayoutId::Results}},
    {S::Dialog, {&DialogTick, &DrawDialog}},
    {S::Options, {&OptionsTick, &DrawOptions, true, std::nullopt, &OptionsKeyTargets}},
    {S::GameMenu, {&GameMenuTick, &DrawGameMenu, true}},
    {S::Credits, {&CreditsTick, &DrawCredits}},
    {S::ChartView, {&ChartViewTick, &DrawChartView, true, LayoutId::Chart, &ChartKeyTargets}},
    {S::ProfileSelect, {&ProfileSelectTick, &DrawProfileSelect, true, std::nullopt, &ProfileSelectKeyTargets}},
    {S::ProfileNew, {&ProfileNewTick, &DrawProfileNew, true}},
    {S::DailyExam, {&DailyExamTick, &DrawDailyExam, true, LayoutId::DailyExam}},
    {S::DailyExamResults, {&DailyExamResultsTick, &DrawDailyExamResults, true, LayoutId::DailyExamResults}},
    {S::Calendar, {&CalendarTick, &DrawCalendar, true, LayoutId::Calendar}},
}};

// Evaluated at compile time. It walks every index from 0 to kBoardStateValues - 1 and requires row
// i to hold state i. For example, swapping the Math1 and Math2 rows puts state 27 at index 26 and
// returns false. A row left out of the fixed-size array is value-initialised to MainMenu (0), so
// it also fails unless it is row 0.
constexpr bool RowsInStateOrder()
{
    for (int i = 0; i < kBoardStateValues; ++i)
        if (static_cast<int>(kScreens[size_t(i)].state) != i)
            return false;
    return true;
}
// ScreenOf depends on this order to index the table directly. A misplaced row therefore stops the
// build instead of showing another state's screen at run time.
static_assert(RowsInStateOrder(), "kScreens must list the states in BoardState order");

// Entries may share a LayoutId when one layout is built with different button sets. The yes/no and
// OK dialogs, the open and locked chart choices, the browsing and result charts, and the two
// typed-answer tests each share one. A final true marks sets whose buttons stand in the same
// place, so only their keys and fit are checked.
const ScreenLayout kLayouts[] = {
    {"main menu", LayoutId::MainMenu, kMainMenuButtons, {}, kMainMenuAreas},
    {"yes/no dialog", LayoutId::Dialog, kYesNoButtons, {}, kDialogAreas},
    {"OK dialog", LayoutId::Dialog, kOkButtons, {}, kDialogAreas},
    {"game menu", LayoutId::GameMenu, kGameMenuButtons, kGameMenuLabels, {}},
    {"practice select", LayoutId::PracticeSelect, kPracticeSelectButtons, kPracticeSelectLabels, {}},
    {"options", LayoutId::Options, kOptionsButtons, kOptionsLabels, {}},
    {"credits", LayoutId::Credits, kCreditsButtons, {}, {}},
    {"profile choice", LayoutId::ProfileSelect, kProfileSelectButtons, kProfileSelectLabels, {}},
    {"new profile", LayoutId::ProfileNew, kProfileNewButtons, kProfileNewLabels, {}},
    {"language plan", LayoutId::PlanLanguage, PlanButtonKeys(Category::Language), PlanLabelKeys(Category::Language), {}, true},
    {"memory plan", LayoutId::PlanMemory, PlanButtonKeys(Category::Memory), PlanLabelKeys(Category::Memory), {}, true},
    {"math plan", LayoutId::PlanMath, PlanButtonKeys(Category::Math), PlanLabelKeys(Category::Math), {}, true},
    {"analysis plan", LayoutId::PlanAnalysis, PlanButtonKeys(Category::Analysis), PlanLabelKeys(Category::Analysis), {}, true},
    {"results", LayoutId::Results, kResultsButtons, {}, kResultsAreas},
    {"exam start", LayoutId::DailyExam, kDailyExamButtons, kDailyExamLabels, kOwlAreas},
    {"exam results", LayoutId::DailyExamResults, kDailyExamResultsButtons, kDailyExamResultsLabels, {}},
    {"report card", LayoutId::ReportCard, kReportCardButtons, kReportCardLabels, kOwlAreas},
    {"stamps", LayoutId::Stamps, kStampsButtons, kStampsLabels, kStampsAreas},
    {"chart choice", LayoutId::ChartChoice, kChartSelectButtons, kChartSelectLabels, {}},
    {"chart choice, locked", LayoutId::ChartChoice, kChartSelectLockedButtons, kChartSelectLabels, {}},
    {"chart", LayoutId::Chart, kChartBrowseButtons, kChartLabels, kChartAreas},
    {"chart after a result", LayoutId::Chart, kChartResultButtons, kChartLabels, kChartAreas},
    {"calendar", LayoutId::Calendar, kCalendarButtons, kCalendarLabels, kCalendarAreas},
    {"instructions", LayoutId::Instructions, kInstructionButtons, {}, {}, true}, // BACK, or QUIT in the exam
    {"word ends", LayoutId::GameBoard, kLanguage1Buttons, kLanguage1Labels, kTypedAnswerAreas},
    {"eight letters", LayoutId::GameBoard, kLanguage3Buttons, kLanguage3Labels, kTypedAnswerAreas},
};

} // namespace

// Returns kNothing for any value outside 0..kBoardStateValues - 1 instead of indexing past the
// table. For example, 43 gives the ProfileSelect row, 48 gives kNothing, and 23, though in range,
// gives its own kNothing row.
const Screen& ScreenOf(BoardState state)
{
    // BoardState is an enum class, so it must be cast to index the table. The range check below
    // also covers values the enum does not name.
    const int v = static_cast<int>(state);
    return IsBoardState(v) ? kScreens[size_t(v)].screen : kNothing;
}

// The span views the static array, so it stays valid for the whole run.
std::span<const ScreenLayout> AllScreenLayouts() { return kLayouts; }

// The BoardData parameter is not used; the signature matches Screen::draw. When the background
// image pointer is null, nothing is drawn.
void DrawPlainBackground(const BoardData&, Graphics& g)
{
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
}

// IsUnusedState is true both for the three gaps and for out-of-range values, so all of them get
// the plain background. Any other state draws its own screen when its draw is set, and nothing
// otherwise.
void DrawScreenBelow(const BoardData& d, Graphics& g, BoardState state)
{
    // A dialog over a dialog shows the plain background, not a chain of dims.
    if (state == BoardState::Dialog || IsUnusedState(state))
        DrawPlainBackground(d, g);
    else if (const auto draw = ScreenOf(state).draw)
        draw(d, g);
}

} // namespace Vel
