// The daily exam's start: four tests drawn, one per category; and the steps from test to test.
#include "game/records/DailyExamScreen.h"

#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/core/Rand.h"
#include "game/players/Unlocks.h"
#include "game/records/DailyExamResultsScreen.h"
#include "game/records/rules/Grade.h"
#include "game/records/ResultsScreen.h"
#include "game/tests/InstructionsScreen.h"

#include <string>

namespace Vel {
namespace {

enum ExamStartButton { kStart, kBack };

constexpr Color kTitleColour(255, 255, 255);
constexpr ButtonSpec kStartButtons[] = {
    {"DE_B_STARTEXAM", TextFont::Menu2, ButtonStyle::Button1},
    {"DE_B_BACK", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr LabelSpec kStartLabels[] = {{"DE_H_TITLE", TextFont::Menu2, kTitleColour}};

} // namespace

const std::span<const ButtonSpec> kDailyExamButtons = kStartButtons;
const std::span<const LabelSpec> kDailyExamLabels = kStartLabels;

void ShowDailyExam(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    SetState(d, BoardState::DailyExam);
    BuildLayout(d.ui, d.texts.table, LayoutId::DailyExam, kStartButtons, kStartLabels);
    ClearTextFields(d.ui);
    // One test of each category, locked ones included: the exam is also a first taste.
    ExamState& e = d.exam;
    for (int c = 0; c < kCategoryCount; ++c)
        e.tests[size_t(c)] = TestOf(Category(c), Rand() % 4 + 1);
    // Playing again the same day is allowed; only the first exam of a day is recorded.
    if (PlayedToday(d.players.file, kDailyExamId)) {
        OwlSays(ctx, "OWL_INS_ALREADYPLAYED2");
        OwlQueues(ctx, "OWL_DAILYEXAM1");
    } else {
        OwlSays(ctx, "OWL_DAILYEXAM1");
    }
    // A test drawn that practice still shows as LOCKED would look like a mistake on the plans
    // afterwards: the owl says so before the exam starts.
    bool anyLocked = false;
    for (const TestId t : e.tests)
        anyLocked = anyLocked || IsTestLocked(CurrentPlayer(d), static_cast<int>(t));
    if (anyLocked)
        OwlQueues(ctx, "OWL_DAILYEXAM_LOCKED");
    OwlQueues(ctx, "OWL_DAILYEXAM2");
    OwlQueues(ctx, "OWL_DAILYEXAM3");
    // The trace names the drawn tests ("exam:LANGUAGE2,MEMORY2,MATH1,ANALYSIS2"), so a measured
    // run can tell which exam it is playing.
    std::string drawn = "exam:";
    for (int c = 0; c < kCategoryCount; ++c)
        drawn += std::string(c ? "," : "") + DefOf(e.tests[size_t(c)]).stem;
    ctx.host.TraceMoment(drawn.c_str());
    e.grades.fill(0);
    e.step = 0;
    e.dailyExamMode = true;
}

void DailyExamTick(BoardCtx& ctx)
{
    switch (TakeButtonClick(ctx)) {
    case kStart:
        NextExamStep(ctx);
        break;
    case kBack:
        ctx.nav.buildMainMenu(ctx);
        break;
    default:
        break;
    }
}

void DrawDailyExam(const BoardData& d, Graphics& g)
{
    DrawStandardScreen(g, d.ui, LayoutId::DailyExam, IMAGE_BANNER4);
    d.owl.owl.Draw(&g, d.texts.language);
}

void NextExamStep(BoardCtx& ctx)
{
    ExamState& e = ctx.d.exam;
    if (e.step >= kExamTests) {
        ShowDailyExamResults(ctx);
        return;
    }
    const TestId test = e.tests[size_t(e.step)];
    ShowInstructions(ctx, test, false);
    ++e.step;
}

void StoreExamGrade(BoardCtx& ctx)
{
    ExamState& e = ctx.d.exam;
    const TestSession& s = ctx.d.session;
    if (e.step < 1 || e.step > kExamTests)
        return;
    e.grades[size_t(e.step - 1)] = Grade(static_cast<int>(s.current), s.correct, s.mistakes);
}

void FinishExamTest(BoardCtx& ctx)
{
    StoreExamGrade(ctx);
    NextExamStep(ctx);
}

} // namespace Vel
