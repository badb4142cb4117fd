// The test session's common part: a start that forgets the last test, and the first play
// screen built from each test's row of the table.
#include "tests/support/BoardFixture.h"

#include "platform/Keys.h"

namespace {

using QvTest::BoardFixture;
using Vel::BoardState;
using Vel::TestId;

class TestSessionTest : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        for (const Vel::TestDef& t : Vel::kTests)
            AddText("GB_H_" + std::string(t.stem) + "_TITLE,24,40," + t.stem);
    }
};

TEST_F(TestSessionTest, EveryTestStartsOnItsFirstPlayStateWithItsClockAndTitle)
{
    for (const Vel::TestDef& t : Vel::kTests) {
        auto ctx = m_board->Ctx();
        Vel::StartTest(ctx, t.id);
        EXPECT_EQ(m_board->State(), BoardState::ReadySetGo) << t.stem;
        Vel::BuildTestScreen(ctx);
        const Vel::BoardData& d = m_board->d;
        EXPECT_EQ(m_board->State(), t.firstState) << t.stem;
        EXPECT_EQ(d.session.current, t.id);
        EXPECT_EQ(d.session.timer.m_secondsLeft, t.seconds) << t.stem;
        ASSERT_EQ(d.ui.LabelCount(Vel::LayoutId::GameBoard), 1) << t.stem;
        EXPECT_EQ(d.ui.Label(Vel::LayoutId::GameBoard, 0).text, t.stem);
        // The menu button everywhere but on MEMORY1's memorising screen, which has its own.
        EXPECT_EQ(d.ui.ButtonCount(Vel::LayoutId::GameBoard), t.id == TestId::Memory1 ? 0 : 1) << t.stem;
        EXPECT_EQ(int(d.ui.currentLayout), QvTest::kLayoutGameBoard);
    }
}

// Nothing of the last test reaches the next: its counts, a mark still fading, an Escape or an
// Enter the last test left pending.
TEST_F(TestSessionTest, AStartForgetsTheLastTest)
{
    auto ctx = m_board->Ctx();
    Vel::StartTest(ctx, TestId::Math1);
    Vel::BuildTestScreen(ctx);
    Vel::BoardData& d = m_board->d;
    d.session.correct = 7;
    d.session.mistakes = 3;
    d.session.tick.ShowMark(0, 100, 100, d.updateCount);
    d.ui.in.escapePressed = true;
    d.ui.in.enterPressed = true;

    Vel::StartTest(ctx, TestId::Analysis1);
    EXPECT_EQ(d.session.correct, 0);
    EXPECT_EQ(d.session.mistakes, 0);
    EXPECT_EQ(d.session.tick.m_phase, Vel::TickClass::kHidden);
    EXPECT_FALSE(d.ui.in.escapePressed);
    EXPECT_FALSE(d.ui.in.enterPressed);
    EXPECT_EQ(d.session.current, TestId::Analysis1);
}

} // namespace
