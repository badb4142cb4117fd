// Progress through the harness, in virtual days: the daily exams open the tests and earn the
// stamps, the report card and the stamps screen, the choice of charts and the chart itself.
#include "tests/support/SessionSteps.h"

#include "framework/graphics/Font.h"
#include "game/board/Screens.h"
#include "game/players/Unlocks.h"
#include "game/records/ChartViewScreen.h"
#include "game/records/ResultsScreen.h"
#include "game/records/rules/ChartData.h"
#include "game/records/rules/Grade.h"
#include "platform/Keys.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

using Vel::BoardState;
using Vel::TestId;

constexpr int kMarch = 2;

class ProgressTest : public QvTest::SessionScenario {
protected:
    std::string Text(std::string_view key) { return Vel::TextOf(Data().texts, key); }
    std::vector<std::string> Texts(std::initializer_list<const char*> keys)
    {
        std::vector<std::string> texts;
        for (const char* key : keys)
            texts.push_back(Text(key));
        return texts;
    }
    void StartWithAda()
    {
        StartGame();
        Enrol("ada");
        Press(Plat::kKeyReturn);
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
    Vel::PlayerProfile& Ada() { return Vel::CurrentPlayer(D()); }
    bool Locked(TestId t) { return Ada().testAccess[size_t(t)].locked != 0; }
    int Clicks() const { return Played(Vel::SOUND_BUTTONCLICK); }
    // Counts of a test whose grade is exactly `grade`.
    std::pair<int, int> CountsFor(TestId t, int grade)
    {
        for (int correct = 0; correct < 80; ++correct)
            for (int mistakes = 0; mistakes < 10; ++mistakes)
                if (Vel::Grade(static_cast<int>(t), correct, mistakes) == grade)
                    return {correct, mistakes};
        ADD_FAILURE() << "no counts for " << grade;
        return {0, 0};
    }
    void ResultOf(TestId t, int grade)
    {
        const auto [correct, mistakes] = CountsFor(t, grade);
        Start(t);
        D().session.correct = correct;
        D().session.mistakes = mistakes;
        auto ctx = Ctx();
        Vel::ShowResults(ctx);
        Tick();
        ASSERT_EQ(Data().results.grade, grade);
    }
};

// The second recorded exam opens LANGUAGE3 at the next main-menu visit: the owl says the two
// unlock texts, then the two start texts; the plan and the chart choice show it open, and the
// next visit says nothing of it again.
TEST_F(ProgressTest, TheSecondExamOpensLanguage3AtTheNextMainMenu)
{
    StartWithAda();
    ExamOn(1);
    EXPECT_TRUE(Locked(TestId::Language3));
    EXPECT_NE(OwlText(), Said("OWL_UNLOCK_LANGUAGE3"));
    ExamOn(2);
    EXPECT_FALSE(Locked(TestId::Language3));
    EXPECT_EQ(OwlText(), Said("OWL_UNLOCK_LANGUAGE3"));
    EXPECT_EQ(Queued(), Texts({"OWL_UNLOCK_LANGUAGEB", "OWL_START1", "OWL_START2"}));
    EXPECT_EQ(Data().owl.owl.x, Vel::OwlClass::kMainMenuX);
    EXPECT_EQ(Data().owl.owl.y, Vel::OwlClass::kMainMenuY);

    ClickKey("MM_B_PRACTICE");
    OpenPlan(Vel::Category::Language);
    EXPECT_TRUE(HasButton("PLAN_B_LANGUAGE3"));
    EXPECT_FALSE(HasButton("PLAN_B_LANGUAGE2"));
    auto ctx = Ctx();
    Vel::BuildMainMenu(ctx);
    Tick();
    EXPECT_NE(OwlText(), Said("OWL_UNLOCK_LANGUAGE3")) << "the opening is announced once";
    ClickKey("MM_B_REPORTCARD");
    ClickKey("RC_B_CHARTS");
    EXPECT_TRUE(HasButton("CHART_B_LANGUAGE3"));
    EXPECT_TRUE(HasButton("CHART_B_LANGUAGE2LOCKED"));
}

// An exam a day for thirty days: twelve openings, stamps 2 to 5 with the last four, and the
// exam habit's stamp at thirty.
TEST_F(ProgressTest, ThirtyExamsOpenEveryTestAndEarnStamps2To6)
{
    StartWithAda();
    // The first text of each piece of news: an opening, or the exam habit's stamp.
    std::set<std::string> news;
    for (const Vel::UnlockRow& row : Vel::UnlockSchedule())
        news.insert(row.testId >= 0 ? Said(std::string("OWL_UNLOCK_") + Vel::kTests[size_t(row.testId)].stem)
                                    : Said("OWL_RESULTS_STAMP6"));
    int announced = 0;
    for (int day = 1; day <= 30; ++day) {
        ExamOn(day);
        announced += news.count(OwlText()) != 0 ? 1 : 0;
        if (day == 24) {
            for (int t = 0; t < Vel::kTestCount; ++t)
                EXPECT_FALSE(Locked(TestId(t))) << t;
            const std::array<uint8_t, Vel::kStampCount> stamps = {0, 1, 1, 1, 1, 0, 0, 0, 0, 0};
            EXPECT_EQ(Ada().stamps, stamps);
            EXPECT_EQ(OwlText(), Said("OWL_UNLOCK_ANALYSIS4"));
            EXPECT_EQ(Queued(), Texts({"OWL_UNLOCK_ANALYSISB", "OWL_RESULTS_STAMP5", "OWL_START1", "OWL_START2"}));
        }
    }
    EXPECT_EQ(announced, 13);
    EXPECT_EQ(OwlText(), Said("OWL_RESULTS_STAMP6"));
    EXPECT_EQ(Ada().stamps[5], 1);
    EXPECT_EQ(Ada().stamps[0], 0) << "no exam graded 90";
}

// Two exams recorded with no check of the unlocks between them (a visit that brings the
// birthday greeting does not check): the count went from 1 to 3 and LANGUAGE3 still opens.
TEST_F(ProgressTest, ACountThatSkippedTwoStillOpensAtTheNextVisit)
{
    StartWithAda();
    ExamOn(1);
    for (int day : {2, 3}) {
        SetDate(2026, kMarch, day);
        Vel::RecordResult(D().players.file, {Vel::kDailyExamId, 0, 0, 50});
    }
    EXPECT_TRUE(Locked(TestId::Language3));
    auto ctx = Ctx();
    Vel::BuildMainMenu(ctx);
    Tick();
    EXPECT_FALSE(Locked(TestId::Language3));
    EXPECT_EQ(OwlText(), Said("OWL_UNLOCK_LANGUAGE3"));
}

// An exam averaging 89 earns nothing; 90 earns stamp 1, shown on the results and said after the
// owl's comment, before the word about the chart.
TEST_F(ProgressTest, AnExamOf90EarnsStamp1And89Nothing)
{
    StartWithAda();
    ExamResultsOn(1, 89);
    EXPECT_EQ(Data().results.newStamp, -1);
    EXPECT_EQ(Ada().stamps[0], 0);
    ClickKey("DER_B_CONTINUE");
    ClickKey("CHART_B_DONE");
    ExamResultsOn(2, 90);
    EXPECT_EQ(Data().results.newStamp, 0);
    EXPECT_EQ(Ada().stamps[0], 1);
    EXPECT_EQ(Queued(), Texts({"OWL_RESULTS_STAMP1", "OWL_DAILYEXAMRESULTSCHART"}));
}

// MEMORY3 graded 90 earns stamp 8 and shows it; MEMORY tests of 95 later earn nothing more. From
// the result's chart, REPLAY starts the same test's count-down at once.
TEST_F(ProgressTest, Memory3At90EarnsStamp8Once)
{
    StartWithAda();
    ResultOf(TestId::Memory3, 90);
    EXPECT_EQ(Data().results.newStamp, 7);
    EXPECT_EQ(Ada().stamps[7], 1);
    EXPECT_EQ(Queued(), Texts({"OWL_RESULTS_STAMP8"}));
    ClickKey("RS_B_CONTINUE");
    ASSERT_EQ(State(), BoardState::ChartView);
    EXPECT_EQ(Data().chart.test, static_cast<int>(TestId::Memory3));
    EXPECT_EQ(Data().chart.lines.days[0][14], 90) << "today's record on the chart";
    ClickKey("CHART_B_TRYAGAIN");
    EXPECT_EQ(State(), BoardState::ReadySetGo);
    EXPECT_EQ(Data().session.current, TestId::Memory3);

    SetDate(2026, kMarch, 15);
    ResultOf(TestId::Memory3, 95);
    EXPECT_EQ(Data().results.newStamp, -1);
    ResultOf(TestId::Memory2, 95);
    EXPECT_EQ(Data().results.newStamp, -1);
    ClickKey("RS_B_CONTINUE");
    ClickKey("CHART_B_DONE");
    EXPECT_EQ(State(), BoardState::PracticeSelect);
}

// The report card leads to the stamps; any stamp clicked, earned or not, is explained, its
// click area reaching 128 pixels from its corner inclusive.
TEST_F(ProgressTest, AnUnearnedStampClickedIsStillExplained)
{
    StartWithAda();
    Ada().stamps[1] = 1;
    ClickKey("MM_B_REPORTCARD");
    ASSERT_EQ(State(), BoardState::ReportCard);
    EXPECT_EQ(OwlText(), Said("OWL_RC1"));
    EXPECT_EQ(Queued(), Texts({"OWL_RC2"}));
    ClickKey("RC_B_STAMPS");
    ASSERT_EQ(State(), BoardState::Stamps);
    EXPECT_EQ(OwlText(), Said("OWL_STAMP1"));

    int clicks = Clicks();
    ClickAt(624 + 128, 256 + 128); // stamp 5, not earned, at its far corner
    EXPECT_EQ(OwlText(), Said("STAMP5_ABOUT"));
    EXPECT_EQ(Clicks(), ++clicks);
    ClickAt(192 + 64, 256 + 64); // stamp 2, earned
    EXPECT_EQ(OwlText(), Said("STAMP2_ABOUT"));
    ClickAt(48, 400); // stamp 6's corner
    EXPECT_EQ(OwlText(), Said("STAMP6_ABOUT"));
    clicks = Clicks();
    ClickAt(48 + 129, 400 + 64); // between two stamps
    EXPECT_EQ(OwlText(), Said("STAMP6_ABOUT"));
    EXPECT_EQ(Clicks(), clicks);
    ClickKey("STAMP_B_BACK");
    EXPECT_EQ(State(), BoardState::ReportCard);
    ClickKey("RC_B_BACK");
    EXPECT_EQ(State(), BoardState::MainMenu);
}

// A locked test's chart button clicks and does nothing; an open test's opens its chart, and the
// choice of charts leads back to the report card.
TEST_F(ProgressTest, ALockedTestsChartButtonOnlyClicks)
{
    StartWithAda();
    ClickKey("MM_B_REPORTCARD");
    ClickKey("RC_B_CHARTS");
    ASSERT_EQ(State(), BoardState::ChartSelect);
    EXPECT_FALSE(HasButton("CHART_B_LANGUAGE1"));
    const int clicks = Clicks();
    ClickKey("CHART_B_LANGUAGE1LOCKED");
    EXPECT_EQ(State(), BoardState::ChartSelect);
    EXPECT_EQ(Clicks(), clicks + 1);
    ClickKey("CHART_B_MATH1");
    ASSERT_EQ(State(), BoardState::ChartView);
    EXPECT_EQ(Data().chart.test, static_cast<int>(TestId::Math1));
    EXPECT_EQ(Data().chart.mode, Vel::ChartMode::Browsing);
    ClickKey("CHART_B_BACK");
    EXPECT_EQ(State(), BoardState::ChartSelect);
    ClickKey("CHART_B_DAILYEXAM");
    EXPECT_EQ(Data().chart.test, Vel::kDailyExamId);
    ClickKey("CHART_B_BACK");
    ClickKey("CHART_B_BACK");
    EXPECT_EQ(State(), BoardState::ReportCard);
}

// The chart choice's grid of sixteen buttons and the daily exam's button above it stand centred
// on the screen.
TEST_F(ProgressTest, TheChartChoiceStandsCentred)
{
    StartWithAda();
    ClickKey("MM_B_REPORTCARD");
    ClickKey("RC_B_CHARTS");
    ASSERT_EQ(State(), BoardState::ChartSelect);
    const Vel::Ui& ui = Data().ui;
    constexpr auto kChoice = Vel::LayoutId::ChartChoice;
    ASSERT_EQ(ui.ButtonCount(kChoice), 2 + Vel::kTestCount);
    const Vel::LayoutItem& exam = ui.Button(kChoice, 1);
    EXPECT_EQ(exam.left + exam.right, 800) << exam.left << ".." << exam.right;
    int left = 800, right = 0;
    for (int i = 2; i < ui.ButtonCount(kChoice); ++i) {
        left = std::min(left, ui.Button(kChoice, i).left);
        right = std::max(right, ui.Button(kChoice, i).right);
    }
    EXPECT_EQ(left + right, 800) << "the grid spans x " << left << ".." << right;
}

class ChartTest : public ProgressTest {
protected:
    uint32_t Pixel(int x, int y) const
    {
        const Vel::MemoryImage* screen = m_app->GetScreenImage();
        return screen->GetBits()[size_t(y) * size_t(screen->GetWidth()) + size_t(x)] & 0xFFFFFFu;
    }
    static uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
    // Pixels of the line colour in column x between y0 and y1.
    bool RedInColumn(int x, int y0, int y1) const
    {
        for (int y = y0; y <= y1; ++y)
            if (Pixel(x, y) == Rgb(255, 0, 0))
                return true;
        return false;
    }
    int RedInPlot() const
    {
        int n = 0;
        for (int y = Vel::kChartTop; y <= Vel::kChartBottom; ++y)
            for (int x = Vel::kChartLeft; x < 795; ++x)
                n += Pixel(x, y) == Rgb(255, 0, 0);
        return n;
    }
    void AddRecord(int test, int day, int month, int grade)
    {
        Vel::PlayerProfile& p = Ada();
        p.history[size_t(p.historyCount++)] = {test, day, month, 126, 0, 0, grade};
    }
    void OpenChart(int test)
    {
        auto ctx = Ctx();
        Vel::ShowChart(ctx, test, Vel::ChartMode::Browsing);
        Tick();
    }
    Vel::ButtonStyle StyleOf(const char* key) const
    {
        const Vel::Ui& ui = Data().ui;
        for (int i = 0; i < ui.ButtonCount(Vel::LayoutId::Chart); ++i)
            if (ui.Button(Vel::LayoutId::Chart, i).text == Vel::TextOf(Data().texts, key))
                return ui.Button(Vel::LayoutId::Chart, i).style;
        ADD_FAILURE() << key;
        return Vel::ButtonStyle::None6;
    }
};

// A test never recorded: an empty grid, and in the profile's first month, which is today's, both
// month buttons disabled: a click on them does nothing, not even the click sound.
TEST_F(ChartTest, ANeverRecordedTestShowsAnEmptyGridAndNoMonthToStepTo)
{
    SetDate(2026, kMarch, 14);
    StartWithAda();
    OpenChart(static_cast<int>(TestId::Math1));
    EXPECT_EQ(RedInPlot(), 0);
    EXPECT_EQ(Pixel(100, 90), Rgb(248, 237, 170));
    EXPECT_EQ(StyleOf("CHART_B_PREV_MONTH"), Vel::ButtonStyle::Button7B);
    EXPECT_EQ(StyleOf("CHART_B_NEXT_MONTH"), Vel::ButtonStyle::Button7B);
    const int clicks = Clicks();
    ClickKey("CHART_B_PREV_MONTH");
    ClickKey("CHART_B_NEXT_MONTH");
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(Data().chart.month, kMarch);

    // A player created in December: back across the year end and forward again.
    Ada().created = Vel::MakeLocalTime(2025, 11, 30);
    OpenChart(static_cast<int>(TestId::Math1));
    EXPECT_EQ(StyleOf("CHART_B_PREV_MONTH"), Vel::ButtonStyle::Button7);
    for (int i = 0; i < 4; ++i)
        ClickKey("CHART_B_PREV_MONTH");
    EXPECT_EQ(Data().chart.month, 11);
    EXPECT_EQ(Data().chart.year, 125);
    EXPECT_EQ(Data().chart.monthTitle, "December, '25");
    EXPECT_EQ(StyleOf("CHART_B_PREV_MONTH"), Vel::ButtonStyle::Button7B);
    EXPECT_EQ(StyleOf("CHART_B_NEXT_MONTH"), Vel::ButtonStyle::Button7);
    ClickKey("CHART_B_NEXT_MONTH");
    EXPECT_EQ(Data().chart.month, 0);
    EXPECT_EQ(Data().chart.year, 126);
}

// The grade labels left of the chart stand each at its grade's height, as the points are drawn:
// a point at 0% is beside "0%", not 40 pixels below it.
TEST_F(ChartTest, GradeLabelsStandAtTheirGradesHeights)
{
    SetDate(2026, kMarch, 14);
    StartWithAda();
    OpenChart(static_cast<int>(TestId::Math1));
    // Rows with the labels' dark ink, in runs: one run a label.
    std::vector<std::pair<int, int>> runs;
    for (int y = Vel::kChartTop - 20; y < Vel::kChartBottom + 12; ++y) {
        bool ink = false;
        for (int x = 8; x < Vel::kChartLeft - 2 && !ink; ++x) {
            const uint32_t p = Pixel(x, y);
            ink = (p >> 16 & 0xFF) < 80 && (p >> 8 & 0xFF) < 80 && (p & 0xFF) < 80;
        }
        if (ink && !runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else if (ink)
            runs.push_back({y, y});
    }
    ASSERT_EQ(runs.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const int grade = 100 - 20 * i;
        const int middle = (runs[size_t(i)].first + runs[size_t(i)].second) / 2;
        EXPECT_NEAR(middle, Vel::ChartPointOf(1, grade).y, 3) << grade << "%";
    }
}

// Days 3 and 10 of February with a record in January and one in March: the two points joined,
// a line in from the left edge at January's grade, one out to the band's right edge (day 29) at
// March's. A month without a record of the test draws nothing, though records lie on both sides.
TEST_F(ChartTest, LinesRunToTheMonthsEdgesAndAnEmptyMonthDrawsNone)
{
    SetDate(2026, kMarch, 14);
    StartWithAda();
    Ada().created = Vel::MakeLocalTime(2026, 0, 2);
    const int math1 = static_cast<int>(TestId::Math1);
    const int analysis1 = static_cast<int>(TestId::Analysis1);
    AddRecord(math1, 20, 0, 45);
    AddRecord(analysis1, 20, 0, 45);
    AddRecord(math1, 3, 1, 60);
    AddRecord(math1, 10, 1, 70);
    AddRecord(math1, 4, 2, 80);
    AddRecord(analysis1, 4, 2, 80);
    OpenChart(math1);
    ClickKey("CHART_B_PREV_MONTH");
    ASSERT_EQ(Data().chart.month, 1);
    // In from (68, 318) to day 3 at (134, 258); out from day 10 at (288, 218) to (706, 178).
    EXPECT_TRUE(RedInColumn(70, 313, 319));
    EXPECT_TRUE(RedInColumn(200, 238, 244));
    EXPECT_TRUE(RedInColumn(700, 175, 182));
    EXPECT_FALSE(RedInColumn(712, 80, 498)) << "nothing beyond the month's band";
    EXPECT_EQ(Pixel(134, 258), Rgb(0, 0, 0));
    EXPECT_EQ(Pixel(288, 218), Rgb(0, 0, 0));

    ClickKey("CHART_B_NEXT_TEST"); // ANALYSIS1: January and March only
    ASSERT_EQ(Data().chart.test, analysis1);
    EXPECT_EQ(Data().chart.month, 1);
    EXPECT_EQ(RedInPlot(), 0);
}

// From LANGUAGE1, the previous test is the daily exam, titled as such; its next is LANGUAGE1.
TEST_F(ChartTest, ThePreviousTestFromLanguage1IsTheDailyExam)
{
    StartWithAda();
    Ada().testAccess[0].locked = 0;
    ClickKey("MM_B_REPORTCARD");
    ClickKey("RC_B_CHARTS");
    ClickKey("CHART_B_LANGUAGE1");
    ASSERT_EQ(Data().chart.test, 0);
    ClickKey("CHART_B_PREV_TEST");
    EXPECT_EQ(Data().chart.test, Vel::kDailyExamId);
    EXPECT_EQ(Data().ui.Label(Vel::LayoutId::Chart, 0).text, Text("DE_H_TITLE"));
    ClickKey("CHART_B_NEXT_TEST");
    EXPECT_EQ(Data().chart.test, 0);
    EXPECT_EQ(Data().ui.Label(Vel::LayoutId::Chart, 0).text, Text("GB_H_LANGUAGE1_TITLE"));
    const int clicks = Clicks();
    ClickKey("CHART_B_COMPARE");
    EXPECT_TRUE(Data().chart.compare);
    EXPECT_EQ(Clicks(), clicks) << "the comparison switches silently";
}

// The comparison's legend stands above the plot, outside it: each name in black on the page's
// colour, beside a sample of its player's line (in the player's colour, with the player's
// marker), so that no name depends on a colour to be read.
TEST_F(ChartTest, TheLegendNamesEachPlayerInBlackBesideASampleOfTheLine)
{
    StartWithAda();
    auto& file = D().players.file;
    constexpr int kSlot = 4;
    ASSERT_NE(file.currentPlayer, kSlot);
    file.players[size_t(kSlot)] = Ada();
    Vel::SetName(file.players[size_t(kSlot)], "Eleanor");
    OpenChart(Vel::kDailyExamId);
    ClickKey("CHART_B_COMPARE");
    ASSERT_TRUE(Data().chart.compare);
    Tick();
    const Vel::ChartColour& c = Data().chart.colours[size_t(kSlot)];
    int sample = 0;
    int black = 0;
    int page = 0;
    for (int y = 60; y < 80; ++y)
        for (int x = Vel::kChartLeft; x < Vel::kChartLeft + Vel::kChartWidth; ++x) {
            const uint32_t p = Pixel(x, y);
            sample += p == Rgb(c.red, c.green, c.blue);
            black += p == Rgb(0, 0, 0);
            page += p == Rgb(238, 227, 160);
        }
    EXPECT_GT(sample, 30) << "the line sample and marker in the player's colour";
    EXPECT_GT(black, 60) << "the names in black";
    EXPECT_GT(page, 5000) << "on the page's colour";
    // Nothing of the legend is left on the plot's bottom rows, where the names used to stand.
    int coloured = 0;
    for (int y = 480; y < Vel::kChartBottom; ++y)
        for (int x = 84; x < 400; ++x)
            coloured += Pixel(x, y) == Rgb(c.red, c.green, c.blue);
    EXPECT_EQ(coloured, 0);
}

// February 2008 has 29 days: the band is 30 days wide (to x 728) and the last axis label 29;
// February 2009 has 28, the band ends at x 706.
TEST_F(ChartTest, FebruaryOfALeapYearHas29Days)
{
    const uint32_t bandRgb = Rgb(248, 237, 170), pageRgb = Rgb(238, 227, 160);
    SetDate(2008, 1, 15);
    StartWithAda();
    OpenChart(Vel::kDailyExamId);
    EXPECT_EQ(Data().chart.lines.monthDays, 29);
    EXPECT_EQ(Data().chart.monthTitle, "February, '08");
    EXPECT_EQ(Pixel(727, 90), bandRgb);
    EXPECT_EQ(Pixel(729, 90), pageRgb);
    SetDate(2009, 1, 10);
    OpenChart(Vel::kDailyExamId);
    EXPECT_EQ(Data().chart.lines.monthDays, 28);
    EXPECT_EQ(Pixel(705, 90), bandRgb);
    EXPECT_EQ(Pixel(707, 90), pageRgb);
}

// By keys: Tab reaches the buttons first, then the points in day order, each showing its hover
// label as the mouse over it would.
TEST_F(ChartTest, TheKeysReachEachPointsHoverLabelAfterTheButtons)
{
    SetDate(2026, kMarch, 31);
    StartWithAda();
    const int math1 = static_cast<int>(TestId::Math1);
    AddRecord(math1, 10, kMarch, 50);
    AddRecord(math1, 31, kMarch, 100);
    OpenChart(math1);
    const int buttons = Data().ui.ButtonCount(Vel::LayoutId::Chart);
    ASSERT_GT(buttons, 0);
    Press(Plat::kKeyTab); // shows the focus, on the first button
    for (int i = 0; i < buttons; ++i) {
        EXPECT_TRUE(Vel::ChartHoverLabels(Data()).empty()) << "on button " << i;
        Press(Plat::kKeyTab);
    }
    auto labels = Vel::ChartHoverLabels(Data());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].gradeLine, "Ada's Grade: 50%");
    Press(Plat::kKeyTab);
    labels = Vel::ChartHoverLabels(Data());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].gradeLine, "Ada's Grade: 100%");
    EXPECT_EQ(labels[0].dateLine, "3/31/26");
    EXPECT_EQ(State(), Vel::BoardState::ChartView) << "no key on a point leaves the chart";
    Press(Plat::kKeyReturn);
    EXPECT_EQ(State(), Vel::BoardState::ChartView);
}

// The hover label: the player's grade and the date by a point within 4 pixels of the mouse,
// kept inside the screen at the right, and below the point where the chart's top leaves no room.
TEST_F(ChartTest, TheHoverLabelShowsTheGradeAndDateInsideTheScreen)
{
    SetDate(2026, kMarch, 31);
    StartWithAda();
    const int math1 = static_cast<int>(TestId::Math1);
    AddRecord(math1, 10, kMarch, 50);
    AddRecord(math1, 31, kMarch, 100);
    OpenChart(math1);
    Vel::Font* font = Vel::FontOf(Vel::TextFont::Menu3);
    ASSERT_NE(font, nullptr);
    const int h = font->GetHeight();

    ClickAt(288 + 4, 298 - 4); // day 10 at 50%
    auto labels = Vel::ChartHoverLabels(Data());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].gradeLine, "Ada's Grade: 50%");
    EXPECT_EQ(labels[0].dateLine, "3/10/26");
    EXPECT_EQ(labels[0].x, 288);
    EXPECT_EQ(labels[0].gradeBaseline, 298 - 12);
    EXPECT_EQ(labels[0].dateBaseline, 298 - 12 - (h - 4));

    ClickAt(288 + 5, 298);
    EXPECT_TRUE(Vel::ChartHoverLabels(Data()).empty());

    ClickAt(750, 98); // day 31 at 100%
    labels = Vel::ChartHoverLabels(Data());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].gradeLine, "Ada's Grade: 100%");
    EXPECT_EQ(labels[0].dateLine, "3/31/26");
    EXPECT_EQ(labels[0].x, 800 - Vel::kHoverLabelMargin - font->StringWidth("Ada's Grade: 100%"));
    // No room above a point at the top: the label goes below it, its first line's top 12 pixels
    // under the point's middle (98), clear of the point and of a focus ring round it.
    EXPECT_EQ(labels[0].dateBaseline, 98 + 12 + (h - 4));
    EXPECT_EQ(labels[0].gradeBaseline, 98 + 12 + 2 * (h - 4));
    // As drawn: the label's ink ends before the margin at the screen's edge.
    Tick();
    int inLabel = 0;
    int inMargin = 0;
    for (int y = labels[0].dateBaseline - h; y <= labels[0].gradeBaseline + 4; ++y)
        for (int x = labels[0].x; x < 800; ++x)
            (x < 800 - Vel::kHoverLabelMargin ? inLabel : inMargin) += Pixel(x, y) == Rgb(40, 40, 40);
    EXPECT_GT(inLabel, 100);
    EXPECT_EQ(inMargin, 0);
    // It stands on a light backdrop, not on the grid and the lines: the strip just left of its
    // text is pale from the date's top to the grade's baseline.
    int dark = 0;
    for (int y = labels[0].dateBaseline - (h - 4); y <= labels[0].gradeBaseline; ++y) {
        const uint32_t p = Pixel(labels[0].x - 2, y);
        dark += (p >> 16 & 0xFF) < 180 || (p >> 8 & 0xFF) < 180 || (p & 0xFF) < 180;
    }
    EXPECT_EQ(dark, 0) << "the grid or a line shows through beside the label's text";
}

} // namespace
