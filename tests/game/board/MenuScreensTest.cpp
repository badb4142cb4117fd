// The menus played through the game: the options' sliders and boxes, the credits, the quit
// question over another dialog, the game menu's options and the owl's balloon under overlays.
#include "tests/support/Scenario.h"

#include "game/assets/ResourceIds.h"
#include "platform/Keys.h"
#include "game/board/Screens.h"
#include "tests/support/BoardProbe.h"

#include <algorithm>

namespace {

using Vel::BoardState;

constexpr int kMusicBarY = 180; // inside the music slider's row, 171..203
constexpr int kSoundBarY = 230; // inside the sound slider's row, 213..245
constexpr int kFullScreenBoxX = 480, kFullScreenBoxY = 310;

class MenuScreensTest : public QvTest::Scenario {
protected:
    void Mouse(Plat::EventType type, int x, int y)
    {
        Plat::Event e = QvTest::GameTestApp::Event(type);
        e.x = x;
        e.y = y;
        m_app->m_null->Inject(e);
    }
    // Presses at `fromX`, drags to `toX` on the same row and holds the button there.
    void DragAndHold(int fromX, int toX, int y)
    {
        Mouse(Plat::EventType::MouseMove, fromX, y);
        Mouse(Plat::EventType::MouseDown, fromX, y);
        StepWithInput();
        for (int x = fromX; x != toX; x += toX > fromX ? 8 : -8) {
            Mouse(Plat::EventType::MouseMove, x, y);
            StepWithInput();
        }
        Mouse(Plat::EventType::MouseMove, toX, y);
        StepWithInput();
    }
    void Release(int x, int y)
    {
        Mouse(Plat::EventType::MouseUp, x, y);
        StepWithInput();
    }
    int Played(int sound) const { return int(std::count(m_app->m_played.begin(), m_app->m_played.end(), sound)); }
    const Vel::PlayerProfile& Current() const { return Vel::CurrentPlayer(Data()); }
    void EnrolAnna()
    {
        ClickKey("MM_B_ENROL");
        Type("anna");
        Press(Plat::kKeyReturn);
        Press(Plat::kKeyReturn);
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
};

TEST_F(MenuScreensTest, SlidersFullyRightGiveSevenEighthsAndTheSampleSoundsOnceOnRelease)
{
    StartGame();
    ClickKey("MM_B_OPTIONS");
    ASSERT_EQ(State(), BoardState::Options);

    DragAndHold(400, 504, kMusicBarY);
    EXPECT_DOUBLE_EQ(Current().musicVolume, 0.875);
    DragAndHold(504, 392, kMusicBarY); // the bar's left end is silence
    EXPECT_DOUBLE_EQ(Current().musicVolume, 0.0);
    Release(392, kMusicBarY);
    EXPECT_EQ(Played(Vel::SOUND_SUCCESS), 0) << "the music slider plays no sample";

    DragAndHold(400, 504, kSoundBarY);
    EXPECT_DOUBLE_EQ(Current().sfxVolume, 0.875);
    Tick(20);
    EXPECT_EQ(Played(Vel::SOUND_SUCCESS), 0) << "no sample while the button is held";
    Release(504, kSoundBarY); // no move after the release
    EXPECT_EQ(Played(Vel::SOUND_SUCCESS), 1);
    Tick(50);
    EXPECT_EQ(Played(Vel::SOUND_SUCCESS), 1);
}

TEST_F(MenuScreensTest, AScreenModeChangeWaitsForLeavingAndOutlastsTheCredits)
{
    const struct {
        const char* leave;
        bool windowed;
    } cases[] = {{"back", true}, {"escape", true}, {"credits", true}};
    for (const auto& c : cases) {
        StartGame();
        ASSERT_FALSE(m_app->IsWindowed()) << "a new slot starts full screen";
        ClickKey("MM_B_OPTIONS");
        ClickAt(kFullScreenBoxX, kFullScreenBoxY);
        EXPECT_EQ(Data().menus.fullScreenBox, 0);
        Tick(10);
        EXPECT_FALSE(m_app->IsWindowed()) << c.leave;
        EXPECT_EQ(Current().fullscreen, 1) << c.leave;
        const std::string leave = c.leave;
        if (leave == "back") {
            ClickKey("OP_B_BACK");
        } else if (leave == "escape") {
            Press(Plat::kKeyEscape);
        } else {
            ClickKey("OP_B_CREDITS");
            ASSERT_EQ(State(), BoardState::Credits);
            ClickAt(100, 300);
            ASSERT_EQ(State(), BoardState::Options) << "the credits go back to the options";
            EXPECT_FALSE(m_app->IsWindowed()) << "still waiting for the options to be left";
            EXPECT_EQ(Data().menus.fullScreenBox, 0) << "the box keeps the choice";
            ClickKey("OP_B_BACK");
        }
        EXPECT_EQ(State(), BoardState::MainMenu) << c.leave;
        EXPECT_EQ(m_app->IsWindowed(), c.windowed) << c.leave;
        EXPECT_EQ(Current().fullscreen, c.windowed ? 0 : 1) << c.leave;
        m_app.reset();
        std::filesystem::remove_all(UserData());
    }
}

TEST_F(MenuScreensTest, TheVoiceBoxFlipsAtOnce)
{
    StartGame();
    ClickKey("MM_B_OPTIONS");
    ASSERT_EQ(Current().voice, 1);
    ClickAt(480, 270);
    EXPECT_EQ(Current().voice, 0);
    ClickAt(480, 270);
    EXPECT_EQ(Current().voice, 1);
}

TEST_F(MenuScreensTest, AnyClickLeavesTheCreditsWhichScrollAndFade)
{
    StartGame();
    ClickKey("MM_B_OPTIONS");
    ClickKey("OP_B_CREDITS");
    ASSERT_EQ(State(), BoardState::Credits);
    EXPECT_EQ(Data().menus.creditScrollY, 560);
    Seconds(2); // one pixel up every fifth tick
    EXPECT_EQ(Data().menus.creditScrollY, 560 - 40);
    // The first line at 520 is 40 pixels into its fade-in: (70 - 40) / 70 of full.
    EXPECT_EQ(Data().menus.creditAlpha[0], int(30.0 / 70.0 * 255.0));
    EXPECT_EQ(Data().menus.creditAlpha[1], 0); // 552: still below the fade
    ClickAt(150, 120); // nowhere near the DONE button
    EXPECT_EQ(State(), BoardState::Options);
    ClickKey("OP_B_BACK");
    EXPECT_EQ(State(), BoardState::MainMenu);
    EXPECT_EQ(Data().ui.stateStack.count, 0);
}

// The credits are one step down from the options, over the main menu or over a test: DONE
// leads back up to those options with their buttons, and the options' BACK on to where they
// were opened from.
TEST_F(MenuScreensTest, TheCreditsGoBackToTheOptionsTheyWereOpenedFrom)
{
    for (const Vel::OptionsOrigin origin : {Vel::OptionsOrigin::MainMenu, Vel::OptionsOrigin::GameMenu}) {
        const bool fromTest = origin == Vel::OptionsOrigin::GameMenu;
        SCOPED_TRACE(fromTest ? "from the game menu" : "from the main menu");
        StartGame();
        EnrolAnna();
        Vel::BoardCtx ctx = Vel::BoardProbe::Ctx(*m_app->m_board);
        if (fromTest) {
            Vel::SetState(ctx.d, BoardState::Math1);
            Vel::OpenGameMenu(ctx);
            Tick(1);
            ClickKey("GM_B_OPTIONS");
        } else {
            ClickKey("MM_B_OPTIONS");
        }
        ASSERT_EQ(State(), BoardState::Options);
        const int depth = Data().ui.stateStack.count;
        for (const char* done : {"CS_B_DONE", "a click anywhere"}) {
            ClickKey("OP_B_CREDITS");
            ASSERT_EQ(State(), BoardState::Credits);
            if (std::string_view(done) == "CS_B_DONE")
                ClickKey(done);
            else
                ClickAt(150, 120);
            EXPECT_EQ(State(), BoardState::Options) << done;
            EXPECT_EQ(Data().menus.optionsOrigin, origin) << done;
            EXPECT_EQ(Data().ui.stateStack.count, depth) << done;
            EXPECT_TRUE(HasButton("OP_B_BACK")) << done;
        }
        ClickKey("OP_B_BACK");
        EXPECT_EQ(State(), fromTest ? BoardState::GameMenu : BoardState::MainMenu);
        if (fromTest) {
            ClickKey("GM_B_CONTINUE");
            EXPECT_EQ(State(), BoardState::Math1);
        }
        EXPECT_EQ(Data().ui.stateStack.count, 0);
        m_app.reset();
        std::filesystem::remove_all(UserData());
    }
}

TEST_F(MenuScreensTest, EmptySlotDestinationsOpenTheNewPlayerScreenFirst)
{
    for (const char* key : {"MM_B_DAILYEXAM", "MM_B_PRACTICE", "MM_B_REPORTCARD"}) {
        StartGame();
        ClickKey(key);
        EXPECT_EQ(State(), BoardState::ProfileNew) << key;
        EXPECT_TRUE(Data().players.enrolmentPending) << key;
        m_app.reset();
        std::filesystem::remove_all(UserData());
    }
    // With a player the practice goes straight on, and back leads home.
    StartGame();
    EnrolAnna();
    ClickKey("MM_B_PRACTICE");
    EXPECT_EQ(State(), BoardState::PracticeSelect);
    ClickKey("PS_B_BACK");
    EXPECT_EQ(State(), BoardState::MainMenu);
}

TEST_F(MenuScreensTest, ClosingTheWindowOverADialogStacksTheQuitQuestionAndNoRestoresTheFirst)
{
    StartGame();
    EnrolAnna();
    ClickKey("MM_B_ENROL");
    ClickKey("PR_B_DELETE"); // the only player: a notice with OK
    ASSERT_EQ(State(), BoardState::Dialog);
    const std::string notice = Data().menus.dialog.header;
    Close();
    ASSERT_EQ(State(), BoardState::Dialog);
    EXPECT_EQ(Data().menus.dialog.kind, Vel::DialogKind::Quit);
    EXPECT_TRUE(HasButton("DLG_B_NO"));
    ClickKey("DLG_B_NO");
    EXPECT_EQ(State(), BoardState::Dialog);
    EXPECT_EQ(Data().menus.dialog.kind, Vel::DialogKind::ProfileNoDelete);
    EXPECT_EQ(Data().menus.dialog.header, notice);
    EXPECT_TRUE(HasButton("DLG_B_OK"));
    EXPECT_FALSE(HasButton("DLG_B_NO"));
    ClickKey("DLG_B_OK");
    EXPECT_EQ(State(), BoardState::ProfileSelect);
    EXPECT_EQ(m_app->m_quits, 0);
}

TEST_F(MenuScreensTest, TheGameMenusOptionsReturnToItAndTheBalloonBelowTakesNoClick)
{
    StartGame();
    EnrolAnna();
    Vel::BoardData& d = Vel::BoardProbe::Data(*m_app->m_board);
    Vel::BoardCtx ctx = Vel::BoardProbe::Ctx(*m_app->m_board);
    Vel::SetState(d, BoardState::Math1);
    // The owl talks on the test screen, its balloon over where the game menu's buttons lie.
    d.owl.owl.Say("Click the answer to the sum.", Vel::OwlClass::kScreenX, Vel::OwlClass::kScreenY, d.updateCount);
    Vel::OpenGameMenu(ctx);
    Tick(1);
    ASSERT_EQ(State(), BoardState::GameMenu);
    ClickKey("GM_B_OPTIONS");
    ASSERT_EQ(State(), BoardState::Options);
    EXPECT_EQ(d.menus.optionsOrigin, Vel::OptionsOrigin::GameMenu);
    Press(Plat::kKeyEscape);
    ASSERT_EQ(State(), BoardState::GameMenu);
    EXPECT_TRUE(d.owl.owl.active == 0) << "the options silence the owl";

    d.owl.owl.Say("Click the answer to the sum.", Vel::OwlClass::kScreenX, Vel::OwlClass::kScreenY, d.updateCount);
    const Vel::LayoutItem& mainMenu = d.ui.Button(Vel::LayoutId::GameMenu, 0);
    ASSERT_LE(mainMenu.top, Vel::OwlClass::kScreenY + 172) << "the button should lie under the balloon";
    ClickKey("GM_B_MAINMENU");
    EXPECT_EQ(State(), BoardState::Dialog) << "the hidden balloon took the click";
    ClickKey("DLG_B_NO");
    ClickKey("GM_B_CONTINUE");
    EXPECT_EQ(State(), BoardState::Math1);
    EXPECT_EQ(d.ui.stateStack.count, 0);
}

// A key belongs to the screen it was pressed on: an Escape pressed as the game menu leaves for
// the main menu must not stay pending and close the next screen that reads Escape.
TEST_F(MenuScreensTest, AnEscapePressedAsTheGameMenuLeavesDoesNotCloseTheNextScreen)
{
    StartGame();
    EnrolAnna();
    Vel::BoardCtx ctx = Vel::BoardProbe::Ctx(*m_app->m_board);
    Vel::SetState(ctx.d, BoardState::Math1);
    Vel::OpenGameMenu(ctx);
    Tick(1);
    ClickKey("GM_B_MAINMENU");
    ClickKey("DLG_B_YES");
    ASSERT_EQ(State(), BoardState::GameMenu) << "the game menu reads the answer at its next tick";
    Press(Plat::kKeyEscape);
    Tick(2);
    ASSERT_EQ(State(), BoardState::MainMenu);
    ClickKey("MM_B_OPTIONS");
    Tick(5);
    EXPECT_EQ(State(), BoardState::Options);
}

} // namespace
