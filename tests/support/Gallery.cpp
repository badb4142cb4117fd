// The gallery: every screen that can be reached, walked to with a short recipe through the
// harness and saved as build/gallery/NN-StateName[-variant].png (NN the BoardState value).
#include "tests/support/Scenario.h"

#include "platform/Keys.h"
#include "tests/support/BoardProbe.h"

#include <cstdio>

namespace {

using QvTest::Scenario;
using Vel::BoardState;

const std::string kGallery = std::string(QV_BUILD_DIR) + "/gallery";

class Gallery : public Scenario {
protected:
    // A player enrolled through the player screens; ends on the choice of a player.
    void Enrol(const std::string& name)
    {
        if (State() == BoardState::MainMenu)
            ClickKey("MM_B_ENROL");
        if (State() == BoardState::ProfileSelect)
            ClickKey("PR_B_NEW");
        Type(name);
        Press(Plat::kKeyReturn);
    }
    // The owl starts `key` on the main menu and has typed `ticks` ticks of it.
    void OwlSays(const char* key, int ticks)
    {
        Vel::BoardData& d = Vel::BoardProbe::Data(*m_app->m_board);
        const int index = Vel::Lookup(d.texts.table, key);
        d.owl.owl.Say(d.texts.table.entries[size_t(index)].text, Vel::OwlClass::kMainMenuX, Vel::OwlClass::kMainMenuY,
                      d.updateCount);
        Tick(ticks);
    }
    void Save(const std::string& variant = "")
    {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(State()));
        const std::string name = std::string(number) + "-" + Vel::NameOf(State()) + (variant.empty() ? "" : "-" + variant);
        std::printf("%s\n", Shot(name, kGallery).c_str());
    }
};

TEST_F(Gallery, TitleAndMainMenu)
{
    StartToTitle();
    std::printf("%s\n", Shot("title", kGallery).c_str());
    ClickContinue();
    Tick(10);
    Save();
}

TEST_F(Gallery, QuitDialogOverTheMainMenu)
{
    StartGame();
    ClickKey("MM_B_QUIT");
    Tick(2);
    Save("quit");
}

TEST_F(Gallery, PauseOverlay)
{
    StartGame();
    m_app->OnAppFocusLost();
    Tick(2);
    Save("paused");
    m_app->OnAppFocusGained();
}

TEST_F(Gallery, NoticeAboutADamagedPlayerFile)
{
    std::filesystem::create_directories(UserData());
    std::FILE* f = std::fopen((UserData() / "pref.dat").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a player file", f);
    std::fclose(f);
    StartGame();
    Tick(2);
    Save("notice");
}

TEST_F(Gallery, MainMenuWithAPlayerAndTheOwlTalking)
{
    StartGame();
    Enrol("anna");
    Press(Plat::kKeyReturn);
    OwlSays("OWL_WELCOME1B", 260);
    Save("owl");
}

TEST_F(Gallery, PracticeSelect)
{
    StartGame();
    Enrol("anna");
    Press(Plat::kKeyReturn);
    ClickKey("MM_B_PRACTICE");
    Tick(2);
    Save();
}

TEST_F(Gallery, OptionsOverTheMainMenu)
{
    StartGame();
    ClickKey("MM_B_OPTIONS");
    Tick(2);
    Save();
}

TEST_F(Gallery, CreditsScrolling)
{
    StartGame();
    ClickKey("MM_B_OPTIONS");
    ClickKey("OP_B_CREDITS");
    Seconds(12);
    Save();
}

TEST_F(Gallery, TheChoiceOfAPlayerWithItsDialogs)
{
    StartGame();
    for (const char* name : {"anna", "Ben", "carla", "Dmitri"})
        Enrol(name);
    ClickAt(400, 180 + 32 * 2 + 10); // the third row
    Tick(2);
    Save("four-players");
    ClickKey("PR_B_DELETE");
    Tick(2);
    Save("delete");
    Press(Plat::kKeyEscape);
    for (const char* name : {"Eve", "Farid"})
        Enrol(name);
    ClickKey("PR_B_NEW");
    Tick(2);
    Save("full");
}

TEST_F(Gallery, TheOnlyPlayerCannotBeDeleted)
{
    StartGame();
    Enrol("anna");
    ClickKey("PR_B_DELETE");
    Tick(2);
    Save("nodelete");
}

TEST_F(Gallery, TheNewPlayerScreen)
{
    StartGame();
    ClickKey("MM_B_PRACTICE");
    Type("Rosalind");
    Press(Plat::kKeyTab);
    Press(Plat::kKeyBackspace);
    Type("7");
    Tick(2);
    Save("enrol");
}

TEST_F(Gallery, TheGameMenuAndItsQuestion)
{
    StartGame();
    Enrol("anna");
    Press(Plat::kKeyReturn);
    QvTest::BoardView board(*m_app->m_board);
    board.SetState(BoardState::Math1);
    board.OpenGameMenu();
    Tick(2);
    Save();
    ClickKey("GM_B_MAINMENU");
    Tick(2);
    Save("leave");
    Press(Plat::kKeyEscape);
    ClickKey("GM_B_OPTIONS");
    Tick(2);
    Save("from-game-menu");
}

} // namespace
