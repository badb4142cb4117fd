// The results screen of a practice test.
#include "game/records/ChartViewScreen.h"
#include "game/records/ResultsScreen.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/players/Unlocks.h"
#include "game/records/rules/Grade.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Vel {
namespace {

constexpr ButtonSpec kButtons[] = {{"RS_B_CONTINUE", TextFont::Menu3, ButtonStyle::Button2}};
constexpr Color kTitleColour(255, 255, 255);
constexpr Color kLabelColour(0, 0, 0);
// Only mistakes, when there were any, keep the red that marks a mistake everywhere else.
constexpr Color kNumberColour = kResultNumberColour;
constexpr Color kMistakeColour(200, 0, 0);
constexpr Color kNoteColour(64, 70, 88);
// The grade's scale: "of 100" beside it and a meter under it, filled as far as the grade goes.
constexpr int kGradeBaseline = 455;
constexpr int kScaleGap = 10;
constexpr int kMeterWidth = 300;
constexpr int kMeterTop = 468;
constexpr int kMeterHeight = 12;
constexpr Color kMeterTrack(226, 232, 242);
constexpr Color kMeterEdge(111, 132, 168);
constexpr Color kMeterFill(58, 90, 160);
// The short line that tells the grade (how many) from the accuracy (how well), under the counts.
constexpr int kNoteBaseline = 410;
// The owl's balloon where it stands on screens other than the main menu.
constexpr ScreenArea kOwlBalloon[] = {{8, 72, 592, 244}};

void DrawText(Graphics& g, TextFont font, const std::string& text, int x, int y)
{
    if (Font* f = FontOf(font)) {
        g.SetFont(f);
        g.DrawString(text, x, y);
    }
}

// The stamp a result earns and its two lines.
constexpr ScreenArea kAreas[] = {{616, 90, 760, 285}};

} // namespace

const std::span<const ButtonSpec> kResultsButtons = kButtons;
const std::span<const ScreenArea> kResultsAreas = kAreas;
const std::span<const ScreenArea> kOwlAreas = kOwlBalloon;

std::string ComparisonKey(std::string_view family, int grade, int previousGrade)
{
    const char* suffix = grade >= 90              ? "_4"
                       : previousGrade == -1      ? "_5"
                       : grade == previousGrade   ? "_2"
                       : grade > previousGrade    ? "_1"
                                                  : "_3";
    return std::string(family) + suffix;
}

int CommentIndex(const GameTexts& texts, int grade) { return Lookup(texts.table, ResultCommentKey(grade)); }

void RecordAndSave(BoardCtx& ctx, int testId, int grade)
{
    ctx.d.results.newStamp = -1;
    const TestSession& s = ctx.d.session;
    // The save never writes over a damaged file that could not be kept aside; it fails instead.
    // The stamp's text follows the owl's comment on the grade, already said.
    const auto checkStamps = [&ctx](const ResultRecord& record) {
        const StampNews news = CheckResultStamp(CurrentPlayer(ctx.d), record);
        ctx.d.results.newStamp = news.newStamp;
        if (!news.key.empty())
            OwlQueues(ctx, news.key);
    };
    const RecordOutcome outcome = RecordResult(ctx.d.players.file, {testId, s.correct, s.mistakes, grade}, checkStamps);
    if (!outcome.save.ok) {
        std::fprintf(stderr, "Quorvane: %s\n", outcome.save.error.c_str());
        if (outcome.save.tellPlayer) {
            const PlayerFileWords words = PlayerFileWordsOf(ctx.d.texts.table);
            ctx.nav.notice(ctx, words.header, SaveFailureMessage(outcome.save, words));
        }
    }
}

void ShowResults(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    const TestSession& s = d.session;
    const TestDef& test = DefOf(s.current);
    SetState(d, BoardState::Results);
    d.owl.owl.active = 0;
    PlayStateMusic(ctx);
    const LabelSpec labels[] = {
        {"RS_T_CORRECT", TextFont::Menu3, kLabelColour},
        {"RS_T_MISTAKES", TextFont::Menu3, kLabelColour},
        {"RS_T_ACCURACY", TextFont::Menu3, kLabelColour},
    };
    BuildLayout(d.ui, d.texts.table, LayoutId::Results, kButtons);
    AddLabel(d.ui, d.texts.table, LayoutId::Results, TextFont::Menu2, "RS_H_" + std::string(test.stem), "", kTitleColour);
    for (const LabelSpec& l : labels)
        AddLabel(d.ui, d.texts.table, LayoutId::Results, l.font, l.key, "", l.color);
    ClearTextFields(d.ui);

    ResultsState& r = d.results;
    r.startTick = d.updateCount;
    if (s.relaxed) {
        // Practice without the clock: the counts, but no grade, and nothing recorded or saved.
        r.grade = 0;
        r.commentIndex = -1;
        r.newStamp = -1;
        OwlSays(ctx, "OWL_RELAXED_RESULTS");
        return;
    }
    r.grade = Grade(static_cast<int>(test.id), s.correct, s.mistakes);
    // Compared with the newest grade before this one is recorded.
    const int previous = LastGrade(d.players.file, static_cast<int>(test.id));
    OwlSays(ctx, ComparisonKey("OWL_RESULTS", r.grade, previous));
    r.commentIndex = CommentIndex(d.texts, r.grade);
    RecordAndSave(ctx, static_cast<int>(test.id), r.grade);
}

void ResultsTick(BoardCtx& ctx)
{
    if (ctx.d.session.relaxed) {
        if (TakeButtonClick(ctx) == 0)
            ctx.nav.showPlan(ctx, DefOf(ctx.d.session.current).category);
        return;
    }
    if (TakeButtonClick(ctx) == 0)
        ShowChart(ctx, static_cast<int>(ctx.d.session.current), ChartMode::AfterResult);
}

void DrawGradeMeter(Graphics& g, int grade, int left, int top, int width, int height)
{
    g.SetColor(kMeterEdge);
    g.FillRect(left - 1, top - 1, width + 2, height + 2);
    g.SetColor(kMeterTrack);
    g.FillRect(left, top, width, height);
    g.SetColor(kMeterFill);
    g.FillRect(left, top, width * std::clamp(grade, 0, 100) / 100, height);
}

void DrawGradeLines(const BoardData& d, Graphics& g)
{
    const ResultsState& r = d.results;
    // "GRADE: 94" and "of 100" after it, centred together.
    const std::string grade = FormatWithNumber(d.texts, d.texts.fixed.resultsGrade, r.grade);
    const std::string& scale = TextAt(d.texts, d.texts.fixed.gradeScale);
    Font* big = FontOf(TextFont::Menu1);
    Font* small = FontOf(TextFont::Menu2);
    if (big && small) {
        const int gradeWidth = big->StringWidth(grade);
        const int left = 400 - (gradeWidth + kScaleGap + small->StringWidth(scale)) / 2;
        g.SetColor(kNumberColour);
        DrawText(g, TextFont::Menu1, grade, left, kGradeBaseline);
        DrawText(g, TextFont::Menu2, scale, left + gradeWidth + kScaleGap, kGradeBaseline);
    }
    DrawGradeMeter(g, r.grade, 400 - kMeterWidth / 2, kMeterTop, kMeterWidth, kMeterHeight);
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, TextFont::Menu2, TextAt(d.texts, r.commentIndex), 400, 531);
    if (r.newStamp >= 0) {
        if (IMAGE_STAMPS)
            g.DrawCel(IMAGE_STAMPS, 626, 90, r.newStamp);
        DrawText(g, TextFont::Menu3, TextAt(d.texts, d.texts.fixed.newStamp), 616, 250);
        DrawText(g, TextFont::Menu3, TextAt(d.texts, d.texts.fixed.unlocked), 624, 280);
    }
}

void DrawResults(const BoardData& d, Graphics& g)
{
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    if (IMAGE_BANNER3)
        g.DrawImage(IMAGE_BANNER3, 0, 0);
    d.owl.owl.Draw(&g, d.texts.language);
    DrawLayoutItems(g, d.ui, LayoutId::Results);
    const TestSession& s = d.session;
    g.SetColor(kNumberColour);
    DrawText(g, TextFont::Menu3, std::to_string(s.correct), 442, 298);
    g.SetColor(s.mistakes > 0 ? kMistakeColour : kNumberColour);
    DrawText(g, TextFont::Menu3, std::to_string(s.mistakes), 442, 336);
    g.SetColor(kNumberColour);
    DrawText(g, TextFont::Menu3, std::to_string(Accuracy(s.correct, s.mistakes)) + "%", 442, 377);
    if (s.relaxed) {
        // No grade to explain: the line says why there is none.
        g.SetColor(Color(0, 0, 0));
        DrawCentred(g, TextFont::Menu2, TextAt(d.texts, d.texts.fixed.relaxedResults), 400, 455);
    } else {
        g.SetColor(kNoteColour);
        DrawCentred(g, TextFont::Menu4, TextAt(d.texts, d.texts.fixed.gradeNote), 400, kNoteBaseline);
        DrawGradeLines(d, g);
    }
}

} // namespace Vel
