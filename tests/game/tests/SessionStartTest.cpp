// The first play screen of every test, built from its row of the table of tests with the
// shipped texts.
#include "tests/support/SessionSteps.h"

namespace {

using Vel::BoardState;
using Vel::TestId;

using SessionStartTest = QvTest::SessionScenario;

TEST_F(SessionStartTest, EveryTestStartsOnItsFirstPlayStateWithItsClockAndTitle)
{
    StartGame();
    for (const Vel::TestDef& t : Vel::kTests) {
        auto ctx = Ctx();
        Vel::StartTest(ctx, t.id);
        EXPECT_EQ(State(), BoardState::ReadySetGo) << t.stem;
        Vel::BuildTestScreen(ctx);
        const Vel::BoardData& d = Data();
        EXPECT_EQ(State(), t.firstState) << t.stem;
        EXPECT_EQ(d.session.current, t.id);
        EXPECT_EQ(d.session.timer.m_secondsLeft, t.seconds) << t.stem;
        ASSERT_GE(d.ui.LabelCount(Vel::LayoutId::GameBoard), 1) << t.stem;
        const int title = d.ui.Label(Vel::LayoutId::GameBoard, 0).textIndex;
        EXPECT_EQ(d.texts.table.entries[size_t(title)].key, "GB_H_" + std::string(t.stem) + "_TITLE");
        EXPECT_EQ(d.ui.currentLayout, Vel::LayoutId::GameBoard);
        // The menu button first everywhere but on MEMORY1's memorising screen, which has its own.
        const bool menu = d.ui.ButtonCount(Vel::LayoutId::GameBoard) > 0
                       && d.texts.table.entries[size_t(d.ui.Button(Vel::LayoutId::GameBoard, 0).textIndex)].key == "GB_B_MENU";
        EXPECT_EQ(menu, t.id != TestId::Memory1) << t.stem;
        Tick();
    }
}

} // namespace
