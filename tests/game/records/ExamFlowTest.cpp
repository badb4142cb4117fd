// The daily exam between its tests: QUIT EXAM asks before the exam is given up, and a press made
// while a test was ending (its last tick, or TIME'S UP) does nothing on the instructions that
// follow; a click once they are shown works as ever.
#include "tests/support/Answers.h"

#include "game/players/Unlocks.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using Vel::BoardState;

class ExamFlowTest : public QvTest::AnswerScenario {
protected:
    // A first player enrolled through DAILY EXAM, on the exam's first instructions.
    void ToTheFirstInstructions()
    {
        std::filesystem::remove_all(UserData()); // a first start
        m_checkRepaint = false; // the title's fades; their repaints are checked elsewhere
        StartToTitle();
        m_checkRepaint = true;
        ClickContinue();
        ClickKey("MM_B_DAILYEXAM");
        ASSERT_EQ(State(), BoardState::ProfileNew);
        Type("ada");
        Press(Plat::kKeyReturn);
        ASSERT_EQ(State(), BoardState::DailyExam);
        ClickKey("DE_B_STARTEXAM");
        ASSERT_EQ(State(), BoardState::Instructions);
        ASSERT_TRUE(Data().exam.dailyExamMode);
    }
    // The centre of the instructions button with this key, where the pointer would be.
    std::pair<int, int> Centre(std::string_view key) const
    {
        const Vel::Ui& ui = Data().ui;
        for (int i = 0; i < ui.ButtonCount(Vel::LayoutId::Instructions); ++i) {
            const Vel::LayoutItem& b = ui.Button(Vel::LayoutId::Instructions, i);
            if (Data().texts.table.entries[size_t(b.textIndex)].key == key)
                return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
        }
        ADD_FAILURE() << "no button " << key;
        return {0, 0};
    }
    void Mouse(Plat::EventType type, std::pair<int, int> at)
    {
        Plat::Event e = QvTest::GameTestApp::Event(type);
        e.x = at.first;
        e.y = at.second;
        m_app->m_null->Inject(e);
    }
    void ExpectStillInTheExamAt(int step)
    {
        EXPECT_EQ(State(), BoardState::Instructions);
        EXPECT_TRUE(Data().exam.dailyExamMode);
        EXPECT_EQ(Data().exam.step, step);
        EXPECT_EQ(Data().session.current, Data().exam.tests[size_t(step - 1)]);
    }
};

// QUIT EXAM asks first: NO (or Escape) keeps the exam where it was, YES goes home without it.
TEST_F(ExamFlowTest, QuitExamAsksBeforeTheExamIsGivenUp)
{
    ToTheFirstInstructions();
    ClickKey("IS_B_QUIT");
    ASSERT_EQ(State(), BoardState::Dialog);
    const Vel::DialogContent& dialog = Data().menus.dialog;
    EXPECT_EQ(dialog.kind, Vel::DialogKind::QuitExam);
    EXPECT_EQ(dialog.style, Vel::DialogStyle::YesNo);
    EXPECT_EQ(dialog.header, Vel::TextOf(Data().texts, "DLG_H_QUITEXAM"));
    EXPECT_EQ(dialog.text, Vel::TextOf(Data().texts, "DLG_T_QUITEXAM"));
    Shot("exam-quit-question");

    ClickKey("DLG_B_NO");
    ExpectStillInTheExamAt(1);
    ClickKey("IS_B_QUIT");
    ASSERT_EQ(State(), BoardState::Dialog);
    Press(Plat::kKeyEscape);
    ExpectStillInTheExamAt(1);
    Tick(5);
    ExpectStillInTheExamAt(1); // the answer is read once, not again on later ticks

    ClickKey("IS_B_QUIT");
    ClickKey("DLG_B_YES");
    Tick(); // the instructions read the answer on their next tick
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_FALSE(Data().exam.dailyExamMode);
    ClickKey("MM_B_DAILYEXAM");
    EXPECT_EQ(State(), BoardState::DailyExam) << "a new exam starts from its start screen";
}

// A player still clicking as a test ends: the press comes down during TIME'S UP (or with the
// test's last tick) where the next instructions put START TEST or QUIT EXAM, and is held there.
// Those instructions stand still; a click made once they are shown acts. One exam, a row after
// each of its first three tests.
TEST_F(ExamFlowTest, APressMadeAsATestEndsDoesNothingOnTheInstructionsThatFollow)
{
    const struct {
        const char* button;
        bool withTheLastTick; // else during TIME'S UP
        BoardState clickGives;
    } rows[] = {
        {"IS_B_STARTTEST", false, BoardState::ReadySetGo},
        {"IS_B_STARTTEST", true, BoardState::ReadySetGo},
        {"IS_B_QUIT", false, BoardState::Dialog},
    };
    ToTheFirstInstructions();
    StartFromInstructions();
    int step = 1;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.button) + (row.withTheLastTick ? " pressed with the last tick" : " pressed in TIME'S UP"));
        const std::pair<int, int> at = Centre(row.button);
        LastSecondNext();
        if (row.withTheLastTick) {
            Mouse(Plat::EventType::MouseMove, at);
            Mouse(Plat::EventType::MouseDown, at);
        }
        StepWithInput();
        ASSERT_EQ(State(), BoardState::TimesUp);
        if (!row.withTheLastTick) {
            Tick(50);
            Mouse(Plat::EventType::MouseMove, at);
            Mouse(Plat::EventType::MouseDown, at);
            StepWithInput();
        }
        for (int i = 0; i < 400 && State() == BoardState::TimesUp; ++i)
            Tick();
        ASSERT_EQ(State(), BoardState::Instructions);
        ++step;
        Tick(20); // still held
        ExpectStillInTheExamAt(step);
        Mouse(Plat::EventType::MouseUp, at);
        StepWithInput();
        Tick(5);
        ExpectStillInTheExamAt(step);

        ClickAt(at.first, at.second);
        ASSERT_EQ(State(), row.clickGives);
        if (row.clickGives == BoardState::ReadySetGo) {
            const BoardState first = Vel::DefOf(Data().session.current).firstState;
            for (int i = 0; i < 400 && State() != first; ++i)
                Tick();
            ASSERT_EQ(State(), first);
        }
    }
}

} // namespace

namespace {

using ExamStartTest = QvTest::SessionScenario;

// The exam draws locked tests too; when it has drawn one the owl says, before the exam starts,
// that practice still shows it LOCKED. A player with every test open is not told.
TEST_F(ExamStartTest, TheOwlSaysWhenTheExamHoldsATestPracticeShowsLocked)
{
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    const std::string warning = Said("OWL_DAILYEXAM_LOCKED");
    const auto told = [&] {
        const std::vector<std::string> queued = Queued();
        return std::find(queued.begin(), queued.end(), warning) != queued.end();
    };
    // Several visits, each drawing again, until one holds a locked test.
    bool sawLocked = false;
    for (int visit = 0; visit < 8; ++visit) {
        ClickKey("MM_B_DAILYEXAM");
        ASSERT_EQ(State(), BoardState::DailyExam);
        bool anyLocked = false;
        for (const Vel::TestId t : Data().exam.tests)
            anyLocked = anyLocked || Vel::IsTestLocked(Vel::CurrentPlayer(Data()), static_cast<int>(t));
        EXPECT_EQ(told(), anyLocked);
        sawLocked = sawLocked || anyLocked;
        ClickKey("DE_B_BACK");
    }
    EXPECT_TRUE(sawLocked);

    for (int t = 0; t < Vel::kTestCount; ++t)
        Vel::CurrentPlayer(D()).testAccess[size_t(t)].locked = 0;
    ClickKey("MM_B_DAILYEXAM");
    ASSERT_EQ(State(), BoardState::DailyExam);
    EXPECT_FALSE(told());
}

} // namespace
