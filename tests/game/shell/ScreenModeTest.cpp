// The screen mode chosen before any player exists (Alt+Enter, or a window-mode file holding 0)
// is the one the game keeps: through the title's click, into the first player's record and the
// window-mode file, and on to the next start.
#include "tests/support/Scenario.h"

#include "game/ui/BoardCtx.h"
#include "platform/Keys.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Vel::BoardState;

class ScreenModeTest : public QvTest::Scenario {
protected:
    // The title's fades are long and their repaints are checked elsewhere.
    void QuickStartToTitle()
    {
        m_checkRepaint = false;
        StartToTitle();
        m_checkRepaint = true;
    }
    void QuickRestart()
    {
        m_checkRepaint = false;
        RestartToTitle();
        m_checkRepaint = true;
        ClickContinue();
    }
    void AltEnter()
    {
        for (const auto& [type, key] : {std::pair{Plat::EventType::KeyDown, Plat::kKeyAlt},
                                        {Plat::EventType::KeyDown, Plat::kKeyReturn},
                                        {Plat::EventType::KeyUp, Plat::kKeyReturn},
                                        {Plat::EventType::KeyUp, Plat::kKeyAlt}}) {
            Plat::Event e = QvTest::GameTestApp::Event(type);
            e.key = key;
            m_app->m_null->Inject(e);
        }
        StepWithInput();
    }
    std::string ModeFile() const
    {
        std::ifstream in(UserData() / "fscreen.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // On the Board the drawn pointer goes with full screen, as the mode is applied there.
    bool Windowed() const { return m_app->IsWindowed() && (!m_app->m_boardReady || !m_app->m_customCursors); }
    const Vel::PlayerProfile& Current() const { return Vel::CurrentPlayer(Data()); }
    // A first player through DAILY EXAM: the enrolment that applies the new player's settings.
    void EnrolThroughTheExam()
    {
        ClickKey("MM_B_DAILYEXAM");
        ASSERT_EQ(State(), BoardState::ProfileNew);
        Type("ada");
        Press(Plat::kKeyReturn);
        ASSERT_EQ(State(), BoardState::DailyExam);
    }
};

// A first start opens in full screen; the player switches to a window with Alt+Enter on the
// title, or on the main menu before enrolling. The window stays through the click, the
// enrolment and a restart, and the mode file says so from the first save on.
TEST_F(ScreenModeTest, AWindowChosenBeforeAnyPlayerStaysForTheFirstPlayerAndTheNextStart)
{
    for (const bool onTitle : {true, false}) {
        SCOPED_TRACE(onTitle ? "Alt+Enter on the title" : "Alt+Enter on the main menu");
        std::filesystem::remove_all(UserData());
        QuickStartToTitle();
        ASSERT_FALSE(m_app->IsWindowed()) << "a first start is in full screen";
        if (onTitle) {
            AltEnter();
            ASSERT_TRUE(Windowed());
        }
        ClickContinue();
        ASSERT_EQ(State(), BoardState::MainMenu);
        if (!onTitle) {
            ASSERT_FALSE(m_app->IsWindowed());
            AltEnter();
        }
        EXPECT_TRUE(Windowed());
        if (onTitle) {
            EXPECT_EQ(ModeFile(), std::string(1, '\0')) << "the first save writes the mode in use";
        }

        EnrolThroughTheExam();
        EXPECT_TRUE(Windowed());
        EXPECT_EQ(Current().fullscreen, 0);
        ClickKey("DE_B_BACK");
        Quit();
        EXPECT_EQ(ModeFile(), std::string(1, '\0'));

        QuickRestart();
        ASSERT_EQ(State(), BoardState::MainMenu);
        EXPECT_TRUE(Windowed());
        EXPECT_EQ(Current().fullscreen, 0);
        m_app.reset();
    }
}

// The window-mode file holding 0, as the README advises for a window: a first start stays in a
// window after the title, leaves the file as it is, and the first player takes the window.
TEST_F(ScreenModeTest, AModeFileHoldingZeroGivesAFirstStartAWindowThatTheFirstPlayerKeeps)
{
    std::filesystem::create_directories(UserData());
    std::ofstream(UserData() / "fscreen.dat", std::ios::binary).put('\0');
    QuickStartToTitle();
    EXPECT_TRUE(Windowed());
    ClickContinue();
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_TRUE(Windowed());
    EXPECT_EQ(ModeFile(), std::string(1, '\0'));

    EnrolThroughTheExam();
    EXPECT_TRUE(Windowed());
    EXPECT_EQ(Current().fullscreen, 0);
    Quit();
    QuickRestart();
    EXPECT_TRUE(Windowed());
    EXPECT_EQ(ModeFile(), std::string(1, '\0'));
}

// A player's own choice still decides once players exist: a full-screen player starts in full
// screen even after a windowed title.
TEST_F(ScreenModeTest, AnEnrolledPlayersOwnModeStillDecidesTheirGame)
{
    QuickStartToTitle();
    ClickContinue();
    EnrolThroughTheExam();
    ASSERT_FALSE(m_app->IsWindowed());
    ASSERT_EQ(Current().fullscreen, 1);
    Quit();
    m_checkRepaint = false;
    RestartToTitle();
    m_checkRepaint = true;
    AltEnter(); // a window for the title only
    ASSERT_TRUE(Windowed());
    ClickContinue();
    EXPECT_FALSE(m_app->IsWindowed());
    EXPECT_EQ(Current().fullscreen, 1);
}

} // namespace
