#include "tests/support/BoardFixture.h"

#include "platform/Keys.h"

namespace {

using Vel::BoardState;
using Vel::LayoutId;

// Input as the Board turns it into what the screens read on the next tick.
using BoardInputTest = QvTest::BoardFixture;

TEST_F(BoardInputTest, ReturnsRestoreTheCoveredScreenOrFallBackToTheMainMenu)
{
    BuildTestScreen(BoardState::Math2);
    Step(Vel::OpenGameMenu);
    EXPECT_EQ(m_board->State(), BoardState::GameMenu);
    EXPECT_EQ(Ui().currentLayout, LayoutId::GameMenu);
    Ui().in.enterPressed = true;
    Step(Vel::ReturnFromOverlay);
    EXPECT_EQ(m_board->State(), BoardState::Math2);
    EXPECT_EQ(Ui().currentLayout, LayoutId::GameBoard);
    EXPECT_FALSE(Ui().in.enterPressed);

    // Nothing saved to return to: the main menu rather than a state -1.
    Ui().stateStack.Clear();
    Ui().layoutStack.Clear();
    Vel::SetState(Data(), BoardState::Dialog);
    m_board->KeyDown(Plat::kKeyEscape); // a dialog answered with nothing below it
    m_board->Update();
    EXPECT_EQ(m_board->State(), BoardState::MainMenu);
    EXPECT_EQ(Ui().currentLayout, LayoutId::MainMenu);
}

TEST_F(BoardInputTest, EditingKeysRemoveAtTheCaretAndLeaveAnEmptyFieldAlone)
{
    Vel::ClearTextFields(Ui());
    Vel::AddTextField(Ui(), "AB", Vel::TextFilter::Letters, 48, 460, 16, Vel::TextFont::Menu1);
    Vel::AddTextField(Ui(), "", Vel::TextFilter::Letters, 48, 560, 16, Vel::TextFont::Menu1);
    m_board->KeyDown(Plat::kKeyBackspace);
    EXPECT_EQ(Ui().textFields[0].text, "A");
    m_board->KeyDown(Plat::kKeyLeft); // moves the caret, deletes nothing
    EXPECT_EQ(Ui().textFields[0].text, "A");
    m_board->KeyDown(Plat::kKeyDelete);
    EXPECT_EQ(Ui().textFields[0].text, "");
    for (int key : {Plat::kKeyBackspace, Plat::kKeyLeft, Plat::kKeyDelete, Plat::kKeyRight, Plat::kKeyEnd})
        m_board->KeyDown(key);
    EXPECT_EQ(Ui().textFields[0].text, "");
    m_board->KeyDown(Plat::kKeyTab);
    EXPECT_EQ(Ui().currentTextField, 1);
    m_board->KeyDown(Plat::kKeyTab);
    EXPECT_EQ(Ui().currentTextField, 0); // wraps
    m_board->KeyDown(Plat::kKeyReturn);
    EXPECT_TRUE(Ui().in.enterPressed);
    m_board->KeyDown('A');
    EXPECT_FALSE(Ui().in.enterPressed);
}

TEST_F(BoardInputTest, AClickInsideAFieldMakesItCurrentAndOneBetweenFieldsChangesNothing)
{
    Vel::ClearTextFields(Ui());
    // The first field's box is 180..300 x 306..402.
    Vel::AddTextField(Ui(), "", Vel::TextFilter(1), 180, 370, 2, Vel::TextFont::Menu1);
    Vel::AddTextField(Ui(), "", Vel::TextFilter(1), 412, 370, 4, Vel::TextFont::Menu1);
    const struct {
        int x, y, current;
        bool used;
    } clicks[] = {{350, 370, 0, false}, {412, 306, 1, true}, {300, 402, 0, true}, {301, 370, 0, false}};
    for (const auto& c : clicks) {
        const size_t sounds = m_app.m_played.size();
        PressAt(c.x, c.y);
        Step(Vel::UpdateTextFields);
        EXPECT_EQ(Ui().currentTextField, c.current) << c.x << "," << c.y;
        EXPECT_EQ(Ui().in.clickCount, c.used ? 0 : 1) << c.x << "," << c.y;
        EXPECT_EQ(m_app.m_played.size(), sounds + (c.used ? 1 : 0));
        m_board->MouseUp(c.x, c.y, 1);
    }
}

TEST_F(BoardInputTest, AClickIntoAnotherFieldSelectsItAndOneInTheCurrentFieldPlacesTheCaret)
{
    Vel::ClearTextFields(Ui());
    // The text from x 72, 10 pixels a letter.
    Vel::AddTextField(Ui(), "ABCD", Vel::TextFilter(1), 48, 460, 16, Vel::TextFont::Menu1);
    Vel::AddTextField(Ui(), "EFGH", Vel::TextFilter(1), 48, 560, 16, Vel::TextFont::Menu1);
    const struct {
        int x, y;
        int current;
        std::pair<int, int> selection;
    } clicks[] = {
        {400, 560, 1, {0, 4}}, // into the other field: all of it
        {93, 560, 1, {2, 2}},  // again in it: the nearest gap, between F and G
        {60, 560, 1, {0, 0}},  // left of the text: its start
        {400, 460, 0, {0, 4}},
        {400, 460, 0, {4, 4}}, // far right of the text: its end
    };
    for (const auto& c : clicks) {
        PressAt(c.x, c.y);
        Step(Vel::UpdateTextFields);
        m_board->MouseUp(c.x, c.y, 1);
        ASSERT_EQ(Ui().currentTextField, c.current) << c.x << "," << c.y;
        EXPECT_EQ(Vel::SelectionOf(Ui().textFields[size_t(c.current)]), c.selection) << c.x << "," << c.y;
    }
}

TEST_F(BoardInputTest, APressOverNoButtonDraggedOntoOneActsOnTheNextTick)
{
    Step(Vel::BuildMainMenu);
    const Vel::LayoutItem& quit = Button(LayoutId::MainMenu, 4);
    PressAt(790, 300); // beside every button and the owl's balloon
    m_board->Update();
    EXPECT_EQ(m_board->State(), BoardState::MainMenu);
    EXPECT_EQ(Ui().in.clickCount, 1); // still pending while held
    m_board->MouseDrag(quit.left + 5, quit.top + 5);
    m_board->Update();
    EXPECT_EQ(m_board->State(), BoardState::Dialog);
    EXPECT_EQ(Ui().in.clickCount, 0);
    EXPECT_EQ(Count(QvTest::kClickSound), 1);
}

TEST_F(BoardInputTest, AQuickTapBetweenTwoTicksStillActsOnceAndAHeldPressEndsAtRelease)
{
    Step(Vel::BuildMainMenu);
    const Vel::LayoutItem& quit = Button(LayoutId::MainMenu, 4);
    PressAt(quit.left + 5, quit.top + 5);
    m_board->MouseUp(quit.left + 5, quit.top + 5, 1); // before any tick saw the press
    m_board->Update();
    EXPECT_EQ(m_board->State(), BoardState::Dialog);
    EXPECT_EQ(Count(QvTest::kClickSound), 1);

    // A tap beside every button is gone after one tick, not left to act later.
    Step(Vel::BuildMainMenu);
    PressAt(10, 10);
    m_board->MouseUp(10, 10, 1);
    m_board->Update();
    EXPECT_EQ(Ui().in.clickCount, 0);
    m_board->MouseMove(quit.left + 5, quit.top + 5);
    m_board->Update();
    EXPECT_EQ(m_board->State(), BoardState::MainMenu);

    // A press a tick has seen ends with its release.
    PressAt(10, 10);
    m_board->Update();
    m_board->MouseUp(10, 10, 1);
    EXPECT_EQ(Ui().in.clickCount, 0);
}

TEST_F(BoardInputTest, OnlyASingleLeftPressActs)
{
    for (int clickCount : {2, -1, -2, 3}) {
        Step(Vel::BuildMainMenu);
        const Vel::LayoutItem& quit = Button(LayoutId::MainMenu, 4);
        m_board->MouseMove(quit.left + 5, quit.top + 5);
        m_board->MouseDown(quit.left + 5, quit.top + 5, clickCount);
        m_board->Update();
        EXPECT_EQ(m_board->State(), BoardState::MainMenu) << clickCount;
        m_board->MouseUp(0, 0, 1);
    }
}

} // namespace
