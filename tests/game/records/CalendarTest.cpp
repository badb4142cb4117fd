// The calendar of daily exams played through the game: runs across a month end, the owl's word
// when a run reaches three days, its kind word the day after a run was broken, and the month's
// grid.
#include "tests/support/SessionSteps.h"

#include "game/records/CalendarScreen.h"
#include "platform/Keys.h"

#include <algorithm>

namespace {

using Vel::BoardState;

class CalendarTest : public QvTest::SessionScenario {
protected:
    void StartWithAda()
    {
        StartGame();
        Enrol("ada");
        Press(Plat::kKeyReturn);
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
    // The daily exam on a day of 2026 (month 1..12), graded `grade` without playing its tests,
    // through its results and chart back to the main menu. The owl's words on the results are
    // kept in m_resultsWords.
    void ExamOnDate(int month, int day, int grade)
    {
        SetDate(2026, month - 1, day);
        ClickKey("MM_B_DAILYEXAM");
        ASSERT_EQ(State(), BoardState::DailyExam);
        D().exam.grades = {grade, grade, grade, grade};
        D().exam.step = Vel::kExamTests;
        auto ctx = Ctx();
        Vel::NextExamStep(ctx);
        Tick();
        ASSERT_EQ(State(), BoardState::DailyExamResults);
        m_resultsWords = Queued();
        m_resultsWords.push_back(OwlText());
        ClickKey("DER_B_CONTINUE");
        ClickKey("CHART_B_DONE");
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
    bool ResultsSaid(std::string_view key) const
    {
        // Queued texts are kept as stored, the one on show with the name filled in.
        return std::find(m_resultsWords.begin(), m_resultsWords.end(), Said(key)) != m_resultsWords.end()
            || std::find(m_resultsWords.begin(), m_resultsWords.end(), Vel::TextOf(Data().texts, key))
                   != m_resultsWords.end();
    }
    void OpenCalendar()
    {
        ClickKey("MM_B_REPORTCARD");
        ASSERT_EQ(State(), BoardState::ReportCard);
        ClickKey("RC_B_CALENDAR");
        ASSERT_EQ(State(), BoardState::Calendar);
    }
    const Vel::CalendarState& Calendar() const { return Data().calendar; }
    std::vector<std::string> m_resultsWords;
};

// Five exams from 25 February to 1 March make a run of five; 2 March goes without; 3 and 4
// March start again. The owl remarks on the third day of each run only, greets the player on
// 3 March kindly about the run that ended, and the calendar shows both months' grades.
TEST_F(CalendarTest, ARunOfFiveAcrossAMonthEndBrokenAndRestarted)
{
    SetDate(2026, 1, 24);
    StartWithAda();
    Vel::CurrentPlayer(D()).created = Vel::MakeLocalTime(2026, 1, 1);
    const int grades[] = {61, 72, 83, 94, 45};
    for (int i = 0; i < 5; ++i) {
        ExamOnDate(i < 4 ? 2 : 3, i < 4 ? 25 + i : 1, grades[i]);
        EXPECT_EQ(ResultsSaid("OWL_STREAK3"), i == 2) << "exam " << i << ": " << ::testing::PrintToString(m_resultsWords);
    }
    // A second exam on 1 March lengthens nothing and is not news again.
    ExamOnDate(3, 1, 99);
    EXPECT_FALSE(ResultsSaid("OWL_STREAK3"));

    // 3 March, a new start of the game: yesterday had no exam.
    SetDate(2026, 2, 3);
    Quit();
    Restart();
    ASSERT_EQ(State(), BoardState::MainMenu);
    std::vector<std::string> greeting = Queued();
    greeting.push_back(OwlText());
    EXPECT_NE(std::find(greeting.begin(), greeting.end(), Vel::TextOf(Data().texts, "OWL_STREAKPAUSED")),
              greeting.end())
        << ::testing::PrintToString(greeting);

    OpenCalendar();
    EXPECT_EQ(Calendar().streaks.current, 0);
    EXPECT_EQ(Calendar().streaks.best, 5);
    ClickKey("CAL_B_BACK");
    ClickKey("RC_B_BACK");
    ASSERT_EQ(State(), BoardState::MainMenu);
    ExamOnDate(3, 3, 50);
    EXPECT_FALSE(ResultsSaid("OWL_STREAK3"));
    ExamOnDate(3, 4, 66);
    OpenCalendar();
    EXPECT_EQ(Calendar().streaks.current, 2);
    EXPECT_EQ(Calendar().streaks.best, 5);
    EXPECT_EQ(Calendar().streakLine, "Days in a row: 2");
    EXPECT_EQ(Calendar().bestLine, "Best ever: 5");
    EXPECT_EQ(Calendar().month, 2);
    for (int day = 1; day <= 31; ++day) {
        const int expected = day == 1 ? 45 : day == 3 ? 50 : day == 4 ? 66 : Vel::MonthExams::kNoExam;
        EXPECT_EQ(Calendar().exams.grades[size_t(day)], expected) << "March " << day;
    }
    Shot("calendar-march");
    // No month after today's; February before it, with its four exams.
    EXPECT_EQ(Data().ui.buttons[size_t(Vel::LayoutId::Calendar)][2].style, Vel::ButtonStyle::Button7B);
    ClickKey("CAL_B_PREV_MONTH");
    EXPECT_EQ(Calendar().month, 1);
    EXPECT_EQ(Calendar().exams.monthDays, 28);
    for (int day = 25; day <= 28; ++day)
        EXPECT_EQ(Calendar().exams.grades[size_t(day)], grades[day - 25]) << "February " << day;
    EXPECT_EQ(Calendar().exams.grades[24], Vel::MonthExams::kNoExam);
    Shot("calendar-february");
    // Created in February: nothing before it.
    ClickKey("CAL_B_PREV_MONTH");
    EXPECT_EQ(Calendar().month, 1);
    ClickKey("CAL_B_BACK");
    EXPECT_EQ(State(), BoardState::ReportCard);
}

// The calendar is a screen like the others: its buttons answer the keyboard.
TEST_F(CalendarTest, TheKeysReachEveryButton)
{
    SetDate(2026, 2, 14);
    StartWithAda();
    Vel::CurrentPlayer(D()).created = Vel::MakeLocalTime(2026, 0, 1);
    OpenCalendar();
    PressButton("CAL_B_PREV_MONTH");
    EXPECT_EQ(Calendar().month, 1);
    PressButton("CAL_B_NEXT_MONTH");
    EXPECT_EQ(Calendar().month, 2);
    PressButton("CAL_B_BACK");
    EXPECT_EQ(State(), BoardState::ReportCard);
}

} // namespace

namespace {

// The report card's owl, for a history of twelve results this month: LANGUAGE averaging 85,
// MEMORY 70, ANALYSIS 60 and MATH 45 names LANGUAGE the best and MATH the one to work on,
// between its welcome and its word on the buttons; a player with nine results hears no advice.
TEST_F(CalendarTest, TheReportCardAdviceNamesTheWeakestCategory)
{
    StartWithAda();
    Vel::PlayerProfile& ada = Vel::CurrentPlayer(D());
    const auto add = [&ada](Vel::TestId test, int grade) {
        for (int day = 10; day <= 12; ++day)
            ada.history[size_t(ada.historyCount++)] = {static_cast<int>(test), day, 2, 126, 0, 0, grade};
    };
    add(Vel::TestId::Language1, 85);
    add(Vel::TestId::Memory2, 70);
    add(Vel::TestId::Math1, 45);
    ClickKey("MM_B_REPORTCARD");
    EXPECT_EQ(Queued(), std::vector<std::string>{Vel::TextOf(Data().texts, "OWL_RC2")}) << "nine results";
    ClickKey("RC_B_BACK");
    add(Vel::TestId::Analysis1, 60);
    ClickKey("MM_B_REPORTCARD");
    ASSERT_EQ(State(), BoardState::ReportCard);
    EXPECT_EQ(OwlText(), Said("OWL_RC1"));
    const std::vector<std::string> expected = {
        "In the last 30 days your best category was LANGUAGE, %s. MATH has the most room to grow: a few more MATH "
        "tests will help!",
        Vel::TextOf(Data().texts, "OWL_RC2")};
    EXPECT_EQ(Queued(), expected);
}

} // namespace
