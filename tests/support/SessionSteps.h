// Steps for scenarios about the tests: reach a plan or a test before the menus lead there (the
// Board's own functions through the probe), and click the answer boxes as a player would.
#pragma once

#include "game/records/DailyExamScreen.h"
#include "game/tests/InstructionsScreen.h"
#include "game/tests/PlanScreen.h"
#include "game/tests/TestSession.h"
#include "tests/support/BoardProbe.h"
#include "tests/support/Scenario.h"

namespace QvTest {

class SessionScenario : public Scenario {
protected:
    Vel::BoardData& D() { return Vel::BoardProbe::Data(*m_app->m_board); }
    Vel::BoardCtx Ctx() { return Vel::BoardProbe::Ctx(*m_app->m_board); }

    void OpenPlan(Vel::Category category)
    {
        auto ctx = Ctx();
        Vel::BuildPlan(ctx, category);
        Tick();
    }
    // StartTest as the instruction screen's start button calls it; then the count-down.
    void Start(Vel::TestId t)
    {
        auto ctx = Ctx();
        Vel::StartTest(ctx, t);
        const Vel::BoardState first = Vel::DefOf(t).firstState;
        for (int i = 0; i < 400 && State() != first; ++i)
            Tick();
        ASSERT_EQ(State(), first);
    }
    void ClickZone(int i)
    {
        const Vel::AnswerZone& z = Data().session.zones[size_t(i)];
        ClickAt((z.left + z.right) / 2, (z.top + z.bottom) / 2);
    }
    int WrongZone() const { return (Data().session.correctZone + 1) % 4; }
    // The daily exam on `day` of March 2026 to its results, graded `grade` in all four tests
    // without playing them: a cheap exam for stories about what exams open and earn.
    void ExamResultsOn(int day, int grade)
    {
        SetDate(2026, 2, day);
        ClickKey("MM_B_DAILYEXAM");
        ASSERT_EQ(State(), Vel::BoardState::DailyExam);
        D().exam.grades = {grade, grade, grade, grade};
        D().exam.step = Vel::kExamTests;
        auto ctx = Ctx();
        Vel::NextExamStep(ctx);
        Tick();
        ASSERT_EQ(State(), Vel::BoardState::DailyExamResults);
    }
    // ... and on through its chart to the main menu, where what it opened is announced.
    void ExamOn(int day, int grade = 50)
    {
        ExamResultsOn(day, grade);
        ClickKey("DER_B_CONTINUE");
        ASSERT_EQ(State(), Vel::BoardState::ChartView);
        ClickKey("CHART_B_DONE");
        ASSERT_EQ(State(), Vel::BoardState::MainMenu);
    }
    // The next tick is a clock step that takes the last second (and sees input given now).
    void LastSecondNext()
    {
        SettleLoop();
        D().session.timer.m_secondsLeft = 1;
        D().session.lastSecondTick = D().updateCount - 100;
    }
    int Played(int sound) const
    {
        int n = 0;
        for (int id : m_app->m_played)
            n += id == sound;
        return n;
    }
};

} // namespace QvTest
