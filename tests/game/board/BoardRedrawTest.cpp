// The Board repaints only when its picture changed: a still menu draws nothing, every change
// that shows is drawn at the next tick, and what ends up on the screen is what a full repaint
// gives.
#include "tests/support/GameTestApp.h"
#include "game/board/Screens.h"
#include "tests/support/BoardProbe.h"
#include "game/tests/TestSession.h"

#include <cstring>

namespace {

using QvTest::GameFixture;
using QvTest::GameTestApp;
using Vel::BoardState;
using Vel::LayoutId;

using BoardRedrawTest = GameFixture;

// Frames drawn over `ticks` ticks, one draw per tick as the loop does.
int FramesDrawn(GameTestApp& app, int ticks)
{
    int drawn = 0;
    for (int i = 0; i < ticks; ++i) {
        app.Ticks(1);
        drawn += app.GetWidgetManager()->DrawScreen() ? 1 : 0;
    }
    return drawn;
}

// The game at its main menu, the pointer over no button.
std::unique_ptr<GameTestApp> StartedApp()
{
    auto app = std::make_unique<GameTestApp>();
    app->Init();
    app->StartBoard();
    if (app->m_board)
        app->GetWidgetManager()->MouseMove(799, 599);
    return app;
}

std::vector<uint32_t> Screen(GameTestApp& app)
{
    const uint32_t* bits = app.GetScreenImage()->GetBits();
    return {bits, bits + size_t(app.m_width) * size_t(app.m_height)};
}

// The screen as it is, then as a full repaint of everything makes it.
void ExpectScreenIsAFullRepaint(GameTestApp& app, const char* when)
{
    const std::vector<uint32_t> shown = Screen(app);
    app.GetWidgetManager()->MarkAllDirty();
    app.GetWidgetManager()->DrawScreen();
    EXPECT_TRUE(shown == Screen(app)) << when;
}

TEST_F(BoardRedrawTest, AStillMainMenuDrawsNothingAndEveryVisibleChangeIsDrawn)
{
    GameTestApp app;
    app.Init();
    app.StartBoard();
    ASSERT_TRUE(app.m_board && app.m_boardReady);
    Vel::BoardData& d = Vel::BoardProbe::Data(*app.m_board);
    ASSERT_EQ(app.m_board->State(), BoardState::MainMenu);
    ASSERT_GT(d.ui.ButtonCount(LayoutId::MainMenu), 0);
    // The owl's greeting moves on its own; the menu under a silent owl stands still.
    d.owl.owl.active = 0;
    app.GetWidgetManager()->MouseMove(799, 599); // over no button
    FramesDrawn(app, 5);

    EXPECT_EQ(FramesDrawn(app, 300), 0) << "three seconds of a still menu";

    // The pointer onto the first button: highlighted at the next tick, then still again.
    const Vel::LayoutItem& button = d.ui.Button(LayoutId::MainMenu, 0);
    app.GetWidgetManager()->MouseMove((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    EXPECT_EQ(FramesDrawn(app, 1), 1);
    EXPECT_EQ(d.ui.Hovered(LayoutId::MainMenu), 0);
    ExpectScreenIsAFullRepaint(app, "after the hover");
    EXPECT_EQ(FramesDrawn(app, 50), 0);

    // Moving within the same button changes nothing that shows.
    app.GetWidgetManager()->MouseMove((button.left + button.right) / 2 + 1, (button.top + button.bottom) / 2);
    EXPECT_EQ(FramesDrawn(app, 10), 0);

    // Off the button again.
    app.GetWidgetManager()->MouseMove(799, 599);
    EXPECT_EQ(FramesDrawn(app, 1), 1);
    ExpectScreenIsAFullRepaint(app, "after leaving the button");

    // A dialog over the menu shows at once and then sits still too.
    app.m_board->ShowQuitDialog();
    EXPECT_EQ(FramesDrawn(app, 1), 1);
    ExpectScreenIsAFullRepaint(app, "with the quit dialog");
    EXPECT_EQ(FramesDrawn(app, 50), 0);
}

// A test's screen draws from the test's own state, which the field digest does not cover: its
// drawing is what is compared. Its clock is the only thing moving, so it repaints once a second,
// and a change only the test holds shows at the next tick all the same.
TEST_F(BoardRedrawTest, ATestRepaintsWhenItsClockOrItsQuestionChangesAndOtherwiseStaysStill)
{
    const auto started = StartedApp();
    ASSERT_TRUE(started->m_board);
    GameTestApp& app = *started;
    Vel::BoardData& d = Vel::BoardProbe::Data(*app.m_board);
    {
        Vel::BoardCtx ctx = Vel::BoardProbe::Ctx(*app.m_board);
        Vel::StartTest(ctx, Vel::TestId::Math1);
    }
    for (int i = 0; i < 500 && app.m_board->State() != BoardState::Math1; ++i)
        FramesDrawn(app, 1);
    ASSERT_EQ(app.m_board->State(), BoardState::Math1);
    d.owl.owl.active = 0; // its talk moves on its own
    FramesDrawn(app, 120);

    // Five seconds: the clock steps five times and nothing else changes, so only the clock's
    // digits are repainted.
    const int secondsBefore = d.session.timer.m_secondsLeft;
    int frames = 0;
    for (int i = 0; i < 500; ++i) {
        app.Ticks(1);
        if (!app.GetWidgetManager()->DrawScreen())
            continue;
        ++frames;
        const Vel::Rect area = app.GetWidgetManager()->GetDrawnArea();
        EXPECT_LT(area.width * area.height, app.m_width * app.m_height / 20) << "a clock step at tick " << i;
    }
    EXPECT_EQ(secondsBefore - d.session.timer.m_secondsLeft, 5);
    EXPECT_EQ(frames, 5);
    ExpectScreenIsAFullRepaint(app, "after the clock's steps");

    d.session.questionText = "12 + 30";
    EXPECT_EQ(FramesDrawn(app, 1), 1);
    ExpectScreenIsAFullRepaint(app, "after a new question");

    // A dialog over the test shows the test below: still, with the test's clock stopped.
    app.m_board->ShowQuitDialog();
    EXPECT_EQ(FramesDrawn(app, 1), 1);
    EXPECT_EQ(FramesDrawn(app, 300), 0);
    ExpectScreenIsAFullRepaint(app, "with the quit dialog over the test");
}

// The records screens draw from the results, the chart and the players: still while none changes.
TEST_F(BoardRedrawTest, ResultsAndChartsStandStillUntilWhatTheyShowChanges)
{
    const auto started = StartedApp();
    ASSERT_TRUE(started->m_board);
    GameTestApp& app = *started;
    Vel::BoardData& d = Vel::BoardProbe::Data(*app.m_board);
    FramesDrawn(app, 5);
    for (BoardState state : {BoardState::ChartView, BoardState::Results, BoardState::DailyExamResults}) {
        Vel::SetState(d, state);
        d.owl.owl.active = 0;
        FramesDrawn(app, 300);
        EXPECT_EQ(FramesDrawn(app, 300), 0) << Vel::NameOf(state);
    }
    // The results screen shows the test's counts: a new count is drawn at the next tick.
    Vel::SetState(d, BoardState::Results);
    FramesDrawn(app, 300);
    ++d.session.correct;
    EXPECT_EQ(FramesDrawn(app, 1), 1);
    ExpectScreenIsAFullRepaint(app, "after a new count");
}

TEST_F(BoardRedrawTest, TheOwlKeepsItsScreenMovingAndStillScreensWithoutItStayStill)
{
    const auto started = StartedApp();
    ASSERT_TRUE(started->m_board);
    GameTestApp& app = *started;
    Vel::BoardData& d = Vel::BoardProbe::Data(*app.m_board);
    Vel::BoardCtx ctx = Vel::BoardProbe::Ctx(*app.m_board);
    FramesDrawn(app, 5);

    // Talking, then bobbing and blinking after its text is out: never still for long.
    d.owl.owl.Say("Hello there, this is a short text.", 8, 8, d.updateCount);
    EXPECT_GT(FramesDrawn(app, 100), 15);
    app.Ticks(400);
    app.GetWidgetManager()->DrawScreen();
    EXPECT_GT(FramesDrawn(app, 100), 10) << "the owl's bob alone";
    ExpectScreenIsAFullRepaint(app, "with the owl");

    // Practice and the options have no owl: still.
    Vel::BuildPracticeSelect(ctx);
    FramesDrawn(app, 2);
    EXPECT_EQ(FramesDrawn(app, 200), 0) << "practice select";
    Vel::BuildMainMenu(ctx);
    Vel::OpenOptions(ctx, Vel::OptionsOrigin::MainMenu);
    FramesDrawn(app, 2);
    EXPECT_EQ(FramesDrawn(app, 200), 0) << "options";

    // The credits move a pixel every fifth tick and are drawn only then, once their lines have
    // faded in from nothing (a step of lines not yet shown changes no pixel).
    Vel::OpenCredits(ctx);
    FramesDrawn(app, 2);
    EXPECT_LT(FramesDrawn(app, 100), 19) << "lines still fading in";
    FramesDrawn(app, 300);
    const int frames = FramesDrawn(app, 100);
    ExpectScreenIsAFullRepaint(app, "with the credits scrolling");
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 21);
}

} // namespace
