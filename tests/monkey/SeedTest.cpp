// Runs are reproducible: the game started twice with the same "-seed=N" on a fresh home, played
// the same way, draws the same exams and the same questions; another seed draws others.
#include "tests/support/SessionSteps.h"
#include "platform/Keys.h"

#include <string>
#include <vector>

namespace {

using Vel::BoardState;

class SeedTest : public QvTest::SessionScenario {
protected:
    // What one run draws: the tests of five exams (each visit to the exam's start screen draws
    // four) and the first ten questions of MATH1 with their four answers, answered right.
    std::vector<std::string> Draws(uint32_t seed)
    {
        std::filesystem::remove_all(UserData());
        m_gameSeed.reset(); // the seed is the option's, as the real program takes it
        m_commandLine = "quorvane -seed=" + std::to_string(seed);
        m_checkRepaint = false; // the scenario tests check it; here only the draws matter
        StartGame();
        EXPECT_EQ(m_app->GetRandomSeed(), seed);
        std::vector<std::string> draws;
        ClickKey("MM_B_DAILYEXAM"); // no player yet: the new player first, then the exam
        Type("ada");
        Press(Plat::kKeyReturn);
        for (int exam = 0; exam < 5; ++exam) {
            Seconds(1.5);
            if (State() != BoardState::DailyExam)
                ClickKey("MM_B_DAILYEXAM");
            EXPECT_EQ(State(), BoardState::DailyExam);
            std::string tests = "exam";
            for (Vel::TestId t : Data().exam.tests)
                tests += " " + std::to_string(int(t));
            draws.push_back(tests);
            Seconds(0.7);
            ClickKey("DE_B_BACK");
        }
        Start(Vel::TestId::Math1);
        for (int question = 0; question < 10 && !HasFailure(); ++question) {
            const Vel::TestSession& s = Data().session;
            std::string line = s.questionText;
            for (int z = 0; z < s.zoneCount; ++z)
                line += " | " + s.zones[size_t(z)].text;
            draws.push_back(line);
            ClickZone(s.correctZone);
            // The next question comes once the mark has gone.
            for (int i = 0; i < 300 && Data().session.mark.m_phase != Vel::TickClass::kHidden; ++i)
                Tick();
            Tick();
        }
        m_app.reset();
        return draws;
    }
};

TEST_F(SeedTest, SameSeedDrawsTheSameExamsAndQuestionsAnotherSeedOthers)
{
    const std::vector<std::string> first = Draws(4242);
    ASSERT_EQ(first.size(), 15u);
    EXPECT_EQ(Draws(4242), first);
    EXPECT_NE(Draws(4243), first);
}

} // namespace
