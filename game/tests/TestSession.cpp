// The test session's common steps: its start, its screen built from the table of tests, the
// clock, the in-test menu, the mark and the typed answer.
#include "game/tests/TestSession.h"

#include "framework/sound/MusicInterface.h"
#include "game/assets/ResourceIds.h"
#include "game/core/Constants.h"
#include "game/tests/FaceDrawing.h"
#include "game/tests/TimesUpScreen.h"
#include "game/ui/ScreenKit.h"

#include <string>

namespace Vel {
namespace {

constexpr double kTestMusicFadeSpeed = 0.008;
constexpr Color kTitleColour(255, 255, 255);
constexpr int kAnswerFieldX = 72; // the field centred on the screen
constexpr int kAnswerFieldWidth = 16;

} // namespace

void DropPendingInput(Ui& ui)
{
    if (ui.in.clickCount == 1)
        ui.in.clickCount = 0;
    ui.in.escapePressed = false;
    ui.in.enterPressed = false;
}

void StartTest(BoardCtx& ctx, TestId t)
{
    BoardData& d = ctx.d;
    SetState(d, BoardState::ReadySetGo);
    d.owl.owl.active = 0;
    // Nothing of the last test may reach this one: a stale mark, a box, Escape or Enter would
    // act on its first question.
    const AcrossRuns kept = d.session.acrossRuns;
    d.session = TestSession{};
    d.session.acrossRuns = kept;
    d.session.current = t;
    d.session.lastSecondTick = d.updateCount;
    DropPendingInput(d.ui);
    // The count-down stands under the test's title; its screen adds the buttons after it.
    ClearButtons(d.ui, LayoutId::GameBoard);
    ClearLabels(d.ui, LayoutId::GameBoard);
    AddLabel(d.ui, d.texts.table, LayoutId::GameBoard, TextFont::Menu2, "GB_H_" + std::string(DefOf(t).stem) + "_TITLE",
             "", kTitleColour);
    if (MusicInterface* music = ctx.host.Music())
        music->FadeOutAll(true, kTestMusicFadeSpeed);
    ctx.host.PlaySound(SOUND_BEEP1);
}

void BuildTestScreen(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    const TestDef& def = DefOf(d.session.current);
    const TestScreens& screens = ScreensOf(def.id);
    d.owl.owl.active = 0;
    ClearButtons(d.ui, LayoutId::GameBoard);
    ClearLabels(d.ui, LayoutId::GameBoard);
    ClearTextFields(d.ui);
    SetState(d, def.firstState);
    if (screens.menuButton)
        AddButton(d.ui, d.texts.table, LayoutId::GameBoard, TextFont::Menu3, "GB_B_MENU", ButtonStyle::Button2);
    AddLabel(d.ui, d.texts.table, LayoutId::GameBoard, TextFont::Menu2, "GB_H_" + std::string(def.stem) + "_TITLE",
             "", kTitleColour);
    d.session.correct = 0;
    d.session.mistakes = 0;
    d.session.lastSecondTick = d.updateCount;
    d.session.timer.Start(def.seconds, d.updateCount);
    if (screens.build)
        screens.build(ctx);
}

void CountDownSecond(BoardCtx& ctx)
{
    TestSession& s = ctx.d.session;
    if (s.relaxed || ctx.d.updateCount - s.lastSecondTick <= kTicksPerSecond)
        return;
    s.lastSecondTick = ctx.d.updateCount;
    if (s.timer.TickSecond()) {
        OnTimesUp(ctx);
        ctx.host.PlaySound(SOUND_TIMERLOW);
    } else if (s.timer.IsLow()) {
        ctx.host.PlaySound(SOUND_TIMERLOW);
    }
}

void InTestMenuStep(BoardCtx& ctx)
{
    Ui& ui = ctx.d.ui;
    HitTestButtons(ui, LayoutId::GameBoard);
    if (ui.in.clickCount == 1 && ui.Hovered(LayoutId::GameBoard) == 0) {
        ui.in.clickCount = 0;
        ctx.host.PlaySound(SOUND_BUTTONCLICK);
        // An Escape of the same tick is the same wish; it must not close the menu at once.
        ui.in.escapePressed = false;
        ctx.nav.openGameMenu(ctx);
        return;
    }
    if (ui.in.escapePressed) {
        ui.in.escapePressed = false;
        ctx.nav.openGameMenu(ctx);
    }
}

void KeepTestImages(BoardCtx& ctx)
{
    const BoardData& d = ctx.d;
    bool running = StateOf(d) == BoardState::ReadySetGo || IsPlayState(StateOf(d));
    for (int i = 0; i < d.ui.stateStack.count && i < kStackEntries; ++i)
        running = running || IsPlayState(BoardState(d.ui.stateStack.entries[size_t(i)]));
    const FaceSizes wanted = running ? ScreensOf(d.session.current).faces : FaceSizes{};
    ctx.host.WantFaceImages(wanted);
    if (!wanted.small)
        TheCrowdFaces().Clear(); // the crowd's kept faces go with the sheets they were made from
}

namespace {

void CountAnswer(BoardCtx& ctx, bool right, bool countsAsMistake)
{
    TestSession& s = ctx.d.session;
    if (right) {
        ctx.host.PlaySound(SOUND_SUCCESS);
        ++s.correct;
    } else {
        ctx.host.PlaySound(SOUND_FAILURE);
        if (countsAsMistake)
            ++s.mistakes;
    }
    s.lastAnswerRight = right;
}

} // namespace

void ScoreAnswer(BoardCtx& ctx, bool right, int x, int y, bool countsAsMistake)
{
    CountAnswer(ctx, right, countsAsMistake);
    ctx.d.session.mark.ShowMark(right ? 0 : 1, x, y, ctx.d.updateCount);
}

void ScoreAnswer(BoardCtx& ctx, bool right, const MarkFrame& answered, std::span<const MarkFrame> rightAnswers)
{
    CountAnswer(ctx, right, true);
    ctx.d.session.mark.ShowMarkOn(right ? 0 : 1, answered, rightAnswers, ctx.d.updateCount);
}

void AddAnswerField(BoardCtx& ctx, int y)
{
    AddTextField(ctx.d.ui, "", TextFilter::LettersUpper, kAnswerFieldX, y, kAnswerFieldWidth, TextFont::Menu2);
}

std::optional<std::string> TakeTypedAnswer(BoardCtx& ctx, bool submitClicked)
{
    Ui& ui = ctx.d.ui;
    const bool enter = ui.in.enterPressed;
    ui.in.enterPressed = false;
    if ((!submitClicked && !enter) || ui.textFieldCount == 0)
        return std::nullopt;
    TextField& field = ui.textFields[size_t(ui.currentTextField)];
    std::string answer = std::move(field.text);
    field.text.clear();
    return answer;
}

} // namespace Vel
