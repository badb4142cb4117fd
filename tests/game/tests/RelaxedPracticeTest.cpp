// Practice without the clock, played through the harness: no count-down, FINISH ends it, the
// results show the counts without a grade, and nothing of it reaches the player's records.
#include "tests/support/SessionSteps.h"

#include "game/tests/RelaxedPractice.h"
#include "platform/Keys.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using Vel::BoardState;
using Vel::Category;
using Vel::TestId;

class RelaxedPracticeTest : public QvTest::SessionScenario {
protected:
    std::vector<char> FileBytes() const
    {
        std::ifstream in(UserData() / "pref.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    const Vel::LayoutItem* Button(std::string_view key, int nth = 0) const
    {
        const Vel::Ui& ui = Data().ui;
        for (int i = 0; i < ui.ButtonCount(ui.currentLayout); ++i) {
            const Vel::LayoutItem& b = ui.Button(ui.currentLayout, i);
            if (b.textIndex >= 0 && Data().texts.table.entries[size_t(b.textIndex)].key == key && nth-- == 0)
                return &b;
        }
        return nullptr;
    }
};

// QUICK SUMS without the clock, by a player who played it graded yesterday: a minute and more
// passes with the clock standing, one right and one wrong answer, FINISH; the results show the
// counts and no grade, CONTINUE goes back to the plan, and the player's record and file are
// as they were.
TEST_F(RelaxedPracticeTest, AMathPracticeRecordsNothing)
{
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    SetDate(2026, 2, 13);
    Vel::RecordResult(D().players.file, {static_cast<int>(TestId::Math1), 20, 2, 60});
    SetDate(2026, 2, 14);
    OpenPlan(Category::Math);
    ASSERT_EQ(State(), BoardState::PlanMath);
    const std::vector<char> fileBefore = FileBytes();
    ASSERT_EQ(fileBefore.size(), 5377832u);
    const auto before = std::make_unique<Vel::PlayerProfile>(Vel::CurrentPlayer(D()));
    const bool playedBefore = Vel::PlayedToday(D().players.file, static_cast<int>(TestId::Math1));

    // The first NO CLOCK button is QUICK SUMS', beside its rules.
    const Vel::LayoutItem* relaxed = Button("PLAN_B_RELAXED");
    const Vel::LayoutItem* rules = Button("PMATH_B_MATH1_RULES");
    ASSERT_TRUE(relaxed && rules);
    EXPECT_EQ(relaxed->top, rules->top);
    EXPECT_GT(relaxed->left, rules->right);
    ClickKey("PLAN_B_RELAXED");
    for (int i = 0; i < 400 && State() != BoardState::Math1; ++i)
        Tick();
    ASSERT_EQ(State(), BoardState::Math1);
    EXPECT_TRUE(Data().session.relaxed);
    Tick();
    const int secondsLeft = Data().session.timer.m_secondsLeft;
    m_checkRepaint = false;
    Seconds(65); // longer than the test's 60 seconds
    m_checkRepaint = true;
    ASSERT_EQ(State(), BoardState::Math1) << "no time limit";
    EXPECT_EQ(Data().session.timer.m_secondsLeft, secondsLeft) << "no count-down";
    ClickZone(Data().session.correctZone);
    Tick(100);
    ClickZone(WrongZone());
    Tick(100);
    Shot("relaxed-math1");
    ClickKey("GB_B_FINISH");
    ASSERT_EQ(State(), BoardState::Results);
    EXPECT_EQ(Data().session.correct, 1);
    EXPECT_EQ(Data().session.mistakes, 1);
    EXPECT_EQ(OwlText(), Said("OWL_RELAXED_RESULTS").substr(0, OwlText().size()));
    Tick(300);
    Shot("relaxed-results");
    ClickKey("RS_B_CONTINUE");
    EXPECT_EQ(State(), BoardState::PlanMath);

    EXPECT_TRUE(*before == Vel::CurrentPlayer(D())) << "history, stamps, locks and state as they were";
    EXPECT_EQ(Vel::PlayedToday(D().players.file, static_cast<int>(TestId::Math1)), playedBefore);
    EXPECT_TRUE(FileBytes() == fileBefore) << "nothing saved";
}

// A test that rebuilds its buttons as it goes (FIND A FACE: the target, then the crowd) keeps
// FINISH on every screen of it, after its own buttons.
TEST_F(RelaxedPracticeTest, FinishStaysWhenATestRebuildsItsButtons)
{
    StartGame();
    Vel::CurrentPlayer(D()).testAccess[size_t(TestId::Analysis2)].locked = 0;
    OpenPlan(Category::Analysis);
    auto ctx = Ctx();
    Vel::StartRelaxedPractice(ctx, TestId::Analysis2);
    for (int i = 0; i < 400 && State() != BoardState::Analysis2Memorize; ++i)
        Tick();
    ASSERT_EQ(State(), BoardState::Analysis2Memorize);
    Tick();
    ASSERT_NE(Button("GB_B_FINISH"), nullptr);
    ClickKey("GB_B_ANALYSIS2_DONE");
    Tick();
    EXPECT_EQ(State(), BoardState::Analysis2Answer);
    ASSERT_NE(Button("GB_B_FINISH"), nullptr);
    ClickKey("GB_B_FINISH");
    EXPECT_EQ(State(), BoardState::Results);
}

} // namespace
