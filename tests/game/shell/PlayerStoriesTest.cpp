// Whole-game stories a player lives, from the title to the player file and back: every step is
// a click, a key or typed text through the harness, the clock is virtual, and a restart is a new
// program on the same home reading what the last one saved.
#include "tests/support/Answers.h"

#include "game/players/PlayerFile.h"
#include "game/players/Unlocks.h"
#include "game/records/rules/Grade.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using Vel::BoardState;
using Vel::TestId;

constexpr int kMarch = 2; // months count from 0

class PlayerStories : public QvTest::AnswerScenario {
protected:
    const Vel::PlayerProfile& Current() const { return Vel::CurrentPlayer(Data()); }
    static std::vector<Vel::ResultRecord> Records(const Vel::PlayerProfile& p, int testId)
    {
        std::vector<Vel::ResultRecord> found;
        for (int i = 0; i < p.historyCount; ++i)
            if (p.history[size_t(i)].testId == testId)
                found.push_back(p.history[size_t(i)]);
        return found;
    }
    // Clears the focused field of the player screen, types `text` and moves on with Tab.
    void Field(const std::string& text)
    {
        for (int i = 0; i < 8; ++i)
            Press(Plat::kKeyBackspace);
        Type(text);
        Press(Plat::kKeyTab);
    }
    void EnrolAndGoHome(const std::string& name)
    {
        Enrol(name);
        Press(Plat::kKeyReturn);
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
};

// The title waits for its click; the main menu opens on the owl's first-time welcome; DAILY
// EXAM with no player opens the new-player screen first, and accepting it lands in the exam
// for the new player, with nothing of the detour left on the stacks.
TEST_F(PlayerStories, AFirstStartEnrolsThroughTheDailyExamButtonAndLandsInTheExam)
{
    StartToTitle();
    EXPECT_EQ(m_app->m_board, nullptr) << "the title waits for its click";
    ClickContinue();
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_EQ(OwlText(), Said("OWL_WELCOME1A"));
    EXPECT_EQ(Vel::CountProfiles(Players()), 0);

    ClickKey("MM_B_DAILYEXAM");
    ASSERT_EQ(State(), BoardState::ProfileNew);
    Field("ada");
    Field("7");
    Field("21");
    Field("1990");
    ClickKey("PRNEW_B_ACCEPT");

    ASSERT_EQ(State(), BoardState::DailyExam);
    const Vel::PlayerProfile& ada = Current();
    EXPECT_EQ(Vel::NameOf(ada), "Ada");
    EXPECT_EQ(ada.birthMonth, 6);
    EXPECT_EQ(ada.birthDay, 21);
    EXPECT_EQ(ada.birthYear, 1990);
    EXPECT_EQ(Vel::CountProfiles(Players()), 1);
    EXPECT_EQ(Data().players.playerName, "Ada");
    EXPECT_EQ(OwlText(), Said("OWL_DAILYEXAM1"));
    EXPECT_TRUE(Data().exam.dailyExamMode);
    EXPECT_EQ(Data().ui.stateStack.count, 0);
    EXPECT_FALSE(Data().players.enrolmentPending);

    ClickKey("DE_B_STARTEXAM");
    ASSERT_EQ(State(), BoardState::Instructions);
    EXPECT_EQ(Data().session.current, Data().exam.tests[0]);
    EXPECT_TRUE(HasButton("IS_B_QUIT")) << "an exam's test is left by quitting the exam";
    EXPECT_FALSE(HasButton("IS_B_BACK"));
}

// Four tests, each played on its own screens with right and wrong answers, to the exam's results
// and chart and home. The exam's grade is the truncated mean of the four grades of the counts
// played, is recorded once for today and is in the player file.
TEST_F(PlayerStories, AWholeDailyExamPlayedWithRightAndWrongAnswersIsGradedAndSaved)
{
    StartGame();
    EnrolAndGoHome("ada");
    ClickKey("MM_B_DAILYEXAM");
    ASSERT_EQ(State(), BoardState::DailyExam);
    const auto tests = Data().exam.tests;
    ClickKey("DE_B_STARTEXAM");

    // Per test: the answers in the order given.
    const std::vector<std::vector<bool>> answers = {
        {true, false, true},
        {false, true},
        {true, true, false, false},
        {false, false, true},
    };
    int sum = 0;
    for (int step = 0; step < Vel::kExamTests; ++step) {
        SCOPED_TRACE(Vel::DefOf(tests[size_t(step)]).stem);
        ASSERT_EQ(State(), BoardState::Instructions);
        ASSERT_EQ(Data().session.current, tests[size_t(step)]);
        StartFromInstructions();
        int right = 0, wrong = 0;
        for (bool r : answers[size_t(step)]) {
            Answer(r);
            (r ? right : wrong) += 1;
        }
        EXPECT_EQ(Data().session.correct, right);
        EXPECT_EQ(Data().session.mistakes, wrong);
        TimeRunsOut();
        const int grade = Vel::Grade(static_cast<int>(tests[size_t(step)]), right, wrong);
        EXPECT_EQ(Data().exam.grades[size_t(step)], grade);
        sum += grade;
    }
    ASSERT_EQ(State(), BoardState::DailyExamResults);
    const int examGrade = sum / Vel::kExamTests;
    EXPECT_EQ(Data().results.grade, examGrade);
    EXPECT_EQ(OwlText(), Said("OWL_DAILYEXAMRESULTS_5")) << "a first exam";

    ClickKey("DER_B_CONTINUE");
    ASSERT_EQ(State(), BoardState::ChartView);
    EXPECT_EQ(Data().chart.test, Vel::kDailyExamId);
    EXPECT_EQ(Data().chart.lines.days[0][14], examGrade) << "today's point on the chart";
    ClickKey("CHART_B_DONE");
    ASSERT_EQ(State(), BoardState::MainMenu);

    const auto file = PlayersOnDisk();
    const auto exams = Records(file->players[0], Vel::kDailyExamId);
    ASSERT_EQ(exams.size(), 1u);
    EXPECT_EQ(exams[0].grade, examGrade);
    EXPECT_EQ(exams[0].day, 14);
    EXPECT_EQ(exams[0].month, kMarch);
    EXPECT_EQ(exams[0].year, 126);
    // The exam's four tests are not practice: none of them is recorded on its own.
    EXPECT_EQ(file->players[0].historyCount, 1);
}

class PracticeStory : public PlayerStories, public ::testing::WithParamInterface<TestId> {};

// From the main menu through PRACTICE, the category and the test's button, its rules (a first
// play), the count-down, one right and one wrong answer given on the test's screen, time's up,
// the results with those counts, the test's chart, and home.
TEST_P(PracticeStory, FromThePlanThroughOneRightAndOneWrongToTheChartAndHome)
{
    const TestId t = GetParam();
    const Vel::TestDef& def = Vel::DefOf(t);
    StartGame();
    EnrolAndGoHome("ada");
    for (auto& access : D().players.file.players[size_t(Players().currentPlayer)].testAccess)
        access.locked = 0;

    ClickKey("MM_B_PRACTICE");
    ASSERT_EQ(State(), BoardState::PracticeSelect);
    ClickKey("PS_B_" + std::string(Vel::CategoryStem(def.category)));
    ASSERT_EQ(State(), BoardState(static_cast<int>(BoardState::PlanLanguage) + static_cast<int>(def.category)));
    constexpr const char* kPlanPrefix[] = {"PLAN_B_", "PMEM_B_", "PMATH_B_", "PANA_B_"};
    ClickKey(kPlanPrefix[static_cast<int>(def.category)] + std::string(def.stem));
    ASSERT_EQ(State(), BoardState::Instructions) << "a test never played shows its rules first";
    ASSERT_EQ(Data().session.current, t);
    ASSERT_TRUE(HasButton("IS_B_BACK"));
    StartFromInstructions();

    AnswerRight();
    AnswerWrong();
    EXPECT_EQ(Data().session.correct, 1);
    EXPECT_EQ(Data().session.mistakes, 1);
    TimeRunsOut();

    ASSERT_EQ(State(), BoardState::Results);
    EXPECT_EQ(Data().session.correct, 1);
    EXPECT_EQ(Data().session.mistakes, 1);
    const int grade = Vel::Grade(static_cast<int>(t), 1, 1);
    EXPECT_EQ(Data().results.grade, grade);
    const auto recorded = Records(Current(), static_cast<int>(t));
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].correct, 1);
    EXPECT_EQ(recorded[0].mistakes, 1);
    EXPECT_EQ(recorded[0].grade, grade);

    ClickKey("RS_B_CONTINUE");
    ASSERT_EQ(State(), BoardState::ChartView);
    EXPECT_EQ(Data().chart.test, static_cast<int>(t));
    EXPECT_EQ(Data().chart.lines.days[0][14], grade);
    ClickKey("CHART_B_DONE");
    ASSERT_EQ(State(), BoardState::PracticeSelect);
    ClickKey("PS_B_BACK");
    EXPECT_EQ(State(), BoardState::MainMenu);
}

INSTANTIATE_TEST_SUITE_P(PlayerStories, PracticeStory,
                         ::testing::ValuesIn([] {
                             std::vector<TestId> all;
                             for (const Vel::TestDef& def : Vel::kTests)
                                 all.push_back(def.id);
                             return all;
                         }()),
                         [](const ::testing::TestParamInfo<TestId>& info) {
                             return std::string(Vel::DefOf(info.param).stem);
                         });

// An exam a day for thirty days opens every test and earns stamps 2 to 6; the program started
// again reads it all back: the tests open on every plan and chart choice, the stamps, the thirty
// grades on the exam's chart, and no opening announced a second time.
TEST_F(PlayerStories, ThirtyDaysOfExamsAreAllThereAfterARestart)
{
    StartGame();
    EnrolAndGoHome("ada");
    for (int day = 1; day <= 30; ++day)
        ExamOn(day, 40 + day); // cheap exams: a whole one is played in its own story
    const auto kept = std::make_unique<Vel::PlayerProfile>(Current());
    const Vel::PlayerProfile& before = *kept;
    for (int t = 0; t < Vel::kTestCount; ++t)
        ASSERT_EQ(before.testAccess[size_t(t)].locked, 0) << Vel::kTests[size_t(t)].stem;
    const std::array<uint8_t, Vel::kStampCount> stamps = {0, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    ASSERT_EQ(before.stamps, stamps);

    Quit();
    SetDate(2026, kMarch, 31);
    Restart();
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_EQ(Data().players.playerName, "Ada");
    const Vel::PlayerProfile& after = Current();
    EXPECT_EQ(after.stamps, stamps);
    EXPECT_EQ(after.historyCount, before.historyCount);
    EXPECT_TRUE(std::equal(before.history.begin(), before.history.begin() + before.historyCount,
                           after.history.begin()));
    for (const Vel::UnlockRow& row : Vel::UnlockSchedule()) {
        const std::string news =
            row.testId >= 0 ? "OWL_UNLOCK_" + std::string(Vel::kTests[size_t(row.testId)].stem) : "OWL_RESULTS_STAMP6";
        EXPECT_NE(OwlText(), Said(news)) << "announced again after the restart";
    }

    // Every test's play button on its plan, none locked.
    ClickKey("MM_B_PRACTICE");
    constexpr const char* kPlanPrefix[] = {"PLAN_B_", "PMEM_B_", "PMATH_B_", "PANA_B_"};
    for (int c = 0; c < Vel::kCategoryCount; ++c) {
        ClickKey("PS_B_" + std::string(Vel::CategoryStem(Vel::Category(c))));
        for (int n = 1; n <= 4; ++n) {
            const std::string key = kPlanPrefix[c] + std::string(Vel::DefOf(Vel::TestOf(Vel::Category(c), n)).stem);
            EXPECT_TRUE(HasButton(key)) << key;
            EXPECT_FALSE(HasButton(key + "LOCKED")) << key;
        }
        ClickKey(kPlanPrefix[c] + std::string("BACK"));
        ASSERT_EQ(State(), BoardState::PracticeSelect);
    }
    ClickKey("PS_B_BACK");

    // The exam's chart for March: the thirty days' grades.
    ClickKey("MM_B_REPORTCARD");
    ClickKey("RC_B_CHARTS");
    ASSERT_EQ(State(), BoardState::ChartSelect);
    for (const Vel::TestDef& def : Vel::kTests)
        EXPECT_FALSE(HasButton("CHART_B_" + std::string(def.stem) + "LOCKED")) << def.stem;
    ClickKey("CHART_B_DAILYEXAM");
    ASSERT_EQ(State(), BoardState::ChartView);
    ASSERT_EQ(Data().chart.month, kMarch);
    for (int day = 1; day <= 30; ++day)
        EXPECT_EQ(Data().chart.lines.days[0][size_t(day)], 40 + day) << day;
    EXPECT_EQ(Data().chart.lines.days[0][31], Vel::ChartLines::kNone);
}

// Six players fill the list and a seventh is refused with the full-list notice; one deleted and
// one edited, the program quit and started again: five players as they were left, the edited
// one current. The seventh then fits, and the next start reads all six.
TEST_F(PlayerStories, SixPlayersARefusedSeventhADeleteAndAnEditSurviveRestarts)
{
    constexpr int kRowTop = 180, kRowHeight = 32; // the choice's rows
    const auto clickRow = [&](int row) { ClickAt(400, kRowTop + kRowHeight * row + 10); };
    const auto names = [](const Vel::Players& players) {
        std::vector<std::string> list;
        for (const Vel::PlayerProfile& p : players.players)
            list.emplace_back(p.empty ? "" : std::string(Vel::NameOf(p)));
        return list;
    };
    StartGame();
    for (const char* name : {"anna", "ben", "carla", "dora", "emil", "fay"})
        Enrol(name);
    ASSERT_EQ(Vel::CountProfiles(Players()), 6);
    ClickKey("PR_B_NEW");
    ASSERT_EQ(State(), BoardState::Dialog);
    EXPECT_EQ(Data().menus.dialog.kind, Vel::DialogKind::ProfileFull);
    ClickKey("DLG_B_OK");
    ASSERT_EQ(State(), BoardState::ProfileSelect);

    clickRow(1);
    ClickKey("PR_B_DELETE");
    ClickKey("DLG_B_YES");
    Tick();
    ASSERT_EQ(State(), BoardState::ProfileSelect);
    clickRow(2); // Dora, moved up into the third row
    ClickKey("PR_B_EDIT");
    ASSERT_EQ(State(), BoardState::ProfileNew);
    Field("dorothea");
    Field("11");
    Field("30");
    Field("1985");
    ClickKey("PRNEW_B_ACCEPT");
    ASSERT_EQ(State(), BoardState::ProfileSelect);
    ClickKey("PR_B_ACCEPT");
    ASSERT_EQ(State(), BoardState::MainMenu);
    const std::vector<std::string> five = {"Anna", "Carla", "Dorothea", "Emil", "Fay", ""};
    ASSERT_EQ(names(Players()), five);

    Quit();
    Restart();
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_EQ(names(Players()), five);
    EXPECT_EQ(Players().currentPlayer, 2);
    EXPECT_EQ(Data().players.playerName, "Dorothea");
    EXPECT_EQ(Current().birthMonth, 10);
    EXPECT_EQ(Current().birthDay, 30);
    EXPECT_EQ(Current().birthYear, 1985);

    Enrol("gus");
    Press(Plat::kKeyReturn);
    ASSERT_EQ(State(), BoardState::MainMenu);
    Quit();
    Restart();
    const std::vector<std::string> six = {"Anna", "Carla", "Dorothea", "Emil", "Fay", "Gus"};
    EXPECT_EQ(names(Players()), six);
    EXPECT_EQ(Data().players.playerName, "Gus");
    ClickKey("MM_B_ENROL");
    ASSERT_EQ(State(), BoardState::ProfileSelect);
    ClickKey("PR_B_NEW");
    EXPECT_EQ(State(), BoardState::Dialog);
    EXPECT_EQ(Data().menus.dialog.kind, Vel::DialogKind::ProfileFull) << "six again: the list is full";
}

// The volumes set on the sliders, the owl's voice switched off and the window chosen over full
// screen stay so in the next run: in the player's profile, at the sound levels, in the window
// the program opens, and no voice sounds while the owl talks.
TEST_F(PlayerStories, OptionsChangedOnTheirScreenAreKeptAcrossARestart)
{
    constexpr int kMusicBarY = 180, kSoundBarY = 230, kBoxX = 480, kVoiceBoxY = 270, kFullScreenBoxY = 310;
    const auto voices = [&] {
        int n = 0;
        for (int id : m_app->m_played)
            for (int voice : {Vel::SOUND_VOICE1, Vel::SOUND_VOICE2, Vel::SOUND_VOICE3, Vel::SOUND_VOICE4,
                              Vel::SOUND_VOICE5})
                n += id == voice;
        return n;
    };
    StartGame();
    EnrolAndGoHome("ada");
    Tick(100);
    ASSERT_GT(voices(), 0) << "the owl's voice is heard while it talks";

    ClickKey("MM_B_OPTIONS");
    ASSERT_EQ(State(), BoardState::Options);
    Drag(400, 424, kMusicBarY); // (424 - 392) / 128
    Drag(400, 456, kSoundBarY); // (456 - 392) / 128
    ClickAt(kBoxX, kVoiceBoxY);
    ClickAt(kBoxX, kFullScreenBoxY);
    EXPECT_DOUBLE_EQ(Current().musicVolume, 0.25);
    EXPECT_DOUBLE_EQ(Current().sfxVolume, 0.5);
    EXPECT_EQ(Current().voice, 0);
    ClickKey("OP_B_BACK");
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_TRUE(m_app->IsWindowed());

    Quit();
    RestartToTitle();
    EXPECT_TRUE(m_app->IsWindowed()) << "the title already opens in the window";
    ClickContinue();
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_TRUE(m_app->IsWindowed());
    EXPECT_EQ(Current().fullscreen, 0);
    EXPECT_DOUBLE_EQ(Current().musicVolume, 0.25);
    EXPECT_DOUBLE_EQ(Current().sfxVolume, 0.5);
    EXPECT_EQ(Current().voice, 0);
    EXPECT_DOUBLE_EQ(m_app->GetMusicLevel(), 0.25);
    EXPECT_DOUBLE_EQ(m_app->GetEffectsLevel(), 0.5);
    ASSERT_TRUE(Data().owl.owl.IsTalking());
    Tick(100);
    EXPECT_EQ(voices(), 0) << "the voice stays off";
}

// A practice result and options changed from the in-test menu (which only returns to the test,
// saving nothing yet) are both in the player file once the quit question is answered YES.
TEST_F(PlayerStories, QuittingThroughTheQuitQuestionSavesWhatTheSessionEarned)
{
    StartGame();
    EnrolAndGoHome("ada");
    ClickKey("MM_B_PRACTICE");
    ClickKey("PS_B_MATH");
    ClickKey("PMATH_B_MATH1");
    StartFromInstructions();
    AnswerRight();
    AnswerRight();
    AnswerWrong();
    TimeRunsOut();
    ASSERT_EQ(State(), BoardState::Results);
    const int grade = Vel::Grade(static_cast<int>(TestId::Math1), 2, 1);
    ClickKey("RS_B_CONTINUE");
    ClickKey("CHART_B_TRYAGAIN");
    for (int i = 0; i < 400 && State() == BoardState::ReadySetGo; ++i)
        Tick();
    ASSERT_EQ(State(), BoardState::Math1);

    // The voice switched off from the game menu's options, back in the test.
    Press(Plat::kKeyEscape);
    ASSERT_EQ(State(), BoardState::GameMenu);
    ClickKey("GM_B_OPTIONS");
    ASSERT_EQ(State(), BoardState::Options);
    ClickAt(480, 270);
    Press(Plat::kKeyEscape);
    ASSERT_EQ(State(), BoardState::GameMenu);
    ClickKey("GM_B_CONTINUE");
    ASSERT_EQ(State(), BoardState::Math1);
    EXPECT_EQ(PlayersOnDisk()->players[0].voice, 1) << "not saved before the quit";

    Quit();
    const auto file = PlayersOnDisk();
    const Vel::PlayerProfile& ada = file->players[0];
    EXPECT_EQ(Vel::NameOf(ada), "Ada");
    EXPECT_EQ(ada.voice, 0);
    const auto results = Records(ada, static_cast<int>(TestId::Math1));
    ASSERT_EQ(results.size(), 1u) << "the run left in the middle is not a result";
    EXPECT_EQ(results[0].correct, 2);
    EXPECT_EQ(results[0].mistakes, 1);
    EXPECT_EQ(results[0].grade, grade);

    // The next start of the same day knows MATH1 was played: its button leads to the owl's word
    // that it was, not to a second recorded run.
    Restart();
    EXPECT_EQ(Current().voice, 0);
    ClickKey("MM_B_PRACTICE");
    ClickKey("PS_B_MATH");
    ClickKey("PMATH_B_MATH1");
    ASSERT_EQ(State(), BoardState::Instructions);
    EXPECT_EQ(OwlText(), Said("OWL_INS_ALREADYPLAYED1"));
}

} // namespace
