// The test session's common steps and the screens every test shares.
#include "game/tests/TestSession.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/sound/MusicInterface.h"
#include "game/assets/ResourceIds.h"
#include "game/core/Constants.h"
#include "game/ui/ScreenKit.h"

#include <string>

namespace Vel {
namespace {

constexpr double kTestMusicFadeSpeed = 0.008;
constexpr Color kTitleColour(255, 255, 255);
constexpr int kReadySteps = 3;          // ready, set, go
constexpr int kTimesUpTicks = 300;      // the pause lasts more ticks than this
constexpr int kClockRight = 785;
constexpr int kClockBaseline = 50;
constexpr int kAnswerFieldX = 48;
constexpr int kAnswerFieldWidth = 16;

// Input the test did not take before the screen changed is not the next screen's to act on.
void DropPendingInput(Ui& ui)
{
    if (ui.in.mouseButton == 1)
        ui.in.mouseButton = 0;
    ui.in.escapePressed = false;
    ui.in.enterPressed = false;
}

void ShowResults(BoardCtx& ctx)
{
    if (ctx.nav.showResults)
        ctx.nav.showResults(ctx);
    else if (ctx.nav.buildMainMenu)
        ctx.nav.buildMainMenu(ctx);
}

} // namespace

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
    if (ctx.d.updateCount - s.lastSecondTick <= kTicksPerSecond)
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
    const LayoutId saved = ui.currentLayout;
    ui.currentLayout = LayoutId::GameBoard;
    HitTestButtons(ui);
    ui.currentLayout = saved;
    if (ui.in.mouseButton == 1 && ui.Hovered(LayoutId::GameBoard) == 0) {
        ui.in.mouseButton = 0;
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

void OnTimesUp(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    SetState(d, BoardState::TimesUp);
    d.owl.owl.active = 0;
    ClearButtons(d.ui, LayoutId::TimesUp);
    ClearTextFields(d.ui);
    d.session.tick.Clear();
    d.session.hoveredZone = -1;
    // The pause is timed from now, never from a tick left over from an earlier screen.
    d.session.lastSecondTick = d.updateCount;
    d.session.timesUpTick = d.updateCount;
    d.session.handedOver = false;
    DropPendingInput(d.ui);
}

void KeepTestImages(BoardCtx& ctx)
{
    const BoardData& d = ctx.d;
    bool running = StateOf(d) == BoardState::ReadySetGo || IsPlayState(StateOf(d));
    for (int i = 0; i < d.ui.stateStack.count && i < kStackEntries; ++i)
        running = running || IsPlayState(BoardState(d.ui.stateStack.entries[size_t(i)]));
    ctx.host.WantFaceImages(running ? ScreensOf(d.session.current).faces : FaceSizes{});
}

void ScoreAnswer(BoardCtx& ctx, bool right, int x, int y, bool countsAsMistake)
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
    s.tick.ShowMark(right ? 0 : 1, x, y, ctx.d.updateCount);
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

void ReadySetGoTick(BoardCtx& ctx)
{
    TestSession& s = ctx.d.session;
    if (ctx.d.updateCount - s.lastSecondTick > kTicksPerSecond) {
        s.lastSecondTick = ctx.d.updateCount;
        ++s.readyCount;
        if (s.readyCount == 1)
            ctx.host.PlaySound(SOUND_BEEP1);
        else if (s.readyCount == 2)
            ctx.host.PlaySound(SOUND_BEEP2);
    }
    if (s.readyCount >= kReadySteps)
        BuildTestScreen(ctx);
}

void DrawReadySetGo(const BoardData& d, Graphics& g)
{
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    const FixedTextIndices& f = d.texts.fixed;
    const int step = d.session.readyCount;
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU1, TextAt(d.texts, step == 0 ? f.ready : step == 1 ? f.set : f.go), 400, 300);
}

void PlayTick(BoardCtx& ctx)
{
    if (const PlayScreen* play = PlayScreenOf(StateOf(ctx.d)); play && play->tick)
        play->tick(ctx);
}

void DrawPlayScreen(const BoardData& d, Graphics& g)
{
    DrawTestBackground(d, g);
    const BoardState state = StateOf(d);
    const PlayScreen* play = PlayScreenOf(state);
    if (InfoOf(state).showsOwl)
        d.owl.owl.Draw(&g, d.texts.language);
    if (play && play->draw)
        play->draw(d, g);
    if (Font* font = FontOf(TextFont::Menu2)) {
        const TimerClass& timer = d.session.timer;
        const std::string time = timer.FormatTime();
        g.SetColor(timer.IsLow() ? Color(255, 0, 0) : Color(0, 0, 0));
        g.SetFont(font);
        g.DrawString(time, kClockRight - font->StringWidth(time), kClockBaseline);
    }
    d.session.tick.Draw(&g);
}

void DrawTestBackground(const BoardData& d, Graphics& g)
{
    DrawStandardScreen(g, d.ui, LayoutId::GameBoard, IMAGE_BANNER2);
}

void TimesUpTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    if (s.handedOver || d.updateCount - s.timesUpTick <= kTimesUpTicks)
        return;
    // Once only, whatever the next screen does: the exam must not be moved on twice.
    s.handedOver = true;
    if (const auto review = ScreensOf(s.current).afterTimesUp) {
        review(ctx);
        return;
    }
    if (d.exam.dailyExamMode && ctx.nav.nextExamStep) {
        ctx.nav.nextExamStep(ctx);
        return;
    }
    ShowResults(ctx);
}

void DrawTimesUp(const BoardData& d, Graphics& g)
{
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU1, TextAt(d.texts, d.texts.fixed.timesUp), 400, 300);
}

} // namespace Vel
