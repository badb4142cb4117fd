// The gallery: every screen that can be reached, walked to with a short recipe through the
// harness and saved as build/gallery/NN-StateName[-variant].png (NN the BoardState value).
#include "tests/support/Scenario.h"
#include "tests/support/SessionSteps.h"

#include "game/records/ExamScreens.h"
#include "game/records/ResultsScreen.h"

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

// ---- The tests: plans, instructions, the count-down, play screens, time's up ----

class TestGallery : public QvTest::SessionScenario {
protected:
    void Save(const std::string& variant = "")
    {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(State()));
        const std::string name = std::string(number) + "-" + Vel::NameOf(State()) + (variant.empty() ? "" : "-" + variant);
        std::printf("%s\n", Shot(name, kGallery).c_str());
    }
};

// Each plan with a test played today (the first), an open one (the second) and locked ones.
TEST_F(TestGallery, CategoryPlans)
{
    StartGame();
    for (const Vel::Category c :
         {Vel::Category::Language, Vel::Category::Memory, Vel::Category::Math, Vel::Category::Analysis}) {
        for (int n : {1, 2})
            Vel::CurrentPlayer(D()).testAccess[size_t(Vel::TestOf(c, n))].locked = 0;
        Vel::RecordResult(D().players.file, {static_cast<int>(Vel::TestOf(c, 1)), 10, 1, 50});
        OpenPlan(c);
        Save(std::string(Vel::CategoryStem(c)));
    }
}

TEST_F(TestGallery, InstructionsAndTheCountDown)
{
    StartGame();
    OpenPlan(Vel::Category::Math);
    ClickKey("PMATH_B_MATH1_RULES");
    Tick(200);
    Save("math1");
    ClickKey("IS_B_STARTTEST");
    Save("ready");
    Tick(101);
    Save("set");
    Tick(101);
    Save("go");
}

TEST_F(TestGallery, MathTestsWithAMark)
{
    StartGame();
    const struct {
        Vel::TestId test;
        bool right;
    } shots[] = {{Vel::TestId::Math1, true}, {Vel::TestId::Math2, false}, {Vel::TestId::Math3, true},
                 {Vel::TestId::Math4, false}};
    for (const auto& shot : shots) {
        Start(shot.test);
        Tick(150);
        ClickZone(shot.right ? Data().session.correctZone : WrongZone());
        Tick(20);
        Save(shot.right ? "right" : "wrong");
        // A second question on, to show what the test moves on to.
        Tick(80);
        if (shot.test == Vel::TestId::Math3) {
            LastSecondNext();
            Tick();
            Save();
            Tick(301);
            Save("plain");
        }
        auto ctx = Ctx();
        Vel::BuildMainMenu(ctx);
        Tick();
    }
}

TEST_F(TestGallery, TheLastSecondsInRed)
{
    StartGame();
    Start(Vel::TestId::Math1);
    D().session.timer.m_secondsLeft = 10;
    Tick();
    Save("red");
}

} // namespace

// ---- Results and the daily exam ----

TEST_F(TestGallery, ResultsWithAndWithoutANewStamp)
{
    StartGame();
    Start(Vel::TestId::Math1);
    D().session.correct = 31;
    D().session.mistakes = 3;
    auto ctx = Ctx();
    Vel::ShowResults(ctx);
    Tick(200);
    Save();
    D().results.newStamp = 8;
    Tick();
    Save("stamp");
}

TEST_F(TestGallery, TheDailyExam)
{
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    ClickKey("MM_B_DAILYEXAM");
    Tick(200);
    Save();
    ClickKey("DE_B_STARTEXAM");
    Tick(100);
    Save("exam");
    D().exam.grades = {100, 85, 70, 62};
    D().exam.step = 4;
    auto ctx = Ctx();
    Vel::NextExamStep(ctx);
    Tick(200);
    Save();
}

// ---- The ANALYSIS tests mid-game ----

namespace {

class AnalysisGallery : public TestGallery {
protected:
    Vel::Analysis2State& Crowd() { return std::get<Vel::Analysis2State>(D().session.perTest); }
    Vel::Analysis3State& Grid() { return std::get<Vel::Analysis3State>(D().session.perTest); }
    void ClickCell(int i)
    {
        const Vel::Analysis3Cell& c = Grid().cells[size_t(i)];
        ClickAt(c.x + 47, c.y + 47);
    }
    int CellOfSlot(int k)
    {
        const Vel::Analysis3Slot& s = Grid().slots[size_t(k)];
        return s.row * Grid().columns + s.column;
    }
    void Leave()
    {
        auto ctx = Ctx();
        Vel::BuildMainMenu(ctx);
        Tick();
    }
};

TEST_F(AnalysisGallery, ColourCountAndInkColoursWithAMark)
{
    StartGame();
    Start(Vel::TestId::Analysis1);
    Tick(150);
    ClickZone(Data().session.correctZone);
    Tick(20);
    Save("right");
    Leave();
    Start(Vel::TestId::Analysis4);
    for (int i = 0; i < 7; ++i) { // past the questions whose word names its own ink
        ClickZone(Data().session.correctZone);
        Tick(70);
    }
    Tick(150);
    ClickZone(WrongZone());
    Tick(20);
    Save("wrong");
    Leave();
}

// The largest crowd, ten by seven, and its target; a right click on the crowd.
TEST_F(AnalysisGallery, FaceInTheLargestCrowd)
{
    StartGame();
    Start(Vel::TestId::Analysis2);
    Save("small");
    // Eleven steps of three right answers each, played.
    for (int round = 0; round < 40 && Crowd().personCount < 70; ++round) {
        ClickKey("GB_B_ANALYSIS2_DONE");
        const Vel::CrowdPerson& p = Crowd().persons[size_t(Crowd().target)];
        ClickAt(p.x + 43, p.y + 30);
        Tick(70);
    }
    ASSERT_EQ(Crowd().personCount, 70);
    Save("largest");
    ClickKey("GB_B_ANALYSIS2_DONE");
    const Vel::CrowdPerson& target = Crowd().persons[size_t(Crowd().target)];
    ClickAt(target.x + 43, target.y + 30);
    Tick(20);
    Save("largest");
    Leave();
}

// The largest grid with a cell selected, a pair found and a mark on it.
TEST_F(AnalysisGallery, PairsWithASelectionAndAFoundPair)
{
    StartGame();
    Start(Vel::TestId::Analysis3);
    // Five steps of three completed grids each, played.
    for (int grid = 0; grid < 20 && Grid().pairs < 3; ++grid) {
        for (int p = 0; p < Grid().pairs; ++p) {
            ClickCell(CellOfSlot(p));
            ClickCell(CellOfSlot(p + 3));
        }
        Tick(70);
    }
    ASSERT_EQ(Grid().cellCount, 24);
    ClickCell(CellOfSlot(0));
    ClickCell(CellOfSlot(3));
    ClickCell(CellOfSlot(1));
    Tick(20);
    Save("largest");
    Leave();
}

} // namespace
