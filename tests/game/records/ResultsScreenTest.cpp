// The results of a practice test and the daily exam, played through the harness with the
// shipped texts.
#include "game/records/DailyExamScreen.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/SessionSteps.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/records/rules/Grade.h"
#include "game/records/ResultsScreen.h"
#include "platform/Keys.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vel::BoardState;
using Vel::TestId;

using QvTest::DrawnTexts;

bool IsRed(const Vel::Color& c) { return c.red >= 150 && c.green < 60 && c.blue < 60; }

class ResultsTest : public QvTest::SessionScenario {
protected:
    std::string Text(std::string_view key) { return Vel::TextOf(Data().texts, key); }
    // A practice test that ended with these counts, on the results screen.
    void Finish(TestId t, int correct, int mistakes)
    {
        Start(t);
        D().session.correct = correct;
        D().session.mistakes = mistakes;
        auto ctx = Ctx();
        Vel::ShowResults(ctx);
        Tick();
    }
    int Records(int testId) const
    {
        const Vel::PlayerProfile& p = Vel::CurrentProfile(Players());
        int n = 0;
        for (int i = 0; i < p.historyCount; ++i)
            n += p.history[size_t(i)].testId == testId;
        return n;
    }
    const std::string& Comment() { return Vel::TextAt(Data().texts, Data().results.commentIndex); }
};

// MATH1, 36 right and 4 wrong: accuracy 90, grade 99, "RESULTS90"; the owl praises any grade
// from 90. A first result of a test says "_5"; the same test again the same day is compared
// with the recorded grade ("_1" when higher) and not recorded again.
TEST_F(ResultsTest, GradesCompareWithTheLastGradeAndRecordOnceADay)
{
    StartGame();
    Finish(TestId::Math1, 36, 4);
    EXPECT_EQ(State(), BoardState::Results);
    EXPECT_EQ(Data().results.grade, 99);
    EXPECT_EQ(Comment(), Text("RESULTS90"));
    EXPECT_EQ(OwlText(), Said("OWL_RESULTS_4"));
    EXPECT_EQ(Records(2), 1);

    Finish(TestId::Analysis1, 10, 2); // accuracy 83: d 50, p -4, s 46, grade 61
    EXPECT_EQ(Data().results.grade, 61);
    EXPECT_EQ(OwlText(), Said("OWL_RESULTS_5"));
    EXPECT_EQ(Comment(), Text("RESULTS60"));

    Finish(TestId::Analysis1, 12, 0); // s 60, grade 75, higher than 61
    EXPECT_EQ(Data().results.grade, 75);
    EXPECT_EQ(OwlText(), Said("OWL_RESULTS_1"));
    EXPECT_EQ(Records(3), 1); // played today already: not recorded again
    EXPECT_EQ(Vel::LastGrade(Players(), 3), 61);

    // The next day the same grade is compared as equal, and recorded.
    SetDate(2026, 2, 15);
    Finish(TestId::Analysis1, 10, 2);
    EXPECT_EQ(OwlText(), Said("OWL_RESULTS_2"));
    EXPECT_EQ(Records(3), 2);
    Finish(TestId::Analysis1, 0, 5);
    EXPECT_EQ(Data().results.grade, 0);
    EXPECT_EQ(OwlText(), Said("OWL_RESULTS_3"));
    EXPECT_EQ(Comment(), Text("RESULTS0"));
}

TEST_F(ResultsTest, TheResultIsShownAsCountsAccuracyAndGrade)
{
    StartGame();
    Finish(TestId::Math1, 29, 21); // accuracy 58 exactly, not 57
    EXPECT_EQ(Vel::Accuracy(29, 21), 58);
    EXPECT_EQ(Vel::FormatWithNumber(Data().texts, Data().texts.fixed.resultsGrade, Data().results.grade),
              "GRADE: " + std::to_string(Data().results.grade));
    Shot("results");
    ClickKey("RS_B_CONTINUE");
    EXPECT_NE(State(), BoardState::Results);
}

// A short careful run: MATH1 with 2 right and none wrong is 100% accurate but grades 8 (d = 2 /
// 36 x 100 = 5, no penalty, 5 x 1.75 = 8.75). The grade stands with its scale, "of 100", a meter
// filled to 8 of its 300 pixels' hundredths (24), and a line telling grade from accuracy; no
// count is in the mistakes' red. With mistakes made, their count alone is red.
TEST_F(ResultsTest, TheGradeShowsItsScaleAndOnlyMistakesAreRed)
{
    StartGame();
    Finish(TestId::Math1, 2, 0);
    ASSERT_EQ(Data().results.grade, 8);
    DrawnTexts texts;
    const auto redraw = [&] {
        texts.drawn.clear();
        m_app->GetWidgetManager()->MarkAllDirty();
        m_app->GetWidgetManager()->DrawScreen();
    };
    redraw();
    const DrawnTexts::Text* grade = texts.Find("GRADE: 8");
    const DrawnTexts::Text* scale = texts.Find(Text("RS_T_GRADE_SCALE"));
    ASSERT_TRUE(grade && scale);
    EXPECT_EQ(scale->y, grade->y) << "the scale stands on the grade's line";
    EXPECT_GT(scale->x, grade->x);
    EXPECT_TRUE(texts.Find(Text("RS_T_GRADE_NOTE")));
    for (const char* shown : {"2", "0", "100%", "GRADE: 8"}) {
        ASSERT_TRUE(texts.Find(shown)) << shown;
        EXPECT_FALSE(IsRed(texts.Find(shown)->colour)) << shown;
    }
    // The meter, 300 wide centred on the screen (250..549), filled over its first 24 pixels.
    const Vel::MemoryImage& screen = *m_app->GetScreenImage();
    const auto at = [&](int x) { return screen.GetBits()[size_t(474) * 800 + size_t(x)] & 0xFFFFFFu; };
    EXPECT_EQ(at(250), at(273));
    EXPECT_NE(at(273), at(274));
    EXPECT_EQ(at(274), at(549));

    Finish(TestId::Math1, 20, 3);
    redraw();
    ASSERT_TRUE(texts.Find("3") && texts.Find("20"));
    EXPECT_TRUE(IsRed(texts.Find("3")->colour));
    EXPECT_FALSE(IsRed(texts.Find("20")->colour));
}

class ExamTest : public ResultsTest {
protected:
    // The daily exam from the main menu, for the player enrolled first.
    void StartExam()
    {
        if (Vel::CurrentPlayer(Data()).empty) {
            Enrol("ada");
            Press(Plat::kKeyReturn);
        }
        ClickKey("MM_B_DAILYEXAM");
        ASSERT_EQ(State(), BoardState::DailyExam);
    }
    // The current exam test from its instruction screen to its time's up and the hand-over:
    // `correct` and `mistakes` stand when time runs out (MEMORY1: when its recall ends, after its
    // list was learned and before its review is continued).
    void PlayExamTest(int correct, int mistakes)
    {
        ASSERT_EQ(State(), BoardState::Instructions);
        ClickKey("IS_B_STARTTEST");
        const TestId t = Data().session.current;
        for (int i = 0; i < 400 && State() != Vel::DefOf(t).firstState; ++i)
            Tick();
        ASSERT_EQ(State(), Vel::DefOf(t).firstState);
        for (int i = 0; i < 1500 && State() != BoardState::Instructions && State() != BoardState::DailyExamResults; ++i) {
            if (State() == BoardState::Memory1Memorize) {
                ClickKey("GB_B_MEMORY1_MEMORIZED");
            } else if (State() == BoardState::Memory1Review) {
                m_sawReview = true;
                if (HasButton("GB_B_MEMORY1_CONTINUE"))
                    ClickKey("GB_B_MEMORY1_CONTINUE");
            } else if (Vel::IsPlayState(State()) && D().session.timer.m_secondsLeft > 1) {
                D().session.correct = correct;
                D().session.mistakes = mistakes;
                D().session.timer.m_secondsLeft = 1;
            }
            Tick();
        }
    }
    bool m_sawReview = false;
};

// Four tests, one per category in category order, each to its time's up; the exam's grade is the
// average of the four and is recorded once, as the daily exam.
TEST_F(ExamTest, AWholeExamRecordsItsAverageOnce)
{
    StartGame();
    StartExam();
    EXPECT_EQ(OwlText(), Said("OWL_DAILYEXAM1"));
    D().exam.tests[1] = TestId::Memory1; // the memory test with a review before the exam goes on
    const auto tests = Data().exam.tests;
    for (int c = 0; c < Vel::kCategoryCount; ++c)
        EXPECT_EQ(Vel::DefOf(tests[size_t(c)]).category, Vel::Category(c));
    ClickKey("DE_B_STARTEXAM");
    int expected = 0;
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(Data().session.current, tests[size_t(step)]);
        const TestId t = tests[size_t(step)];
        PlayExamTest(5, 0);
        EXPECT_EQ(Data().exam.grades[size_t(step)], Vel::Grade(static_cast<int>(t), 5, 0)) << step;
        expected += Vel::Grade(static_cast<int>(t), 5, 0);
    }
    ASSERT_EQ(State(), BoardState::DailyExamResults);
    EXPECT_TRUE(m_sawReview);
    EXPECT_EQ(Data().results.grade, expected / 4);
    EXPECT_EQ(Records(Vel::kDailyExamId), 1);
    EXPECT_EQ(Vel::LastGrade(Players(), Vel::kDailyExamId), expected / 4);
    EXPECT_EQ(OwlText(), Said("OWL_DAILYEXAMRESULTS_5"));
    Shot("exam-results");

    // On to the exam's chart, which is left for the main menu: the exam is not replayed from it.
    ClickKey("DER_B_CONTINUE");
    ASSERT_EQ(State(), BoardState::ChartView);
    EXPECT_EQ(Data().chart.test, Vel::kDailyExamId);
    EXPECT_FALSE(HasButton("CHART_B_TRYAGAIN"));
    ClickKey("CHART_B_DONE");
    ASSERT_EQ(State(), BoardState::MainMenu);
    // A second exam the same day is shown and compared but not recorded.
    StartExam();
    EXPECT_EQ(OwlText(), Said("OWL_INS_ALREADYPLAYED2"));
    ClickKey("DE_B_STARTEXAM");
    for (int step = 0; step < 4; ++step)
        PlayExamTest(5, 0);
    ASSERT_EQ(State(), BoardState::DailyExamResults);
    EXPECT_EQ(Records(Vel::kDailyExamId), 1);
}

// The exam's results list its four tests in their order, each with its grade, and the exam's
// grade is their average. Worked out from the grade rules: WORD ENDS, 12 right (accuracy not
// used): d 80, 85 + 10 x 0.75 = 92. WHO IS WHO, 10 right of 25: d 40, 40 + 15 = 55. QUICK SUMS,
// 36 right and 4 wrong: accuracy 90, s 100 - 2 = 98, 97.5 + 8 x 0.25 = 99. COLOR COUNT, 10
// right and 2 wrong: accuracy 83, s 50 - 4 = 46, 61. (92 + 55 + 99 + 61) / 4 = 76.
TEST_F(ExamTest, TheResultsListEachTestWithTheGradeTheAverageIsOf)
{
    StartGame();
    StartExam();
    D().exam.tests = {TestId::Language1, TestId::Memory2, TestId::Math1, TestId::Analysis1};
    ClickKey("DE_B_STARTEXAM");
    for (const auto& [correct, mistakes] : {std::pair{12, 2}, {10, 0}, {36, 4}, {10, 2}})
        PlayExamTest(correct, mistakes);
    ASSERT_EQ(State(), BoardState::DailyExamResults);
    EXPECT_EQ(Data().results.grade, 76);

    DrawnTexts texts;
    m_app->GetWidgetManager()->MarkAllDirty();
    m_app->GetWidgetManager()->DrawScreen();
    std::vector<std::pair<std::string, std::string>> rows;
    for (const DrawnTexts::Text& name : texts.drawn)
        for (const DrawnTexts::Text& grade : texts.drawn)
            if (&grade != &name && grade.y == name.y && grade.x > name.x && !grade.text.empty()
                && grade.text.find_first_not_of("0123456789") == std::string::npos
                && std::find(rows.begin(), rows.end(), std::pair(name.text, grade.text)) == rows.end())
                rows.emplace_back(name.text, grade.text); // once, however often the screen draws it
    const std::vector<std::pair<std::string, std::string>> expected = {
        {Text("GB_H_LANGUAGE1_TITLE"), "92"},
        {Text("GB_H_MEMORY2_TITLE"), "55"},
        {Text("GB_H_MATH1_TITLE"), "99"},
        {Text("GB_H_ANALYSIS1_TITLE"), "61"},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(texts.Find("GRADE: 76"));
    EXPECT_TRUE(texts.Find(Text("DER_T_AVERAGE")));
}

TEST_F(ExamTest, TheAverageOfFourGradesIsTruncated)
{
    StartGame();
    StartExam();
    D().exam.grades = {100, 90, 45, 0};
    D().exam.step = 4;
    auto ctx = Ctx();
    Vel::NextExamStep(ctx);
    EXPECT_EQ(State(), BoardState::DailyExamResults);
    EXPECT_EQ(Data().results.grade, 58);
}

// Quitting at the third instruction screen abandons the exam; the next visit draws four new
// tests and starts at the first.
TEST_F(ExamTest, QuittingAtAnInstructionScreenAbandonsTheExam)
{
    StartGame();
    StartExam();
    ClickKey("DE_B_STARTEXAM");
    PlayExamTest(3, 1);
    PlayExamTest(3, 1);
    ASSERT_EQ(State(), BoardState::Instructions);
    EXPECT_EQ(Data().exam.step, 3);
    ClickKey("IS_B_QUIT");
    ClickKey("DLG_B_YES");
    Tick();
    EXPECT_EQ(State(), BoardState::MainMenu);
    EXPECT_FALSE(Data().exam.dailyExamMode);
    EXPECT_EQ(Records(Vel::kDailyExamId), 0);
    StartExam();
    EXPECT_EQ(Data().exam.step, 0);
    ClickKey("DE_B_STARTEXAM");
    EXPECT_EQ(Data().session.current, Data().exam.tests[0]);
}

// Locked tests are not left out: over many draws each category's four tests all come up.
TEST_F(ExamTest, LockedTestsCanBeInTheExam)
{
    StartGame();
    std::set<TestId> seen;
    for (int i = 0; i < 40; ++i) {
        StartExam();
        for (TestId t : Data().exam.tests)
            seen.insert(t);
        ClickKey("DE_B_BACK");
    }
    EXPECT_EQ(seen.size(), size_t(Vel::kTestCount));
}

} // namespace
