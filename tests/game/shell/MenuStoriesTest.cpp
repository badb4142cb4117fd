// Stories around the main menu, played through the harness: a test left for the main menu while
// the player file cannot be written, players with volumes of their own taking turns, and what
// the owl says on the visit after it announced an opened test.
#include "tests/support/Answers.h"

#include "game/owl/Greetings.h"
#include "game/players/PlayerFile.h"
#include "game/records/rules/Grade.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using Vel::BoardState;
using Vel::TestId;

class MenuStories : public QvTest::AnswerScenario {
protected:
    const Vel::PlayerProfile& Current() const { return Vel::CurrentPlayer(Data()); }
    static int CountRecords(const Vel::PlayerProfile& p, TestId t)
    {
        int n = 0;
        for (int i = 0; i < p.historyCount; ++i)
            n += p.history[size_t(i)].testId == static_cast<int>(t);
        return n;
    }
    void EnrolAndGoHome(const std::string& name)
    {
        Enrol(name);
        Press(Plat::kKeyReturn);
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
    // The options' sliders dragged from the bar's left end to x = 392 + 128 v, for volume v.
    void SetVolumes(int musicX, int soundX)
    {
        constexpr int kMusicBarY = 180, kSoundBarY = 230;
        ClickKey("MM_B_OPTIONS");
        ASSERT_EQ(State(), BoardState::Options);
        Drag(400, musicX, kMusicBarY);
        Drag(400, soundX, kSoundBarY);
        ClickKey("OP_B_BACK");
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
    // On the choice of players, row `row` marked and accepted.
    void Choose(int row)
    {
        constexpr int kRowTop = 180, kRowHeight = 32; // row i spans y 180 + 32 i .. 211 + 32 i
        ClickKey("MM_B_ENROL");
        ASSERT_EQ(State(), BoardState::ProfileSelect);
        ClickAt(400, kRowTop + kRowHeight * row + 10);
        ClickKey("PR_B_ACCEPT");
        ASSERT_EQ(State(), BoardState::MainMenu);
        ASSERT_EQ(Players().currentPlayer, row);
    }
};

// YES to the game menu's "main menu?" question saves the players; when that save fails, the
// notice saying so opens over the main menu and stays there (time passing, a click beside its
// button) until OK. Nothing is lost: the file on disk keeps the result saved before, and once the
// obstacle is gone the next save writes everything, which a restart reads back.
TEST_F(MenuStories, ASaveThatFailsAfterLeavingATestKeepsItsNoticeUntilOkAndLosesNothing)
{
    StartGame();
    EnrolAndGoHome("ada");
    m_checkRepaint = false; // the test played has scenarios of its own
    ClickKey("MM_B_PRACTICE");
    ClickKey("PS_B_MATH");
    ClickKey("PMATH_B_MATH1");
    StartFromInstructions();
    AnswerRight();
    AnswerWrong();
    TimeRunsOut();
    ASSERT_EQ(State(), BoardState::Results);
    ASSERT_EQ(CountRecords(PlayersOnDisk()->players[0], TestId::Math1), 1);
    ClickKey("RS_B_CONTINUE");
    ClickKey("CHART_B_TRYAGAIN");
    for (int i = 0; i < 400 && State() == BoardState::ReadySetGo; ++i)
        Tick();
    ASSERT_EQ(State(), BoardState::Math1);
    AnswerRight();
    m_checkRepaint = true;

    // A folder where the backup of the file goes: the save cannot keep the previous file, so it
    // fails and leaves the file in place untouched.
    const std::filesystem::path blocker = UserData() / "pref.dat.bak";
    std::filesystem::remove(blocker);
    std::filesystem::create_directories(blocker / "in-the-way");
    Press(Plat::kKeyEscape);
    ASSERT_EQ(State(), BoardState::GameMenu);
    ClickKey("GM_B_MAINMENU");
    ASSERT_EQ(State(), BoardState::Dialog);
    ASSERT_EQ(Data().menus.dialog.kind, Vel::DialogKind::MainMenu);
    ClickKey("DLG_B_YES");
    Tick(); // the game menu reads the answer

    ASSERT_EQ(State(), BoardState::Dialog) << "the failed save is told";
    EXPECT_EQ(Data().menus.dialog.kind, Vel::DialogKind::Notice);
    EXPECT_NE(Data().menus.dialog.text.find("could not be saved"), std::string::npos) << Data().menus.dialog.text;
    EXPECT_TRUE(HasButton("DLG_B_OK"));
    EXPECT_EQ(Data().ui.stateStack.count, 1);
    Shot("leave_test_save_failed");
    Seconds(5);
    ClickAt(60, 580);
    Tick(10);
    ASSERT_EQ(State(), BoardState::Dialog) << "the notice went before its OK";
    EXPECT_EQ(Data().menus.dialog.kind, Vel::DialogKind::Notice);

    ClickKey("DLG_B_OK");
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_EQ(Data().ui.stateStack.count, 0);
    EXPECT_EQ(CountRecords(PlayersOnDisk()->players[0], TestId::Math1), 1) << "the file on disk is as it was";

    std::filesystem::remove_all(blocker);
    Quit();
    Restart();
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_EQ(Vel::NameOf(Current()), "Ada");
    EXPECT_EQ(CountRecords(Current(), TestId::Math1), 1) << "the run left in the middle is not a result";
}

// Each player keeps the volumes set on the options screen; making a player current on the
// choice of players sets the game's music and sound levels to that player's, both ways.
TEST_F(MenuStories, ChoosingAPlayerSetsTheGamesVolumesToTheirs)
{
    StartGame();
    EnrolAndGoHome("ada");
    SetVolumes(424, 456); // music (424 - 392) / 128 = 0.25, sounds (456 - 392) / 128 = 0.5
    EnrolAndGoHome("bob");
    ASSERT_EQ(Players().currentPlayer, 1);
    SetVolumes(488, 408); // music 96 / 128 = 0.75, sounds 16 / 128 = 0.125
    ASSERT_DOUBLE_EQ(m_app->GetMusicLevel(), 0.75);
    ASSERT_DOUBLE_EQ(m_app->GetEffectsLevel(), 0.125);

    const struct {
        int row;
        double music;
        double sounds;
    } turns[] = {{0, 0.25, 0.5}, {1, 0.75, 0.125}, {0, 0.25, 0.5}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.row);
        Choose(turn.row);
        EXPECT_DOUBLE_EQ(Current().musicVolume, turn.music);
        EXPECT_DOUBLE_EQ(Current().sfxVolume, turn.sounds);
        EXPECT_DOUBLE_EQ(m_app->GetMusicLevel(), turn.music);
        EXPECT_DOUBLE_EQ(m_app->GetEffectsLevel(), turn.sounds);
    }
}

// The second recorded exam opens LANGUAGE3 and the next main menu announces it. The visits
// after that, the player having been welcomed in this run, bring a joke (its punch line queued)
// or the next pair of start texts, never the announcement again; both kinds come up.
TEST_F(MenuStories, AfterAnOpeningIsAnnouncedTheNextVisitsBringJokesOrStartTexts)
{
    StartGame();
    EnrolAndGoHome("ada");
    ExamOn(1);
    ExamOn(2);
    ASSERT_EQ(OwlText(), Said("OWL_UNLOCK_LANGUAGE3"));

    static constexpr const char* kStartPairs[Vel::kStartPairCount][2] = {
        {"OWL_START1", "OWL_START2"},   {"OWL_START1A", "OWL_START2A"}, {"OWL_START1B", "OWL_START2B"},
        {"OWL_START1C", "OWL_START2C"}, {"OWL_START1D", "OWL_START2D"}, {"OWL_START1E", "OWL_START2E"},
        {"OWL_START1F", "OWL_START2F"}, {"OWL_START1G", "OWL_START2G"},
    };
    int jokes = 0, starts = 0;
    for (int visit = 1; visit <= 40 && (jokes < 2 || starts < 2); ++visit) {
        SCOPED_TRACE(visit);
        const int pair = Data().owl.greeting.startPair;
        ClickKey("MM_B_PRACTICE");
        ASSERT_EQ(State(), BoardState::PracticeSelect);
        ClickKey("PS_B_BACK");
        ASSERT_EQ(State(), BoardState::MainMenu);
        const std::string said = OwlText();
        ASSERT_NE(said, Said("OWL_UNLOCK_LANGUAGE3"));
        int joke = 0;
        for (int n = 1; n <= Vel::kJokeCount && joke == 0; ++n)
            if (said == Said("JOKE" + std::to_string(n)))
                joke = n;
        if (joke != 0) {
            EXPECT_EQ(Queued(), std::vector<std::string>{Vel::TextOf(Data().texts, "JOKE" + std::to_string(joke) + "B")});
            EXPECT_EQ(Data().owl.greeting.startPair, pair) << "a joke leaves the start pairs where they were";
            ++jokes;
        } else {
            ASSERT_EQ(said, Said(kStartPairs[pair][0])) << "neither a joke nor the next start texts";
            EXPECT_EQ(Queued(), std::vector<std::string>{Vel::TextOf(Data().texts, kStartPairs[pair][1])});
            EXPECT_EQ(Data().owl.greeting.startPair, (pair + 1) % Vel::kStartPairCount);
            ++starts;
        }
    }
    EXPECT_GE(jokes, 2);
    EXPECT_GE(starts, 2);
}

} // namespace
