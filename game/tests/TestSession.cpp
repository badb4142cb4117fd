// The test session's common steps.
#include "game/tests/TestSession.h"

#include "framework/sound/MusicInterface.h"
#include "game/assets/ResourceIds.h"
#include "game/core/Constants.h"
#include "game/ui/ScreenKit.h"

#include <string>

namespace Vel {
namespace {

constexpr double kTestMusicFadeSpeed = 0.008;
constexpr Color kTitleColour(255, 255, 255);

// The tests' own code joins this table as each test is written; until then a test runs with
// the common screen only.
constexpr std::array<TestScreens, kTestCount> kTestScreens{{
    {TestId::Language1, true, nullptr},  {TestId::Memory1, false, nullptr}, {TestId::Math1, true, nullptr},
    {TestId::Analysis1, true, nullptr},  {TestId::Language2, true, nullptr}, {TestId::Memory2, true, nullptr},
    {TestId::Math2, true, nullptr},      {TestId::Analysis2, true, nullptr}, {TestId::Language3, true, nullptr},
    {TestId::Memory3, true, nullptr},    {TestId::Math3, true, nullptr},     {TestId::Analysis3, true, nullptr},
    {TestId::Language4, true, nullptr},  {TestId::Memory4, true, nullptr},   {TestId::Math4, true, nullptr},
    {TestId::Analysis4, true, nullptr},
}};

constexpr bool ScreensInTestIdOrder()
{
    for (int i = 0; i < kTestCount; ++i)
        if (static_cast<int>(kTestScreens[size_t(i)].id) != i)
            return false;
    return true;
}
static_assert(ScreensInTestIdOrder(), "kTestScreens must list the tests in TestId order");

} // namespace

const TestScreens& ScreensOf(TestId id) { return kTestScreens[static_cast<size_t>(id)]; }

void StartTest(BoardCtx& ctx, TestId t)
{
    BoardData& d = ctx.d;
    SetState(d, BoardState::ReadySetGo);
    d.owl.owl.active = 0;
    // Nothing of the last test may reach this one: a stale mark, Escape or Enter would act on
    // its first question.
    const int now = d.updateCount;
    d.session = TestSession{};
    d.session.current = t;
    d.session.lastSecondTick = now;
    d.ui.in.escapePressed = false;
    d.ui.in.enterPressed = false;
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
    // At zero the time's-up step takes over; until it is written the clock stays at zero.
    if (s.timer.TickSecond() || s.timer.IsLow())
        ctx.host.PlaySound(SOUND_TIMERLOW);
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

void DrawTestBackground(const BoardData& d, Graphics& g)
{
    DrawStandardScreen(g, d.ui, LayoutId::GameBoard, IMAGE_BANNER2);
}

} // namespace Vel
