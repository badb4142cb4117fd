// The daily exam's results: the average of its four grades, recorded once a day, and the way on
// to the exam's chart.
#include "game/records/DailyExamResultsScreen.h"

#include "game/assets/ResourceIds.h"
#include "game/records/ChartViewScreen.h"
#include "game/records/ResultsScreen.h"
#include "game/records/rules/Grade.h"
#include "game/records/rules/Streaks.h"

namespace Vel {
namespace {

constexpr Color kTitleColour(255, 255, 255);
constexpr ButtonSpec kFinishButtons[] = {{"DER_B_CONTINUE", TextFont::Menu3, ButtonStyle::Button2}};
constexpr LabelSpec kResultsLabels[] = {{"DER_H_TITLE", TextFont::Menu2, kTitleColour}};

} // namespace

const std::span<const ButtonSpec> kDailyExamResultsButtons = kFinishButtons;
const std::span<const LabelSpec> kDailyExamResultsLabels = kResultsLabels;

void ShowDailyExamResults(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    SetState(d, BoardState::DailyExamResults);
    d.owl.owl.active = 0;
    PlayStateMusic(ctx);
    BuildLayout(d.ui, d.texts.table, LayoutId::DailyExamResults, kFinishButtons, kResultsLabels);
    ClearTextFields(d.ui);
    ResultsState& r = d.results;
    int sum = 0;
    for (int grade : d.exam.grades)
        sum += grade;
    r.grade = sum / kExamTests;
    r.startTick = d.updateCount;
    const int previous = LastGrade(d.players.file, kDailyExamId);
    OwlSays(ctx, ComparisonKey("OWL_DAILYEXAMRESULTS", r.grade, previous));
    r.commentIndex = CommentIndex(d.texts, r.grade);
    RefreshToday(d.players.file);
    const int runBefore = ExamStreaks(CurrentPlayer(d), d.players.file.today).current;
    RecordAndSave(ctx, kDailyExamId, r.grade);
    OwlQueues(ctx, "OWL_DAILYEXAMRESULTSCHART");
    // Only the exam that lengthens the run is news: a second exam the same day records nothing.
    const int run = ExamStreaks(CurrentPlayer(d), d.players.file.today).current;
    if (const char* key = StreakMilestoneKey(run); key && run > runBefore)
        OwlQueues(ctx, key);
}

void DailyExamResultsTick(BoardCtx& ctx)
{
    if (TakeButtonClick(ctx) == 0)
        ShowChart(ctx, kDailyExamId, ChartMode::AfterResult);
}

void DrawDailyExamResults(const BoardData& d, Graphics& g)
{
    DrawStandardScreen(g, d.ui, LayoutId::DailyExamResults, IMAGE_BANNER4);
    DrawGradeLines(d, g);
    d.owl.owl.Draw(&g, d.texts.language);
}

} // namespace Vel
