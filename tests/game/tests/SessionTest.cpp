// The common test session played through the harness: the count-down, the clock, the mark and
// the boxes, the game menu, time's up and what follows, and a clean start for the next test.
#include "tests/support/SessionSteps.h"

#include "framework/graphics/MemoryImage.h"
#include "game/board/Screens.h"
#include "platform/Keys.h"

namespace {

using QvTest::SessionScenario;
using Vel::BoardState;
using Vel::TestId;

class SessionTest : public SessionScenario {};

// Red pixels in the clock's corner of the screen.
int RedClockPixels(Vel::MemoryImage& screen)
{
    int red = 0;
    for (int y = 20; y < 55; ++y)
        for (int x = 700; x < 790; ++x) {
            const uint32_t p = screen.GetBits()[size_t(y) * 800 + size_t(x)];
            red += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60;
        }
    return red;
}

TEST_F(SessionTest, ReadySetGoBeepsEachSecondThenBuildsTheTest)
{
    StartGame();
    m_app->m_played.clear();
    auto ctx = Ctx();
    Vel::StartTest(ctx, TestId::Math1);
    EXPECT_EQ(State(), BoardState::ReadySetGo);
    EXPECT_EQ(m_app->m_played, std::vector<int>{Vel::SOUND_BEEP1});
    // A step needs more than 100 ticks: set after 101, go after 202, the test after 303.
    Tick(100);
    EXPECT_EQ(Data().session.readyCount, 0);
    Tick(1);
    EXPECT_EQ(Data().session.readyCount, 1);
    Tick(101);
    EXPECT_EQ(Data().session.readyCount, 2);
    EXPECT_EQ(m_app->m_played, (std::vector<int>{Vel::SOUND_BEEP1, Vel::SOUND_BEEP1, Vel::SOUND_BEEP2}));
    Tick(100);
    EXPECT_EQ(State(), BoardState::ReadySetGo);
    Tick(1);
    EXPECT_EQ(State(), BoardState::Math1);
    EXPECT_EQ(Data().session.timer.FormatTime(), "1:00");
}

TEST_F(SessionTest, AWholeTestWithoutAnswersYieldsNothingAndSoundsTheLastTenSeconds)
{
    StartGame();
    Start(TestId::Math1);
    D().session.timer.m_secondsLeft = 12; // the end of the minute is what matters here
    m_app->m_played.clear();
    bool redAt11 = true, redAt10 = false;
    while (State() == BoardState::Math1) {
        Tick();
        const int left = Data().session.timer.m_secondsLeft;
        if (left == 11)
            redAt11 = RedClockPixels(*m_app->GetScreenImage()) > 0;
        if (left == 10)
            redAt10 = RedClockPixels(*m_app->GetScreenImage()) > 0;
    }
    EXPECT_FALSE(redAt11);
    EXPECT_TRUE(redAt10);
    EXPECT_EQ(State(), BoardState::TimesUp);
    // 10, 9 ... 1, and zero.
    EXPECT_EQ(Played(Vel::SOUND_TIMERLOW), 11);
    Tick(301);
    EXPECT_EQ(State(), BoardState::Results);
    EXPECT_EQ(Data().session.current, TestId::Math1);
    EXPECT_EQ(Data().session.correct, 0);
    EXPECT_EQ(Data().session.mistakes, 0);
}

// A click, Enter or Escape (or a click on MENU) that arrives on the very tick time runs out is
// not the test's any more: nothing is counted, no menu opens, and nothing reaches the results.
TEST_F(SessionTest, InputOnTheTickTimeRunsOutChangesNothing)
{
    const char* inputs[] = {"right box", "wrong box", "menu", "enter", "escape"};
    for (const std::string input : inputs) {
        SCOPED_TRACE(input);
        StartGame();
        Start(TestId::Math1);
        LastSecondNext();
        if (input == "right box")
            ClickZone(Data().session.correctZone);
        else if (input == "wrong box")
            ClickZone(WrongZone());
        else if (input == "menu")
            ClickKey("GB_B_MENU");
        else
            Press(input == "enter" ? Plat::kKeyReturn : Plat::kKeyEscape);
        EXPECT_EQ(State(), BoardState::TimesUp);
        EXPECT_EQ(Data().session.correct, 0);
        EXPECT_EQ(Data().session.mistakes, 0);
        EXPECT_FALSE(Data().session.mark.IsAwaiting());
        EXPECT_FALSE(Data().ui.in.escapePressed);
        EXPECT_FALSE(Data().ui.in.enterPressed);
        EXPECT_EQ(Data().ui.stateStack.count, 0);
        Tick(301);
        EXPECT_EQ(State(), BoardState::Results);
        EXPECT_EQ(Data().session.correct + Data().session.mistakes, 0);
        m_app.reset();
    }
}

TEST_F(SessionTest, ClicksWhileTheMarkFadesAndBesideTheBoxesCountNothing)
{
    StartGame();
    Start(TestId::Math1);
    m_app->m_played.clear();
    ClickAt(100, 460); // left of every box
    ClickAt(400, 462); // between the two upper boxes
    EXPECT_EQ(Data().session.correct + Data().session.mistakes, 0);
    EXPECT_FALSE(Data().session.mark.IsAwaiting());
    EXPECT_EQ(Played(Vel::SOUND_SUCCESS) + Played(Vel::SOUND_FAILURE), 0);

    ClickZone(Data().session.correctZone);
    EXPECT_EQ(Data().session.correct, 1);
    Tick(10);
    ClickZone(WrongZone()); // the mark is fading in: dropped, not kept for the next question
    EXPECT_EQ(Data().session.mistakes, 0);
    Tick(70);
    EXPECT_EQ(Data().session.correct, 1);
    EXPECT_EQ(Data().session.mistakes, 0);
    EXPECT_FALSE(Data().session.mark.IsAwaiting());
    EXPECT_EQ(Played(Vel::SOUND_SUCCESS), 1);
    EXPECT_EQ(Played(Vel::SOUND_FAILURE), 0);
}

TEST_F(SessionTest, TheNextQuestionComesOnlyOnceTheMarkHasFaded)
{
    StartGame();
    Start(TestId::Math1);
    // Seeded so that two questions in a row differ; the boxes' texts show the change.
    const auto boxes = [this] {
        std::string all = Data().session.questionText;
        for (int i = 0; i < 4; ++i)
            all += "|" + Data().session.zones[size_t(i)].text;
        return all;
    };
    const std::string before = boxes();
    ClickZone(WrongZone());
    int ticks = 1;
    while (boxes() == before && ticks < 200) {
        EXPECT_NE(Data().session.mark.m_phase, Vel::TickClass::kHidden) << "the mark went before the question changed";
        Tick();
        ++ticks;
    }
    // Six fade steps of three ticks, a hold of 25, six steps out, and the tick that takes it.
    EXPECT_GE(ticks, 58);
    EXPECT_LE(ticks, 64);
    EXPECT_EQ(Data().session.mark.m_phase, Vel::TickClass::kHidden);
    EXPECT_EQ(Data().session.mistakes, 1);
}

TEST_F(SessionTest, AGameMenuOpenForSecondsCostsOneSecond)
{
    StartGame();
    Start(TestId::Math1);
    Tick(150);
    const std::string question = Data().session.questionText;
    Press(Plat::kKeyEscape);
    ASSERT_EQ(State(), BoardState::GameMenu);
    const int left = Data().session.timer.m_secondsLeft;
    Tick(500);
    ClickKey("GM_B_CONTINUE");
    ASSERT_EQ(State(), BoardState::Math1);
    Tick();
    EXPECT_EQ(Data().session.timer.m_secondsLeft, left - 1);
    Tick(99);
    EXPECT_EQ(Data().session.timer.m_secondsLeft, left - 1);
    EXPECT_EQ(Data().session.questionText, question);
    EXPECT_EQ(Data().session.correct + Data().session.mistakes, 0);
}

TEST_F(SessionTest, TimesUpRemovesTheMarkAndPausesJustOverThreeHundredTicks)
{
    StartGame();
    Start(TestId::Math2);
    ClickZone(Data().session.correctZone);
    Tick(5);
    ASSERT_TRUE(Data().session.mark.IsAwaiting());
    LastSecondNext();
    Tick();
    ASSERT_EQ(State(), BoardState::TimesUp);
    EXPECT_EQ(Data().session.mark.m_phase, Vel::TickClass::kHidden);
    EXPECT_FALSE(Data().session.mark.IsAwaiting());
    Tick(300);
    EXPECT_EQ(State(), BoardState::TimesUp);
    Tick();
    EXPECT_EQ(State(), BoardState::Results);
    EXPECT_EQ(Data().session.correct, 1);
}

// The exam's next step is taken once, from the time's-up pause, whatever it does.
int g_examSteps = 0;
void CountExamStep(Vel::BoardCtx&) { ++g_examSteps; }

TEST_F(SessionTest, InTheDailyExamTimesUpHandsOnToTheExamOnce)
{
    StartGame();
    auto& nav = const_cast<Vel::Navigation&>(Ctx().nav);
    const auto examStep = nav.nextExamStep;
    nav.nextExamStep = &CountExamStep;
    g_examSteps = 0;
    Start(TestId::Math4);
    D().exam.dailyExamMode = true;
    LastSecondNext();
    Tick(400);
    EXPECT_EQ(g_examSteps, 1);
    EXPECT_EQ(State(), BoardState::TimesUp); // the stand-in exam stays; the pause does not ask again
    nav.nextExamStep = examStep;
}

TEST_F(SessionTest, AfterLeavingATestThroughTheMenuTheNextStartsClean)
{
    StartGame();
    Start(TestId::Math1);
    for (int i = 0; i < 6; ++i) { // a level step, and a mark showing
        ClickZone(Data().session.correctZone);
        Tick(70);
    }
    ClickZone(Data().session.correctZone);
    ASSERT_TRUE(Data().session.mark.IsAwaiting());
    Press(Plat::kKeyEscape);
    ClickKey("GM_B_MAINMENU");
    ClickKey("DLG_B_YES");
    Tick();
    ASSERT_EQ(State(), BoardState::MainMenu);
    D().ui.in.escapePressed = true; // a key left over from the menus
    D().ui.in.enterPressed = true;

    auto ctx = Ctx();
    Vel::StartTest(ctx, TestId::Math4);
    const Vel::TestSession& s = Data().session;
    EXPECT_EQ(s.current, TestId::Math4);
    EXPECT_EQ(s.correct + s.mistakes, 0);
    EXPECT_FALSE(s.mark.IsAwaiting());
    EXPECT_EQ(s.mark.m_phase, Vel::TickClass::kHidden);
    EXPECT_EQ(s.zoneCount, 0);
    EXPECT_FALSE(Data().ui.in.escapePressed);
    EXPECT_FALSE(Data().ui.in.enterPressed);
    Tick(303);
    ASSERT_EQ(State(), BoardState::Math4);
    const auto* level = std::get_if<Vel::Math4State>(&s.perTest);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->level, 0);
    EXPECT_EQ(level->streak, 0);
    EXPECT_EQ(s.timer.m_secondsLeft, 60);
    EXPECT_EQ(Data().ui.stateStack.count, 0);
}

// The four MATH tests: a right and a wrong click are counted, the boxes stand in their places,
// the question line is filled in.
TEST_F(SessionTest, EachMathTestScoresItsClicks)
{
    StartGame();
    const struct {
        TestId test;
        bool hasQuestionLine;
        bool owl;
    } cases[] = {{TestId::Math1, true, true}, {TestId::Math2, false, true}, {TestId::Math3, true, false},
                 {TestId::Math4, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Vel::DefOf(c.test).stem);
        Start(c.test);
        const Vel::TestSession& s = Data().session;
        const int left[] = {205, 404, 205, 404};
        const int top[] = {417, 417, 506, 506};
        ASSERT_EQ(s.zoneCount, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s.zones[size_t(i)].left, left[i]);
            EXPECT_EQ(s.zones[size_t(i)].top, top[i]);
        }
        EXPECT_EQ(!s.questionText.empty(), c.hasQuestionLine);
        EXPECT_EQ(s.questionText.find('%'), std::string::npos) << s.questionText;
        EXPECT_EQ(Data().owl.owl.active != 0, c.owl);
        ClickZone(s.correctZone);
        Tick(70);
        ClickZone(WrongZone());
        Tick(70);
        EXPECT_EQ(s.correct, 1);
        EXPECT_EQ(s.mistakes, 1);
        auto ctx = Ctx();
        Vel::BuildMainMenu(ctx);
        Tick();
    }
}

// MATH3's grid: the row or column of a sum question is lit, and every question's text reads
// as the text table has it, its number filled in.
TEST_F(SessionTest, Math3LightsTheRowOrColumnItAddsUp)
{
    StartGame();
    Start(TestId::Math3);
    int seen = 0;
    for (int q = 0; q < 40; ++q) {
        const auto* shown = std::get_if<Vel::Math3Question>(&Data().session.perTest);
        ASSERT_NE(shown, nullptr);
        const std::string& line = Data().session.questionText;
        if (shown->type == 1) {
            EXPECT_EQ(line, "What is the sum of row " + std::to_string(shown->highlightedRow + 1) + "?");
            ++seen;
        } else if (shown->type == 2) {
            EXPECT_EQ(line, "What is the sum of column " + std::to_string(shown->highlightedColumn + 1) + "?");
            ++seen;
        } else {
            EXPECT_EQ(shown->highlightedRow, -1);
            EXPECT_EQ(shown->highlightedColumn, -1);
        }
        D().session.timer.m_secondsLeft = 60; // time enough for forty questions
        ClickZone(Data().session.correctZone);
        Tick(70);
    }
    EXPECT_GT(seen, 0);
}

} // namespace
