// What the owl says over the daily exam's results, with every test of two exams played through
// its screens on two days of the game's clock.
#include "tests/support/Answers.h"

#include "game/records/rules/Grade.h"

namespace {

using Vel::BoardState;

constexpr int kMarch = 2; // months count from 0

class ExamOwlStories : public QvTest::AnswerScenario {
protected:
    // From the main menu, a whole exam with `rightPerTest` right answers in each of its four
    // tests, to its results. Returns the grade the exam should have.
    int PlayExam(int rightPerTest)
    {
        ClickKey("MM_B_DAILYEXAM");
        EXPECT_EQ(State(), BoardState::DailyExam);
        EXPECT_EQ(OwlText(), Said("OWL_DAILYEXAM1")) << "no exam yet today";
        const auto tests = Data().exam.tests;
        // The tests' screens have scenarios of their own; here what counts is where they lead.
        m_checkRepaint = false;
        ClickKey("DE_B_STARTEXAM");
        int sum = 0;
        for (int step = 0; step < Vel::kExamTests && !HasFatalFailure(); ++step) {
            SCOPED_TRACE(Vel::DefOf(tests[size_t(step)]).stem);
            StartFromInstructions();
            for (int i = 0; i < rightPerTest; ++i)
                AnswerRight();
            TimeRunsOut();
            sum += Vel::Grade(static_cast<int>(tests[size_t(step)]), rightPerTest, 0);
        }
        m_checkRepaint = true;
        EXPECT_EQ(State(), BoardState::DailyExamResults);
        return sum / Vel::kExamTests;
    }
    // The owl's first text typed out, then a click on its balloon: the text queued after it.
    void NextOwlPage()
    {
        const Vel::OwlClass& owl = Data().owl.owl;
        for (int i = 0; i < 3000 && !owl.waitingForClick; ++i)
            Tick();
        ASSERT_TRUE(owl.waitingForClick) << "the owl has nothing more to say";
        ClickAt(owl.x + 60, owl.y + 40);
        Tick(5);
    }
    void HomeThroughTheChart()
    {
        ClickKey("DER_B_CONTINUE");
        ASSERT_EQ(State(), BoardState::ChartView);
        ClickKey("CHART_B_DONE");
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
};

// The first exam (nothing answered, graded 0): the owl's word for a first exam, and a click on
// its balloon brings the word about the chart. The next day's exam, one right answer in each
// test, grades higher, and the owl says so, followed again by the word about the chart.
TEST_F(ExamOwlStories, TheResultsSecondTextFollowsAndTheNextDaysExamIsComparedWithTheFirst)
{
    SetDate(2026, kMarch, 14);
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    ASSERT_EQ(State(), BoardState::MainMenu);

    const int first = PlayExam(0);
    ASSERT_EQ(State(), BoardState::DailyExamResults);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Data().results.grade, first);
    EXPECT_EQ(OwlText(), Said("OWL_DAILYEXAMRESULTS_5"));
    NextOwlPage();
    EXPECT_EQ(OwlText(), Said("OWL_DAILYEXAMRESULTSCHART"));
    EXPECT_EQ(State(), BoardState::DailyExamResults) << "the click was the owl's";
    for (int i = 0; i < 3000 && Data().owl.owl.revealed < Data().owl.owl.textLength; ++i)
        Tick();
    Shot("exam_results_second_text");
    HomeThroughTheChart();

    SetDate(2026, kMarch, 15);
    const int second = PlayExam(1);
    ASSERT_EQ(State(), BoardState::DailyExamResults);
    ASSERT_GT(second, first);
    EXPECT_EQ(Data().results.grade, second);
    EXPECT_EQ(OwlText(), Said("OWL_DAILYEXAMRESULTS_1")) << "higher than the first exam's " << first;
    NextOwlPage();
    EXPECT_EQ(OwlText(), Said("OWL_DAILYEXAMRESULTSCHART"));
    HomeThroughTheChart();

    int exams = 0;
    const Vel::PlayerProfile& ada = Vel::CurrentPlayer(Data());
    for (int i = 0; i < ada.historyCount; ++i)
        exams += ada.history[size_t(i)].testId == Vel::kDailyExamId;
    EXPECT_EQ(exams, 2) << "one exam recorded on each day";
}

} // namespace
