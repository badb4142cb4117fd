/*
 * Checks, for every value of the Board's state, which music it starts, which shared tick steps it
 * runs and whether it draws, then follows single cases through pausing, the owl's balloon and
 * voice, Escape, the quit question and the in-test game menu. The fixture's BuildTestScreen or
 * SetState puts the Board in a state, input goes through KeyDown, PressAt and MouseUp, and Update
 * runs one tick. A press stays pending until MouseUp, so every test releases it before the next
 * press. The stacks of covered states and layouts survive between cases unless a test clears them.
 */
#include "tests/support/BoardFixture.h"

#include "platform/Keys.h"

namespace {

using QvTest::BoardFixture;
using Vel::BoardState;
using Vel::LayoutId;

// The two tables below have one entry per state value. The static_assert stops the build if the
// music string's length stops matching that count.
constexpr int kStates = Vel::kBoardStateValues;

// One character per state 0..47. Music: 0/1/2 a track, S silence, - unchanged.
constexpr char kMusic[] = "01--0------SSSSSSS-SSSS-SSSSSSS-SSSS-1-22--22-1-";
// The common steps of each state's tick: T the test clock, M the in-test menu, F the fields.
constexpr const char* kSteps[kStates] = {
    "", "", "", "", "", "", "", "", "", "", "",        // 0..10
    "TMF", "TMF", "TMF", "TM", "", "TF", "",           // 11..17
    "", "TM", "TM", "TM", "TM", "", "TM", "TM",        // 18..25
    "TM", "TM", "TM", "TM", "TM", "", "TM", "TM",      // 26..33
    "TM", "TM", "", "", "", "", "", "", "", "", "F", "", "", "", // 34..47
};
static_assert(sizeof kMusic == kStates + 1);

// An empty entry means the state runs none of the steps.
bool Has(const char* steps, char step) { return std::string(steps).find(step) != std::string::npos; }

using BoardStatesTest = BoardFixture;

// Each state is entered with nothing playing. An 'S' must log a bare stop, a digit must log a stop
// and then a fade into that track, and '-' must log nothing.
TEST_F(BoardStatesTest, EachStatePlaysItsMusic)
{
    for (int s = 0; s < kStates; ++s) {
        QvTest::RecordingMusic& music = *m_app.m_music;
        music.m_playing.clear();
        music.m_log.clear();
        Vel::SetState(Data(), BoardState(s));
        Step(Vel::PlayStateMusic);
        std::string expected;
        if (kMusic[s] == 'S')
            expected = "stop ";
        else if (kMusic[s] != '-')
            expected = std::string("stop fade:") + kMusic[s] + " ";
        EXPECT_EQ(music.m_log, expected) << "state " << s;
        // A started track must use offset -1, speed 0.002 and looping. A second call on the same
        // state has to leave it alone, so the log stays empty.
        if (kMusic[s] >= '0' && kMusic[s] <= '2') {
            EXPECT_EQ(music.m_lastOffset, -1);
            EXPECT_DOUBLE_EQ(music.m_lastSpeed, 0.002);
            EXPECT_FALSE(music.m_lastNoLoop);
            // A track that already plays goes on undisturbed.
            music.m_log.clear();
            Step(Vel::PlayStateMusic);
            EXPECT_EQ(music.m_log, "") << "state " << s;
        }
    }
}

TEST_F(BoardStatesTest, EachStateRunsItsCommonStepsAndOnlyThose)
{
    // Three probes per state, one for each letter of its kSteps entry. Each probe rebuilds the
    // test screen so the earlier probe leaves nothing behind.
    for (int s = 0; s < kStates; ++s) {
        const char* steps = kSteps[s];
        // The clock: a second is due.
        BuildTestScreen(BoardState(s));
        Data().session.timer.Start(30, 0);
        // Moving the last second 100 ticks back makes a second overdue. A state with 'T' takes 30
        // down to 29 on this one tick, and any other state leaves it at 30.
        Data().session.lastSecondTick = Data().updateCount - 100;
        m_board->Update();
        EXPECT_EQ(Data().session.timer.m_secondsLeft, Has(steps, 'T') ? 29 : 30) << "state " << s;

        // The menu: a click on the test screen's menu button, then Escape alone.
        BuildTestScreen(BoardState(s));
        const Vel::LayoutItem& menu = Button(LayoutId::GameBoard, 0);
        PressAt(menu.left + 1, menu.top + 1);
        m_board->Update();
        // The GameMenu state is left out because it would pass this check without any click.
        EXPECT_EQ(m_board->State() == BoardState::GameMenu && s != int(BoardState::GameMenu), Has(steps, 'M'))
            << "state " << s;
        m_board->MouseUp(0, 0, 1);
        BuildTestScreen(BoardState(s));
        // The flag is set directly, not through KeyDown, so only the tick's own handling of Escape
        // is tested. A state that acts on it must consume it.
        Ui().in.escapePressed = true;
        m_board->Update();
        if (Has(steps, 'M')) {
            EXPECT_EQ(m_board->State(), BoardState::GameMenu) << "state " << s;
            EXPECT_FALSE(Ui().in.escapePressed);
        }

        // The fields: a click into the second field.
        BuildTestScreen(BoardState(s));
        Vel::AddTextField(Ui(), "", Vel::TextFilter(2), 48, 300, 16, Vel::TextFont::Menu1);
        Vel::AddTextField(Ui(), "", Vel::TextFilter(2), 48, 460, 16, Vel::TextFont::Menu1);
        // The point (60, 450) lies in the second field's box and not the first's, so only a state
        // that runs 'F' moves the current field from 0 to 1.
        PressAt(60, 450);
        m_board->Update();
        EXPECT_EQ(Ui().currentTextField, Has(steps, 'F') ? 1 : 0) << "state " << s;
        m_board->MouseUp(0, 0, 1);
        // Clearing both stacks keeps what one state saved from becoming the covered screen of the
        // next.
        Ui().stateStack.Clear();
        Ui().layoutStack.Clear();
    }
}

TEST_F(BoardStatesTest, EveryStateDrawsItsScreenAndTheUnusedOnesNothing)
{
    Vel::MemoryImage screen;
    ASSERT_TRUE(screen.Create(800, 600));
    for (int s = 0; s < kStates; ++s) {
        Vel::Graphics g(&screen);
        BuildTestScreen(BoardState(s));
        // A dialog draws the screen it covers, so a covered state is pushed first.
        Ui().stateStack.Push(int(BoardState::MainMenu)); // what a dialog covers
        m_board->Draw(&g);
        // The bottom-right pixel, without its alpha byte, is still black only when the state drew
        // nothing. States 18, 23 and 31 are the ones expected to draw nothing, and kMusic and
        // kSteps also give them no music and no steps.
        const uint32_t corner = screen.GetBits()[size_t(599) * 800 + 799] & 0xFFFFFF;
        const bool unused = s == 18 || s == 23 || s == 31;
        EXPECT_EQ(corner == 0, unused) << "state " << s << " corner " << std::hex << corner;
        Ui().stateStack.Clear();
    }
}

TEST_F(BoardStatesTest, APausedBoardStandsStillAndShowsPaused)
{
    BuildTestScreen(BoardState::Math1);
    Data().session.timer.Start(30, 0);
    // The last second lies far back, so an unpaused tick would count a second down at once.
    Data().session.lastSecondTick = -200;
    PressAt(5, 5);
    m_board->Pause(true);
    // 300 paused updates must not advance the tick count or the clock, and must not use the
    // pending click.
    for (int i = 0; i < 300; ++i)
        m_board->Update();
    EXPECT_EQ(Data().updateCount, 0);
    EXPECT_EQ(Data().session.timer.m_secondsLeft, 30);
    EXPECT_EQ(Ui().in.clickCount, 1);

    Vel::MemoryImage screen;
    ASSERT_TRUE(screen.Create(800, 600));
    Vel::Graphics g(&screen);
    m_board->Draw(&g);
    // A panel (the dialog box, 160 x 120, centred: 320..480 x 240..360) over the start screen,
    // "PAUSED" in its head: 60 pixels wide from 370, its baseline 66 below the panel's top.
    const uint32_t* px = screen.GetBits();
    // These are a dark pixel of the word, the white of the panel, and the blue of the start screen
    // outside the panel.
    EXPECT_EQ(px[size_t(300) * 800 + 375] & 0xFFFFFF, 0u);
    EXPECT_EQ(px[size_t(250) * 800 + 330] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px[size_t(300) * 800 + 300] & 0xFFFFFF, 0x0000FFu);

    m_board->Pause(false);
    m_board->Pause(false); // an extra resume is not a credit for the next pause
    // After two resumes the count must be 0 and not -1, so one later Pause still pauses.
    EXPECT_EQ(Data().pauseCount, 0);
    // After resuming, the overdue second is counted on the very first tick.
    m_board->Update();
    EXPECT_EQ(Data().updateCount, 1);
    EXPECT_EQ(Data().session.timer.m_secondsLeft, 29);
}

TEST_F(BoardStatesTest, AClickOnTheBalloonNeverReachesTheButtonBelow)
{
    Step(Vel::BuildMainMenu);
    // The text key is registered first, because AddButton looks its label up by that key.
    AddText("T_B_UNDER,100,20,UNDER"); // inside the balloon at (8, 8) .. (528, 188)
    Vel::AddButton(Ui(), Data().texts.table, LayoutId::MainMenu, Vel::TextFont::Menu1, "T_B_UNDER",
                   Vel::ButtonStyle::Button1);
    const Vel::LayoutItem& quit = Button(LayoutId::MainMenu, 4);
    Data().owl.owl.active = 1;
    Data().owl.owl.textLength = 40;
    // Placing the owl 10 pixels up and left of the quit button puts the balloon over it. The press
    // then lands inside the balloon.
    Data().owl.owl.x = quit.left - 10; // the balloon over the quit button
    Data().owl.owl.y = quit.top - 10;
    PressAt(quit.left + 5, quit.top + 5);
    m_board->Update();
    EXPECT_EQ(m_board->State(), BoardState::MainMenu);
    EXPECT_EQ(Ui().in.clickCount, 0);
    // Clicking the balloon shows all 40 letters at once and uses up the click. Nothing reaches the
    // button, so no click sound plays.
    EXPECT_EQ(Data().owl.owl.revealed, 40); // the owl took the click
    EXPECT_EQ(Count(QvTest::kClickSound), 0);
}

TEST_F(BoardStatesTest, VoiceSoundsAtMostEveryThirteenTicksOnlyWhileTheOwlTypes)
{
    const struct {
        bool voiceOn;
        bool typing;
        int expected; // in 130 ticks
    } cases[] = {{true, true, 10}, {false, true, 0}, {true, false, 0}};
    for (const auto& c : cases) {
        Step(Vel::BuildMainMenu);
        m_app.m_played.clear();
        Vel::CurrentPlayer(Data()).voice = c.voiceOn ? 1 : 0;
        Data().owl.owl.active = 1;
        Data().owl.owl.textLength = 100;
        Data().owl.owl.revealed = c.typing ? 0 : 100;
        // Counting from the current tick, the voice is first due 13 ticks later. In 130 ticks it
        // sounds at 13, 26, up to 130, which is ten times.
        Data().owl.lastVoiceTick = Data().updateCount;
        std::vector<int> ticks;
        for (int i = 0; i < 130; ++i) {
            const size_t before = m_app.m_played.size();
            m_board->Update();
            if (m_app.m_played.size() > before) {
                ticks.push_back(Data().updateCount);
                const int id = m_app.m_played.back();
                EXPECT_GE(id, QvTest::kFirstVoiceSound);
                EXPECT_LT(id, QvTest::kFirstVoiceSound + 5);
            }
        }
        EXPECT_EQ(int(ticks.size()), c.expected) << c.voiceOn << c.typing;
        for (size_t i = 1; i < ticks.size(); ++i)
            EXPECT_EQ(ticks[i] - ticks[i - 1], 13);
    }
}

TEST_F(BoardStatesTest, TheOwlAndTheMarkStandStillUnderTheDialogAndTheGameMenu)
{
    for (BoardState s : {BoardState::Dialog, BoardState::GameMenu, BoardState::Math1}) {
        BuildTestScreen(s);
        // The value -1 marks an owl that has never updated. A tick that runs the owl overwrites
        // it.
        Data().owl.owl.lastUpdateTick = -1;
        // A newly shown mark starts at alpha 0. It stays at 0 only if no tick advances its fade.
        Data().session.mark.ShowMark(0, 10, 10, Data().updateCount);
        for (int i = 0; i < 10; ++i)
            m_board->Update();
        const bool frozen = s != BoardState::Math1;
        EXPECT_EQ(Data().owl.owl.lastUpdateTick == -1, frozen) << int(s);
        EXPECT_EQ(Data().session.mark.m_alpha == 0, frozen) << int(s);
        Ui().stateStack.Clear();
        Ui().layoutStack.Clear();
    }
}

TEST_F(BoardStatesTest, EscapeIsKeptOnlyWhereItIsACommand)
{
    BuildTestScreen(BoardState::Language1);
    // On this test screen a held Escape keeps the flag set through its repeats. Any other key then
    // drops it.
    m_board->KeyDown(Plat::kKeyEscape);
    m_board->KeyDown(Plat::kKeyEscape); // a held key repeats
    EXPECT_TRUE(Ui().in.escapePressed);
    m_board->KeyDown(Plat::kKeyShift);
    EXPECT_FALSE(Ui().in.escapePressed);

    m_board->KeyDown(Plat::kKeyEscape);
    // On the main menu the pending Escape survives another key.
    Vel::SetState(Data(), BoardState::MainMenu);
    m_board->KeyDown(Plat::kKeyShift);
    EXPECT_TRUE(Ui().in.escapePressed);
}

TEST_F(BoardStatesTest, TheQuitQuestionReturnsOnNoOrEscapeAndQuitsOnYes)
{
    const struct {
        const char* answer;
        int quits;
    } cases[] = {{"no", 0}, {"escape", 0}, {"yes", 1}};
    for (const auto& c : cases) {
        m_app.m_quits = 0;
        Step(Vel::BuildMainMenu);
        m_board->ShowQuitDialog();
        ASSERT_EQ(m_board->State(), BoardState::Dialog);
        const std::string answer = c.answer;
        if (answer == "escape") {
            m_board->KeyDown(Plat::kKeyEscape);
        } else {
            // Dialog button 0 is yes and button 1 is no.
            const Vel::LayoutItem& b = Button(LayoutId::Dialog, answer == "yes" ? 0 : 1);
            PressAt(b.left + 1, b.top + 1);
        }
        m_board->Update();
        EXPECT_EQ(m_board->State(), BoardState::MainMenu) << c.answer;
        // The state is back at the main menu after the answering tick, but the quit is counted
        // only on the next tick.
        m_board->Update();
        EXPECT_EQ(m_app.m_quits, c.quits) << c.answer;
        m_board->MouseUp(0, 0, 1);
    }
}

TEST_F(BoardStatesTest, AClickAndAnEscapeInOneTickAnswerOnceAndReturnOneLevel)
{
    BuildTestScreen(BoardState::Math1);
    Step(Vel::OpenGameMenu);
    {
        Vel::BoardCtx ctx = Ctx();
        Vel::OpenDialog(ctx, Vel::DialogKind::MainMenu, Vel::DialogStyle::YesNo, "H", "T");
    }
    const Vel::LayoutItem& no = Button(LayoutId::Dialog, 1);
    // A click on No and an Escape in the same tick must answer the dialog only once. The Board
    // goes back one level to the game menu, and the test stays saved below it.
    PressAt(no.left + 1, no.top + 1);
    m_board->KeyDown(Plat::kKeyEscape);
    m_board->Update();
    EXPECT_EQ(m_board->State(), BoardState::GameMenu);
    EXPECT_EQ(Ui().stateStack.count, 1);
    m_board->MouseUp(0, 0, 1);

    // The menu button and Escape together open the game menu once, and it stays open.
    BuildTestScreen(BoardState::Math1);
    Ui().stateStack.Clear();
    const Vel::LayoutItem& menu = Button(LayoutId::GameBoard, 0);
    // The menu button and Escape in the same tick must open the game menu once, and the next tick
    // must not close it.
    PressAt(menu.left + 1, menu.top + 1);
    m_board->KeyDown(Plat::kKeyEscape);
    m_board->Update();
    m_board->MouseUp(0, 0, 1);
    m_board->Update();
    EXPECT_EQ(m_board->State(), BoardState::GameMenu);
    EXPECT_EQ(Ui().stateStack.count, 1);
}

TEST_F(BoardStatesTest, TheGameMenuReturnsToTheTestWithItsTimeAfterANoToLeaving)
{
    BuildTestScreen(BoardState::Math3);
    Data().session.timer.Start(45, 0);
    Data().session.lastSecondTick = Data().updateCount;
    m_board->KeyDown(Plat::kKeyEscape);
    m_board->Update();
    ASSERT_EQ(m_board->State(), BoardState::GameMenu);
    // Opening the game menu from the test switches the music to track 2.
    EXPECT_EQ(m_app.m_music->m_log, "stop fade:2 ");

    // The helper presses, runs one tick and then releases, so each button acts on exactly one
    // tick.
    const auto press = [&](LayoutId layout, int button) {
        const Vel::LayoutItem& b = Button(layout, button);
        PressAt(b.left + 1, b.top + 1);
        m_board->Update();
        m_board->MouseUp(0, 0, 1);
    };
    press(LayoutId::GameMenu, 0); // main menu?
    ASSERT_EQ(m_board->State(), BoardState::Dialog);
    press(LayoutId::Dialog, 1); // no
    EXPECT_EQ(m_board->State(), BoardState::GameMenu);
    // While the game menu is open the test's clock must stay at 45 seconds.
    for (int i = 0; i < 500; ++i)
        m_board->Update(); // the test's clock stands still meanwhile
    // Game menu button 2 goes back to the test, with its layout and its time, and leaves the state
    // stack empty.
    press(LayoutId::GameMenu, 2); // continue
    EXPECT_EQ(m_board->State(), BoardState::Math3);
    EXPECT_EQ(Ui().currentLayout, LayoutId::GameBoard);
    EXPECT_EQ(Data().session.timer.m_secondsLeft, 45);
    EXPECT_EQ(Ui().stateStack.count, 0);

    m_board->KeyDown(Plat::kKeyEscape);
    m_board->Update();
    press(LayoutId::GameMenu, 0);
    // Answering yes leaves the test. One more tick brings the main menu with nothing saved on the
    // stack.
    press(LayoutId::Dialog, 0); // yes: the test is left without a result
    m_board->Update();
    EXPECT_EQ(m_board->State(), BoardState::MainMenu);
    EXPECT_EQ(Ui().stateStack.count, 0);
}

} // namespace
