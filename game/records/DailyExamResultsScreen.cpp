// The daily exam's results: its four tests with their grades, their average as the exam's grade,
// recorded once a day, and the way on to the exam's chart.
#include "game/records/DailyExamResultsScreen.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/records/ChartViewScreen.h"
#include "game/records/ResultsScreen.h"
#include "game/records/rules/Grade.h"
#include "game/records/rules/Streaks.h"

#include <string>

namespace Vel {
namespace {

constexpr Color kTitleColour(255, 255, 255);
constexpr ButtonSpec kFinishButtons[] = {{"DER_B_CONTINUE", TextFont::Menu3, ButtonStyle::Button2}};
constexpr LabelSpec kResultsLabels[] = {{"DER_H_TITLE", TextFont::Menu2, kTitleColour}};

// The four tests of the exam with their grades, one row each, between the owl's balloon and
// the exam's grade: the name, a small meter and the grade; a line under them says that the
// exam's grade is their average.
constexpr int kRowNameX = 190;
constexpr int kRowMeterX = 430;
constexpr int kRowMeterWidth = 120;
constexpr int kRowMeterHeight = 10;
constexpr int kRowGradeRight = 610;
constexpr int kFirstRowBaseline = 286;
constexpr int kRowStep = 32;
constexpr int kAverageBaseline = kFirstRowBaseline + kExamTests * kRowStep - 4;
constexpr Color kNameColour(0, 0, 0);
constexpr Color kNoteColour(64, 70, 88);

void DrawTestGrades(const BoardData& d, Graphics& g)
{
    Font* font = FontOf(TextFont::Menu3);
    if (!font)
        return;
    g.SetFont(font);
    for (int i = 0; i < kExamTests; ++i) {
        const int baseline = kFirstRowBaseline + i * kRowStep;
        g.SetColor(kNameColour);
        g.DrawString(TextAt(d.texts, d.exam.nameIndex[size_t(i)]), kRowNameX, baseline);
        const int grade = d.exam.grades[size_t(i)];
        // The meter's middle on the middle of the capitals.
        DrawGradeMeter(g, grade, kRowMeterX, baseline - font->GetAscent() / 2 - kRowMeterHeight / 2 + 1,
                       kRowMeterWidth, kRowMeterHeight);
        const std::string number = std::to_string(grade);
        g.SetColor(kResultNumberColour);
        g.DrawString(number, kRowGradeRight - font->StringWidth(number), baseline);
    }
    g.SetColor(kNoteColour);
    DrawCentred(g, TextFont::Menu4, TextAt(d.texts, d.texts.fixed.examAverage), 400, kAverageBaseline);
}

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
    for (int i = 0; i < kExamTests; ++i) {
        const TestDef& test = DefOf(d.exam.tests[size_t(i)]);
        d.exam.nameIndex[size_t(i)] = Lookup(d.texts.table, "GB_H_" + std::string(test.stem) + "_TITLE");
    }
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
    DrawTestGrades(d, g);
    DrawGradeLines(d, g);
    d.owl.owl.Draw(&g, d.texts.language);
}

} // namespace Vel
