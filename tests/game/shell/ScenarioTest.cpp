// Stories a player lives, played through the harness: every input goes through the platform's
// event queue and the main loop, and every step ends with the frame checked against a full
// repaint.
#include "tests/support/Scenario.h"

#include "game/players/PlayerFile.h"
#include "platform/Keys.h"
#include "platform/Settings.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

using QvTest::Scenario;
using Vel::BoardState;

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using FirstStartScenario = Scenario;

// The whole way in and out: the title, the main menu, the quit question declined, Escape on a
// menu that ignores it, the question again, and YES, which ends the real program with code 0.
// The steps run here, so each one's checks (the repaint after every step among them) count;
// only YES, which ends the process, runs in a forked copy.
TEST_F(FirstStartScenario, TitleMenuQuitQuestionNoEscapeAndYesEndsTheProgramWithItsFilesWritten)
{
    StartGame();
    ASSERT_EQ(State(), BoardState::MainMenu);
    ClickKey("MM_B_QUIT");
    ASSERT_EQ(State(), BoardState::Dialog);
    ClickKey("DLG_B_NO");
    ASSERT_EQ(State(), BoardState::MainMenu);
    Press(Plat::kKeyEscape);
    ASSERT_EQ(State(), BoardState::MainMenu);
    ClickKey("MM_B_QUIT");
    ASSERT_EQ(State(), BoardState::Dialog);
    ASSERT_FALSE(HasFailure()) << "the steps before the quit already failed";

    // The start wrote the player file already: gone now, it can only be the quit's save.
    std::filesystem::remove(UserData() / "pref.dat");
    std::filesystem::remove(UserData() / "pref.dat.bak");
    // Forked as it stands, so the copy quits in this test's folders (the game runs no thread here).
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            m_app->m_realQuit = true;
            ClickKey("DLG_B_YES");
            Tick(2);
            std::exit(14); // the quit did not end the program
        },
        ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(std::filesystem::exists(UserData() / "pref.dat"));
    EXPECT_EQ(std::filesystem::file_size(UserData() / "pref.dat"), Vel::kPlayerFileSize);
    const std::string settings = ReadText(Plat::SettingsPath());
    EXPECT_NE(settings.find("InProgress=0"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("InProgress=1"), std::string::npos) << settings;
}

using DialogScenario = Scenario;

// Closing the window while the start-up notice shows asks the quit question over it; NO brings
// the notice back with its own text and its one OK button, and OK then reaches the main menu.
TEST_F(DialogScenario, AQuitQuestionOverTheNoticeGivesTheNoticeBackWhole)
{
    std::filesystem::create_directories(UserData());
    std::ofstream(UserData() / "pref.dat", std::ios::binary) << "not a player file";
    StartGame();
    ASSERT_EQ(State(), BoardState::Dialog);
    const std::string notice = Data().menus.dialog.text;
    ASSERT_NE(notice.find("damaged"), std::string::npos) << notice;

    Close();
    ASSERT_EQ(State(), BoardState::Dialog);
    EXPECT_TRUE(HasButton("DLG_B_YES"));
    EXPECT_EQ(Data().menus.dialog.kind, Vel::DialogKind::Quit);

    ClickKey("DLG_B_NO");
    EXPECT_EQ(State(), BoardState::Dialog);
    EXPECT_EQ(Data().menus.dialog.text, notice);
    EXPECT_TRUE(HasButton("DLG_B_OK"));
    EXPECT_FALSE(HasButton("DLG_B_YES"));
    EXPECT_EQ(m_app->m_quits, 0);

    ClickKey("DLG_B_OK");
    EXPECT_EQ(State(), BoardState::MainMenu);
    EXPECT_EQ(Data().ui.stateStack.count, 0);
}

using PauseScenario = Scenario;

// The pause shows "PAUSED"; when the focus comes back the menu is drawn again at once, even
// though nothing else of it changed (the full-repaint check after the step would fail otherwise).
TEST_F(PauseScenario, PausedGoesAsSoonAsTheFocusReturns)
{
    StartGame();
    Tick(5);
    m_app->OnAppFocusLost();
    Tick(3);
    EXPECT_EQ(Data().pauseCount, 1);
    m_app->OnAppFocusGained();
    Tick(1);
    EXPECT_EQ(Data().pauseCount, 0);
}

using WindowModeFileScenario = Scenario;

// Something other than a plain file where the window-mode byte lives is never opened for a
// blocking read: the game starts in full screen and saves without hanging.
TEST_F(WindowModeFileScenario, APipeOrAFolderInPlaceOfTheModeFileNeitherHangsTheStartNorASave)
{
    for (const bool pipe : {true, false}) {
        std::filesystem::remove_all(UserData());
        std::filesystem::create_directories(UserData());
        const std::filesystem::path mode = UserData() / "fscreen.dat";
        if (pipe)
            ASSERT_EQ(::mkfifo(mode.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(mode);
        StartGame();
        EXPECT_FALSE(m_app->IsWindowed()) << pipe;
        EXPECT_EQ(std::filesystem::file_size(UserData() / "pref.dat"), Vel::kPlayerFileSize) << pipe;
        if (pipe) {
            // A pipe is replaced by the first save, as a damaged file would be.
            EXPECT_EQ(State(), BoardState::MainMenu);
            EXPECT_TRUE(std::filesystem::is_regular_file(mode));
        } else {
            // A folder cannot be replaced: the player is told once that only the mode was lost.
            ASSERT_EQ(State(), BoardState::Dialog);
            EXPECT_NE(Data().menus.dialog.text.find("players were saved"), std::string::npos);
            ClickKey("DLG_B_OK");
            EXPECT_EQ(State(), BoardState::MainMenu);
        }
        m_app.reset(); // the end of the game saves once more
    }
}

} // namespace
