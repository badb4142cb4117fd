// The plans and the instruction screens, played through the harness.
#include "tests/support/SessionSteps.h"

#include "game/records/ChartSelectScreen.h"
#include "game/tests/TestTexts.h"
#include "platform/Keys.h"

namespace {

using QvTest::SessionScenario;
using Vel::BoardState;
using Vel::Category;
using Vel::TestId;

class PlanScreensTest : public SessionScenario {
protected:
    const Vel::LayoutItem& ButtonOf(std::string_view key)
    {
        const Vel::Ui& ui = Data().ui;
        for (int i = 0; i < ui.ButtonCount(ui.currentLayout); ++i) {
            const Vel::LayoutItem& b = ui.Button(ui.currentLayout, i);
            if (b.textIndex >= 0 && Data().texts.table.entries[size_t(b.textIndex)].key == key)
                return b;
        }
        ADD_FAILURE() << "no button " << key;
        static Vel::LayoutItem none;
        return none;
    }
    std::string Text(std::string_view key)
    {
        return Data().texts.table.entries[size_t(Vel::Lookup(Data().texts.table, key))].text;
    }
    void Record(TestId t) { Vel::RecordResult(D().players.file, {static_cast<int>(t), 20, 2, 60}); }
};

TEST_F(PlanScreensTest, ANeverPlayedTestShowsItsRulesFirstAPlayedOneStartsAtOnce)
{
    StartGame();
    OpenPlan(Category::Math);
    ClickKey("PMATH_B_MATH1");
    ASSERT_EQ(State(), BoardState::Instructions);
    EXPECT_EQ(Data().session.current, TestId::Math1);
    Tick(400);
    EXPECT_EQ(OwlText(), Text("OWL_INS_MATH1A").substr(0, OwlText().size()));
    ClickKey("IS_B_BACK");
    EXPECT_EQ(State(), BoardState::PlanMath);

    // Played on an earlier day: no rules again, the count-down at once.
    SetDate(2026, 2, 13, 10);
    Record(TestId::Math1);
    SetDate(2026, 2, 14, 10);
    OpenPlan(Category::Math);
    ClickKey("PMATH_B_MATH1");
    EXPECT_EQ(State(), BoardState::ReadySetGo);
    // Its rules button still shows the rules.
    OpenPlan(Category::Math);
    ClickKey("PMATH_B_MATH1_RULES");
    EXPECT_EQ(State(), BoardState::Instructions);
}

// The rules are reached from a plan (its RULES button, a first play, a test played today), so
// BACK leads to that plan, never past it to the choice of category.
TEST_F(PlanScreensTest, BackFromATestsRulesLandsOnItsCategorysPlan)
{
    constexpr const char* kPlanPrefix[] = {"PLAN_B_", "PMEM_B_", "PMATH_B_", "PANA_B_"};
    StartGame();
    for (const TestId t : {TestId::Language3, TestId::Memory1, TestId::Math4, TestId::Analysis2}) {
        const Vel::TestDef& def = Vel::DefOf(t);
        SCOPED_TRACE(def.stem);
        const BoardState plan = BoardState(int(BoardState::PlanLanguage) + int(def.category));
        Vel::CurrentPlayer(D()).testAccess[size_t(t)].locked = 0;
        const std::string button = kPlanPrefix[int(def.category)] + std::string(def.stem);
        for (const std::string& key : {button + "_RULES", button}) { // never played: rules first
            OpenPlan(def.category);
            ClickKey(key);
            ASSERT_EQ(State(), BoardState::Instructions) << key;
            ASSERT_EQ(Data().session.current, t);
            ClickKey("IS_B_BACK");
            EXPECT_EQ(State(), plan) << key;
            EXPECT_TRUE(HasButton(button)) << "the plan's own buttons are up";
        }
    }
    // Played today: the owl says so on the rules screen, and BACK still leads to the plan.
    Record(TestId::Math4);
    OpenPlan(Category::Math);
    ClickKey("PMATH_B_MATH4");
    ASSERT_EQ(State(), BoardState::Instructions);
    ClickKey("IS_B_BACK");
    EXPECT_EQ(State(), BoardState::PlanMath);
    ClickKey("PMATH_B_BACK");
    EXPECT_EQ(State(), BoardState::PracticeSelect);
}

TEST_F(PlanScreensTest, ALockedTestsButtonsOnlyClick)
{
    StartGame();
    OpenPlan(Category::Math);
    for (const char* key : {"PMATH_B_MATH2LOCKED", "PMATH_B_MATH2_RULESLOCKED", "PMATH_B_MATH4LOCKED"}) {
        m_app->m_played.clear();
        ClickKey(key);
        EXPECT_EQ(State(), BoardState::PlanMath) << key;
        EXPECT_EQ(m_app->m_played, std::vector<int>{Vel::SOUND_BUTTONCLICK}) << key;
    }
    // Opened, the same place shows the test.
    Vel::CurrentPlayer(D()).testAccess[size_t(TestId::Math2)].locked = 0;
    OpenPlan(Category::Math);
    EXPECT_TRUE(HasButton("PMATH_B_MATH2"));
    EXPECT_FALSE(HasButton("PMATH_B_MATH2LOCKED"));
}

// A locked test's button, pointed at with the mouse or reached with Tab, says after how many
// daily exams it opens (WORD ENDS after 18, EIGHT LETTERS after 2, MISSING SIGN after 22); an
// open one says nothing. The same on the chart choice.
TEST_F(PlanScreensTest, ALockedButtonSaysWhenItOpensUnderThePointerAndTheFocus)
{
    StartGame();
    OpenPlan(Category::Language);
    EXPECT_EQ(Vel::PlanLockHint(Data()), "");
    ClickKey("PLAN_B_LANGUAGE1LOCKED");
    EXPECT_EQ(Vel::PlanLockHint(Data()), "LOCKED: opens after 18 daily exams");
    ClickKey("PLAN_B_LANGUAGE4_RULES");
    ASSERT_EQ(State(), BoardState::Instructions);
    ClickKey("IS_B_BACK");
    ASSERT_EQ(State(), BoardState::PlanLanguage);
    // Keys alone: Tab shows the focus on the first button, then on to EIGHT LETTERS' rules.
    for (int i = 0; i < 1 + 5; ++i)
        Press(Plat::kKeyTab);
    ASSERT_TRUE(FocusAt(ButtonOf("PLAN_B_LANGUAGE3_RULESLOCKED").left, ButtonOf("PLAN_B_LANGUAGE3_RULESLOCKED").top));
    EXPECT_EQ(Vel::PlanLockHint(Data()), "LOCKED: opens after 2 daily exams");
    Press(Plat::kKeyTab);
    Press(Plat::kKeyTab); // ABC ORDER, open from the start
    EXPECT_EQ(Vel::PlanLockHint(Data()), "");

    auto ctx = Ctx();
    Vel::ShowChartSelect(ctx);
    Tick();
    ClickKey("CHART_B_MATH4LOCKED");
    EXPECT_EQ(State(), BoardState::ChartSelect);
    EXPECT_EQ(Vel::ChartSelectLockHint(Data()), "LOCKED: opens after 22 daily exams");
    ClickKey("CHART_B_DAILYEXAM");
    ASSERT_EQ(State(), BoardState::ChartView);
}

TEST_F(PlanScreensTest, ATestPlayedTodayIsLitAndItsOwlSaysSo)
{
    StartGame();
    Record(TestId::Analysis1);
    OpenPlan(Category::Analysis);
    EXPECT_EQ(ButtonOf("PANA_B_ANALYSIS1").style, Vel::ButtonStyle::Button1B);
    EXPECT_EQ(ButtonOf("PANA_B_ANALYSIS1_RULES").style, Vel::ButtonStyle::Button3B);
    EXPECT_EQ(ButtonOf("PANA_B_ANALYSIS2LOCKED").style, Vel::ButtonStyle::Button1);
    EXPECT_EQ(ButtonOf("PANA_B_ANALYSIS2_RULESLOCKED").style, Vel::ButtonStyle::Button3);
    ClickKey("PANA_B_ANALYSIS1");
    ASSERT_EQ(State(), BoardState::Instructions);
    EXPECT_EQ(Data().ui.Label(Vel::LayoutId::Instructions, 0).text, Text("IS_H_TITLE_ANALYSIS1"));
    Tick(500);
    EXPECT_EQ(Data().owl.owl.queueCount, 0);
    EXPECT_EQ(OwlText().substr(0, 30), Text("OWL_INS_ALREADYPLAYED1").substr(0, 30));
    ClickKey("IS_B_STARTTEST");
    EXPECT_EQ(State(), BoardState::ReadySetGo);
}

// Four pages for LANGUAGE1, two for LANGUAGE3, three for every other test.
TEST_F(PlanScreensTest, TheOwlReadsEachTestsPages)
{
    StartGame();
    for (int t = 0; t < Vel::kTestCount; ++t) {
        const TestId id = TestId(t);
        const int pages = id == TestId::Language1 ? 4 : id == TestId::Language3 ? 2 : 3;
        auto ctx = Ctx();
        Vel::ShowInstructions(ctx, id, false);
        const std::string stem = std::string("OWL_INS_") + Vel::DefOf(id).stem;
        const Vel::OwlClass& owl = Data().owl.owl;
        ASSERT_EQ(owl.queueCount, pages - 1) << stem;
        for (int p = 1; p < pages; ++p)
            EXPECT_EQ(owl.queue[size_t(p - 1)], Text(stem + char('A' + p))) << stem;
    }
}

TEST_F(PlanScreensTest, TheExamsInstructionsNumberTheTestAndQuitToTheMainMenu)
{
    StartGame();
    D().exam.dailyExamMode = true;
    D().exam.step = 2;
    auto ctx = Ctx();
    Vel::ShowInstructions(ctx, TestId::Math3, false);
    Tick();
    EXPECT_EQ(Data().ui.Label(Vel::LayoutId::Instructions, 0).text, "EXAM TEST 3 OF 4: NUMBER GRID");
    EXPECT_TRUE(HasButton("IS_B_QUIT"));
    EXPECT_FALSE(HasButton("IS_B_BACK"));
    const std::string shot = Shot("exam-instructions");
    ClickKey("IS_B_QUIT");
    ASSERT_EQ(State(), BoardState::Dialog) << "the exam is given up only after a yes";
    ClickKey("DLG_B_YES");
    Tick();
    EXPECT_EQ(State(), BoardState::MainMenu);
    EXPECT_FALSE(Data().exam.dailyExamMode);
}

// The texts the tests fill in with numbers must take exactly the numbers the code gives.
TEST(TestTextsTest, FormatsAreCheckedAgainstWhatTheCodeFillsIn)
{
    const auto tableWith = [](const std::string& q1, const std::string& q4,
                              const std::string& colourQuery = "In the %s words, how many %c?") {
        auto table = std::make_unique<Vel::TextTable>();
        const auto add = [&table](const std::string& line) {
            table->entries[size_t(table->count++)] = Vel::ParseTextLine(line);
        };
        add("GB_T_MATH3_Q1,0,0," + q1);
        add("GB_T_MATH3_Q2,0,0,Sum of row %d?");
        add("GB_T_MATH3_Q3,0,0,Sum of column %d?");
        add("GB_T_MATH3_Q4,0,0," + q4);
        add("GB_T_MATH3_Q5,0,0,Smallest?");
        add("GB_T_MATH3_Q6,0,0,Below %d?");
        add("GB_T_MATH3_Q7,0,0,Above %d?");
        add("ANALYSIS1_QUERY1,0,0," + colourQuery);
        add("ANALYSIS1_QUERY2,0,0,How many in %s?");
        add("ANALYSIS1_QUERY3,0,0,How many %c in all?");
        for (const Vel::AnalysisColour& colour : Vel::kAnalysisColours)
            add(std::string(colour.nameKey) + ",0,0,red");
        for (const Vel::TestDef& def : Vel::kTests)
            add(Vel::ExamTitleKey(def.id) + ",24,46,TEST %d OF 4");
        return table;
    };
    const struct {
        const char* q1;
        const char* q4;
        const char* problem; // "" when the table is sound
    } cases[] = {
        {"Divided by %d?", "Largest?", ""},
        {"Divided by %d?", "Largest 100%%?", ""},
        {"Divided by?", "Largest?", "GB_T_MATH3_Q1"},        // the number is lost
        {"Divided by %s?", "Largest?", "GB_T_MATH3_Q1"},     // a text where a number goes
        {"Divided by %d %d?", "Largest?", "GB_T_MATH3_Q1"},  // a second number nobody gives
        {"Divided by %n?", "Largest?", "GB_T_MATH3_Q1"},     // never handed to printf
        {"Divided by %d?", "Largest %d?", "GB_T_MATH3_Q4"},  // a number the question has not
    };
    for (const auto& c : cases) {
        const std::string problem = Vel::CheckTestTexts(*tableWith(c.q1, c.q4));
        if (*c.problem == 0)
            EXPECT_EQ(problem, "") << c.q1 << " / " << c.q4;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.q1 << " / " << c.q4 << ": " << problem;
    }
    // ANALYSIS1's first question takes a colour's name and a letter, in that order.
    const struct {
        const char* query;
        bool sound;
    } colourCases[] = {
        {"%s words: how many %c?", true},
        {"How many %c in the %s words?", false}, // the letter read as a text
        {"In the %s words?", false},             // the letter the answer counts is lost
        {"In the %s words, %c or %c?", false},   // a second letter nobody gives
        {"%s%s%c", false},
    };
    for (const auto& c : colourCases) {
        const std::string problem = Vel::CheckTestTexts(*tableWith("Divided by %d?", "Largest?", c.query));
        if (c.sound)
            EXPECT_EQ(problem, "") << c.query;
        else
            EXPECT_NE(problem.find("ANALYSIS1_QUERY1"), std::string::npos) << c.query << ": " << problem;
    }
    auto table = tableWith("Divided by %d?", "Largest?");
    table->entries[size_t(table->count - 1)] = Vel::ParseTextLine("DE_H_TITLE_ANALYSIS4,24,46,EXAM TEST");
    EXPECT_NE(Vel::CheckTestTexts(*table).find("DE_H_TITLE_ANALYSIS4"), std::string::npos);
    // A colour without its name.
    table = tableWith("Divided by %d?", "Largest?");
    for (int i = 0; i < table->count; ++i)
        if (table->entries[size_t(i)].key == "ANALYSIS1_BLUE")
            table->entries[size_t(i)].key = "ANALYSIS1_TEAL";
    EXPECT_NE(Vel::CheckTestTexts(*table).find("ANALYSIS1_BLUE"), std::string::npos);
}

TEST(TimerTest, EveryClockShowsMinutesAndSeconds)
{
    const struct {
        int start;
        int ticks;
        const char* shown;
        bool low;
    } cases[] = {{60, 0, "1:00", false}, {60, 49, "0:11", false}, {60, 50, "0:10", true},  {60, 60, "0:00", true},
                 {90, 0, "1:30", false}, {90, 31, "0:59", false}, {120, 0, "2:00", false}, {61, 0, "1:01", false}};
    for (const auto& c : cases) {
        Vel::TimerClass timer;
        timer.Start(c.start, 0);
        bool zero = false;
        for (int i = 0; i < c.ticks; ++i)
            zero = timer.TickSecond();
        EXPECT_EQ(timer.FormatTime(), c.shown) << c.start << " - " << c.ticks;
        EXPECT_EQ(timer.IsLow(), c.low) << c.start << " - " << c.ticks;
        EXPECT_EQ(zero, c.ticks == c.start) << c.start << " - " << c.ticks;
    }
}

} // namespace
