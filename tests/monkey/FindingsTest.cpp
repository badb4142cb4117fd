// Faults the monkey found, each played again in the fewest steps that show it.
#include "tests/support/SessionSteps.h"
#include "platform/Keys.h"

namespace {

using Vel::BoardState;
using Findings = QvTest::SessionScenario;

TEST_F(Findings, CloseBoxAgainOverTheQuitQuestionRepaintsWhatItShows)
{
    StartGame();
    Close();
    ASSERT_EQ(State(), BoardState::Dialog);
    // The question asked again over itself shows the plain background, without the owl of the
    // main menu below the first: the frame must lose the owl too (the repaint check of every
    // step is the assertion).
    Close();
    EXPECT_EQ(State(), BoardState::Dialog);
    EXPECT_EQ(Data().ui.stateStack.Peek(), int(BoardState::Dialog));
    ClickKey("DLG_B_NO");
    EXPECT_EQ(State(), BoardState::Dialog);
}

} // namespace
