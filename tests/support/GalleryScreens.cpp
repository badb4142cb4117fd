// The gallery's screens: every screen that can be reached, walked to with a short recipe through
// the harness and handed to the screen sink as NN-StateName[-variant] (NN the BoardState value).
#include "game/records/ChartViewScreen.h"
#include "game/records/DailyExamScreen.h"
#include "tests/support/GalleryScreens.h"
#include "tests/support/Scenario.h"
#include "tests/support/SessionSteps.h"

#include "game/records/ResultsScreen.h"

#include "platform/Keys.h"
#include "game/board/Screens.h"
#include "tests/support/BoardProbe.h"

#include <cstdio>
#include <fstream>

namespace {

using QvTest::Scenario;
using Vel::BoardState;

QvTest::ScreenSink& Sink()
{
    static QvTest::ScreenSink sink;
    return sink;
}

// The name of the screen showing now, and the sink given it.
void Hand(QvTest::GameTestApp& app, Vel::BoardState state, const std::string& variant)
{
    char number[8];
    std::snprintf(number, sizeof number, "%02d", static_cast<int>(state));
    const std::string name = std::string(number) + "-" + Vel::NameOf(state) + (variant.empty() ? "" : "-" + variant);
    if (Sink())
        Sink()(name, app);
}

class Gallery : public Scenario {
protected:
    // A player enrolled through the player screens; ends on the choice of a player.
    // The owl starts `key` on the main menu and has typed `ticks` ticks of it.
    void OwlSays(const char* key, int ticks)
    {
        Vel::BoardData& d = Vel::BoardProbe::Data(*m_app->m_board);
        const int index = Vel::Lookup(d.texts.table, key);
        d.owl.owl.Say(d.texts.table.entries[size_t(index)].text, Vel::OwlClass::kMainMenuX, Vel::OwlClass::kMainMenuY,
                      d.updateCount);
        Tick(ticks);
    }
    void Save(const std::string& variant = "") { Hand(*m_app, State(), variant); }
};

TEST_F(Gallery, TitleAndMainMenu)
{
    StartToTitle();
    Tick(2); // the continue link shows a tick after the title has faded in
    if (Sink())
        Sink()("title", *m_app);
    ClickContinue();
    Tick(10);
    Save();
}

// The keyboard focus on the main menu's second button (the first Tab only shows it).
TEST_F(Gallery, MainMenuWithTheKeyboardFocus)
{
    StartGame();
    Press(Plat::kKeyTab);
    Press(Plat::kKeyTab);
    Save("focus");
}

TEST_F(Gallery, QuitDialogOverTheMainMenu)
{
    StartGame();
    ClickKey("MM_B_QUIT");
    Tick(2);
    Save("quit");
}

TEST_F(Gallery, PauseOverlay)
{
    StartGame();
    m_app->OnAppFocusLost();
    Tick(2);
    Save("paused");
    m_app->OnAppFocusGained();
}

TEST_F(Gallery, NoticeAboutADamagedPlayerFile)
{
    std::filesystem::create_directories(UserData());
    std::FILE* f = std::fopen((UserData() / "pref.dat").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a player file", f);
    std::fclose(f);
    StartGame();
    Tick(2);
    Save("notice");
}

TEST_F(Gallery, MainMenuWithAPlayerAndTheOwlTalking)
{
    StartGame();
    Enrol("anna");
    Press(Plat::kKeyReturn);
    OwlSays("OWL_WELCOME1B", 260);
    Save("owl");
}

// The main-menu greetings: the birthday greeting as the menu opens, and the texts the owl
// queues behind a welcome (a holiday remark, a famous birthday in red) shown as it pages to them.
TEST_F(Gallery, MainMenuGreetings)
{
    SetDate(2026, 0, 4, 10);
    StartGame();
    Enrol("anna");
    Press(Plat::kKeyReturn);
    Vel::BoardData& d = Vel::BoardProbe::Data(*m_app->m_board);
    Vel::PlayerProfile& player = d.players.file.players[size_t(d.players.file.currentPlayer)];
    player.birthDay = 4;
    player.birthMonth = 0;
    d.owl.greeting = Vel::GreetingRun{};
    auto ctx = Vel::BoardProbe::Ctx(*m_app->m_board);
    Vel::BuildMainMenu(ctx);
    Tick(400);
    Save("birthday");

    OwlSays("OWL_HOLIDAYS2", 400);
    Save("holiday");

    // The longest entry of the shipped list, asked as a question.
    const Vel::FamousBirthdays& famous = d.texts.birthdays;
    int longest = 0;
    for (int i = 1; i < famous.count; ++i)
        if (famous.entries[size_t(i)].description.size() > famous.entries[size_t(longest)].description.size())
            longest = i;
    const std::string text = Vel::FamousBirthdayText(Vel::TextOf(d.texts, "FAMEBIRTHDAY1"),
                                                     Vel::TextOf(d.texts, "FAMEBIRTHDAY3"),
                                                     famous.entries[size_t(longest)], true);
    d.owl.owl.Say(text, Vel::OwlClass::kMainMenuX, Vel::OwlClass::kMainMenuY, d.updateCount);
    Tick(1000);
    Save("famous");
}

TEST_F(Gallery, PracticeSelect)
{
    StartGame();
    Enrol("anna");
    Press(Plat::kKeyReturn);
    ClickKey("MM_B_PRACTICE");
    Tick(2);
    Save();
}

TEST_F(Gallery, OptionsOverTheMainMenu)
{
    StartGame();
    ClickKey("MM_B_OPTIONS");
    Tick(2);
    Save();
}

TEST_F(Gallery, CreditsScrolling)
{
    StartGame();
    ClickKey("MM_B_OPTIONS");
    ClickKey("OP_B_CREDITS");
    Seconds(12);
    Save();
}

TEST_F(Gallery, TheChoiceOfAPlayerWithItsDialogs)
{
    StartGame();
    for (const char* name : {"anna", "Ben", "carla", "Dmitri"})
        Enrol(name);
    ClickAt(400, 180 + 32 * 2 + 10); // the third row
    Tick(2);
    Save("four-players");
    ClickKey("PR_B_DELETE");
    Tick(2);
    Save("delete");
    Press(Plat::kKeyEscape);
    for (const char* name : {"Eve", "Farid"})
        Enrol(name);
    ClickKey("PR_B_NEW");
    Tick(2);
    Save("full");
}

TEST_F(Gallery, TheOnlyPlayerCannotBeDeleted)
{
    StartGame();
    Enrol("anna");
    ClickKey("PR_B_DELETE");
    Tick(2);
    Save("nodelete");
}

TEST_F(Gallery, TheNewPlayerScreen)
{
    StartGame();
    ClickKey("MM_B_PRACTICE");
    Type("Rosalind");
    Press(Plat::kKeyTab);
    Press(Plat::kKeyBackspace);
    Type("7");
    Tick(2);
    Save("enrol");
}

TEST_F(Gallery, TheGameMenuAndItsQuestion)
{
    StartGame();
    Enrol("anna");
    Press(Plat::kKeyReturn);
    Vel::BoardCtx ctx = Vel::BoardProbe::Ctx(*m_app->m_board);
    Vel::SetState(ctx.d, BoardState::Math1);
    Vel::OpenGameMenu(ctx);
    Tick(2);
    Save();
    ClickKey("GM_B_MAINMENU");
    Tick(2);
    Save("leave");
    Press(Plat::kKeyEscape);
    ClickKey("GM_B_OPTIONS");
    Tick(2);
    Save("from-game-menu");
}

class TestGallery : public QvTest::SessionScenario {
protected:
    void Save(const std::string& variant = "") { Hand(*m_app, State(), variant); }
};

// Each plan with a test played today (the first), an open one (the second) and locked ones.
TEST_F(TestGallery, CategoryPlans)
{
    StartGame();
    for (const Vel::Category c :
         {Vel::Category::Language, Vel::Category::Memory, Vel::Category::Math, Vel::Category::Analysis}) {
        for (int n : {1, 2})
            Vel::CurrentPlayer(D()).testAccess[size_t(Vel::TestOf(c, n))].locked = 0;
        Vel::RecordResult(D().players.file, {static_cast<int>(Vel::TestOf(c, 1)), 10, 1, 50});
        OpenPlan(c);
        Save(std::string(Vel::CategoryStem(c)));
    }
    // A locked test pointed at: the line that says when it opens.
    OpenPlan(Vel::Category::Language);
    ClickKey("PLAN_B_LANGUAGE3LOCKED");
    Save("locked-hint");
}

// The keyboard focus on a plan, on a multiple-choice test with its number keys shown beside the
// answers, and on a cell of the pairs' grid.
TEST_F(TestGallery, TheKeyboardFocusOnAPlanAChoiceAndAGrid)
{
    StartGame();
    Vel::CurrentPlayer(D()).testAccess[size_t(Vel::TestId::Math2)].locked = 0;
    OpenPlan(Vel::Category::Math);
    for (int i = 0; i < 3; ++i)
        Press(Plat::kKeyTab);
    Save("focus");
    Start(Vel::TestId::Math1);
    Tick(150);
    Press(Plat::kKeyRight);
    Press(Plat::kKeyDown);
    Save("focus");
    auto ctx = Ctx();
    Vel::BuildMainMenu(ctx);
    Tick();
    // The focus still shows from the keys before: it stands on the first cell from the start.
    Start(Vel::TestId::Analysis3);
    Press(Plat::kKeyRight);
    Press(Plat::kKeyDown);
    Save("focus");
}

TEST_F(TestGallery, InstructionsAndTheCountDown)
{
    StartGame();
    OpenPlan(Vel::Category::Math);
    ClickKey("PMATH_B_MATH1_RULES");
    Tick(200);
    Save("math1");
    ClickKey("IS_B_STARTTEST");
    Save("ready");
    Tick(101);
    Save("set");
    Tick(50); // half way through its second: half the ring lit
    Save("set-half");
    Tick(51);
    Save("go");
}

// A pause in the middle of a test: the test's title above the panel, nothing of the test.
TEST_F(TestGallery, APauseInATest)
{
    StartGame();
    Start(Vel::TestId::Math2);
    Tick(20);
    m_app->OnAppFocusLost();
    Tick(2);
    Save("paused");
    m_app->OnAppFocusGained();
}

TEST_F(TestGallery, MathTestsWithAMark)
{
    StartGame();
    const struct {
        Vel::TestId test;
        bool right;
    } shots[] = {{Vel::TestId::Math1, true}, {Vel::TestId::Math2, false}, {Vel::TestId::Math3, true},
                 {Vel::TestId::Math4, false}};
    for (const auto& shot : shots) {
        Start(shot.test);
        Tick(150);
        ClickZone(shot.right ? Data().session.correctZone : WrongZone());
        Tick(20);
        Save(shot.right ? "right" : "wrong");
        // A second question on, to show what the test moves on to.
        Tick(80);
        if (shot.test == Vel::TestId::Math3) {
            LastSecondNext();
            Tick();
            Save();
            // On to the results, and long enough there for the owl to have typed its comment.
            Tick(301 + 200);
            Save("plain");
        }
        auto ctx = Ctx();
        Vel::BuildMainMenu(ctx);
        Tick();
    }
}

TEST_F(TestGallery, TheLastSecondsInRed)
{
    StartGame();
    Start(Vel::TestId::Math1);
    Tick(150); // the owl's instruction typed out
    D().session.timer.m_secondsLeft = 10;
    Tick();
    Save("red");
}

TEST_F(TestGallery, ResultsWithAndWithoutANewStamp)
{
    StartGame();
    Enrol("anna"); // the owl's praise names the player
    Press(Plat::kKeyReturn);
    Start(Vel::TestId::Math1);
    D().session.correct = 31;
    D().session.mistakes = 3;
    auto ctx = Ctx();
    Vel::ShowResults(ctx);
    Tick(200);
    Save();
    D().results.newStamp = 8;
    Tick();
    Save("stamp");
}

TEST_F(TestGallery, TheDailyExam)
{
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    ClickKey("MM_B_DAILYEXAM");
    Tick(200);
    Save();
    ClickKey("DE_B_STARTEXAM");
    Tick(100);
    Save("exam");
    D().exam.grades = {100, 85, 70, 62};
    D().exam.step = 4;
    auto ctx = Ctx();
    Vel::NextExamStep(ctx);
    Tick(200);
    Save();
}

TEST_F(TestGallery, WordTestsWithAMark)
{
    StartGame();
    // LANGUAGE1: a word that is not in the dictionary, and the next one half typed.
    Start(Vel::TestId::Language1);
    Tick(150);
    const Vel::Language1State& letters = std::get<Vel::Language1State>(Data().session.perTest);
    Type(std::string(1, letters.letters.start) + "QXQX" + letters.letters.end);
    Press(Plat::kKeyReturn);
    Type(letters.word.substr(0, 4));
    Tick(38); // the owl's answer mostly shown, the mark not yet fading
    Save("wrong");

    // LANGUAGE2: a right spelling picked; then a wrong one, with the right one shown.
    Start(Vel::TestId::Language2);
    Tick(150);
    ClickZone(Data().session.correctZone);
    Tick(20);
    Save("right");
    Tick(50);
    ClickZone(WrongZone());
    Tick(20);
    Save("wrong");

    // LANGUAGE3: two words found, the first given again, a third half typed.
    Start(Vel::TestId::Language3);
    Tick(150);
    const Vel::Dictionary& dictionary = Data().texts.dictionary;
    const Vel::Language3Letters eight = std::get<Vel::Language3State>(Data().session.perTest).letters;
    std::vector<std::string> words;
    for (int length = 3; length <= 8; ++length) {
        const Vel::LengthRun run = Vel::WordsOfLength(dictionary, length);
        for (int i = run.first; i < run.first + run.count; ++i)
            if (Vel::UsesOnlyLetters(Vel::WordAt(dictionary, i), eight))
                words.emplace_back(Vel::WordAt(dictionary, i));
    }
    ASSERT_GE(words.size(), 2u);
    for (const std::string& w : {words[0], words[1], words[0]}) {
        Type(w);
        Press(Plat::kKeyReturn);
    }
    Type(words.back());
    Tick(38);
    Save("already");
    Tick(300);
    Save("owl"); // the owl's whole answer

    // LANGUAGE4: the first set done, three of the second done and a word clicked out of order;
    // then a set of sixteen with one done.
    Start(Vel::TestId::Language4);
    Tick(150);
    const auto clickRight = [this](int clicks) {
        for (int i = 0; i < clicks; ++i)
            ClickZone(Data().session.correctZone);
    };
    clickRight(4);
    Tick(70);
    clickRight(3);
    ClickZone(std::get<Vel::Language4State>(Data().session.perTest).clickOrder[7]);
    Tick(15);
    Save("done");
    clickRight(5);
    Tick(70);
    clickRight(12);
    Tick(70);
    clickRight(1);
    Tick(15);
    Save("sixteen");
}

// Each screen mid-game: the list, the recall with a mark and the owl's word, the review half
// lit; faces and names, one face and its four names with a mark; the number and its four
// look-alikes; a grid of cards and a question about them.
TEST_F(TestGallery, MemoryTests)
{
    StartGame();
    Start(Vel::TestId::Memory1);
    Save();
    ClickKey("GB_B_MEMORY1_MEMORIZED");
    Tick();
    const auto* list = std::get_if<Vel::Memory1State>(&Data().session.perTest);
    ASSERT_NE(list, nullptr);
    for (int i : {0, 4, 9, 15, 20}) {
        Type(Data().texts.shopping.items[size_t(list->picked[size_t(i)])]);
        Press(Plat::kKeyReturn);
        Tick(70);
    }
    Type("PIANO");
    Press(Plat::kKeyReturn);
    Tick(12);
    Type("TOM");
    Save();
    ClickKey("GB_B_MEMORY1_EXIT");
    Tick(30);
    Save();

    Start(Vel::TestId::Memory2);
    auto* faces = std::get_if<Vel::Memory2State>(&D().session.perTest);
    ASSERT_NE(faces, nullptr);
    for (int count : {1, 3, 6}) {
        faces->personCount = count;
        auto& m = *faces;
        Vel::NewMemory2Screen(m, Data().texts.names);
        Tick();
        Save(std::to_string(count));
    }
    ClickKey("GB_B_MEMORY2_DONE");
    Tick();
    ClickZone(Data().session.correctZone);
    Tick(12);
    Save();

    Start(Vel::TestId::Memory3);
    auto* number = std::get_if<Vel::Memory3State>(&D().session.perTest);
    ASSERT_NE(number, nullptr);
    number->digitCount = 12;
    Vel::NewMemory3Number(*number);
    D().session.questionText = number->number;
    Tick();
    Save();
    ClickKey("GB_B_MEMORY3_DONE");
    Tick();
    ClickZone(WrongZone());
    Tick(12);
    Save();

    Start(Vel::TestId::Memory4);
    auto* cards = std::get_if<Vel::Memory4State>(&D().session.perTest);
    ASSERT_NE(cards, nullptr);
    for (int n : {5, 10, 15}) {
        cards->cardCount = n;
        Vel::DealMemory4Cards(*cards);
        Tick();
        Save(std::to_string(n));
    }
    ClickKey("GB_B_MEMORY4_DONE");
    Tick(200);
    ClickZone(Data().session.correctZone);
    Tick(12);
    Save();
    auto ctx = Ctx();
    Vel::BuildMainMenu(ctx);
    Tick();
}

} // namespace

#include <algorithm>

namespace {

class ProgressGallery : public TestGallery {
protected:
    void AddPlayer(int slot, const char* name)
    {
        Vel::ResetProfile(D().players.file, slot, name);
        Vel::PlayerProfile& p = D().players.file.players[size_t(slot)];
        p.empty = 0;
        p.created = Vel::MakeLocalTime(2025, 9, 1);
    }
    // Slot k's exams on most days of December to March, grades wandering upwards.
    void AddExams(int k, int start)
    {
        Vel::PlayerProfile& p = D().players.file.players[size_t(k)];
        int month = 0;
        for (int m : {11, 0, 1, 2}) {
            ++month;
            for (int day = 1; day <= (m == 2 ? 14 : 28); day += 1 + (day * (k + 3)) % 3) {
                const int grade = std::clamp(start + 4 * month + (day * 13 + m * 7 + k * 5) % 21 - 10, 0, 100);
                p.history[size_t(p.historyCount++)] = {Vel::kDailyExamId, day, m, m == 11 ? 125 : 126, 0, 0, grade};
            }
        }
    }
};

TEST_F(ProgressGallery, ReportCardStampsAndCharts)
{
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    Vel::PlayerProfile& ada = Vel::CurrentPlayer(D());
    ada.created = Vel::MakeLocalTime(2025, 9, 1);
    for (int i : {0, 1, 2, 6, 8})
        ada.stamps[size_t(i)] = 1;
    ada.testAccess[8].locked = 0;
    ada.testAccess[9].locked = 0;
    ada.testAccess[1].locked = 0; // SHOPPING LIST, the chart choice's other long caption
    ClickKey("MM_B_REPORTCARD");
    Tick(300);
    Save();
    ClickKey("RC_B_STAMPS");
    Tick(100);
    ClickAt(480 + 64, 256 + 64);
    Tick(300);
    Save("some-earned");
    ClickKey("STAMP_B_BACK");
    ClickKey("RC_B_CHARTS");
    Tick(2);
    Save("locks");
    ClickKey("CHART_B_MATH4LOCKED");
    Tick(2);
    Save("locked-hint");

    AddExams(0, 55);
    ClickKey("CHART_B_DAILYEXAM");
    ClickKey("CHART_B_PREV_MONTH");
    Tick(2);
    Save("february");
    ClickKey("CHART_B_NEXT_MONTH");
    Tick(2);
    Save("march-today");
}

// March with a run of exams up to today (the 14th) and an older, longer run in February.
TEST_F(ProgressGallery, TheCalendarWithAStreak)
{
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    Vel::PlayerProfile& ada = Vel::CurrentPlayer(D());
    ada.created = Vel::MakeLocalTime(2025, 9, 1);
    for (int day = 2; day <= 12; ++day)
        ada.history[size_t(ada.historyCount++)] = {Vel::kDailyExamId, day, 1, 126, 0, 0, 30 + 5 * day};
    for (int day : {1, 3, 4, 9, 10, 11, 12, 13, 14})
        ada.history[size_t(ada.historyCount++)] = {Vel::kDailyExamId, day, 2, 126, 0, 0, 35 + (day * 17) % 60};
    ClickKey("MM_B_REPORTCARD");
    Tick(2);
    ClickKey("RC_B_CALENDAR");
    Tick(2);
    Save("march-streak");
    ClickKey("CAL_B_PREV_MONTH");
    Tick(2);
    Save("february");
}

// The report card's owl with advice from twelve results of this month: MATH the weakest.
TEST_F(ProgressGallery, TheReportCardWithAdvice)
{
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    Vel::PlayerProfile& ada = Vel::CurrentPlayer(D());
    const std::pair<Vel::TestId, int> results[] = {
        {Vel::TestId::Language1, 85}, {Vel::TestId::Memory2, 70}, {Vel::TestId::Math1, 45}, {Vel::TestId::Analysis1, 60}};
    for (const auto& [test, grade] : results)
        for (int day = 10; day <= 12; ++day)
            ada.history[size_t(ada.historyCount++)] = {static_cast<int>(test), day, 2, 126, 0, 0, grade};
    ClickKey("MM_B_REPORTCARD");
    Tick(2);
    Vel::OwlClass& owl = D().owl.owl;
    ASSERT_GT(owl.queueCount, owl.queueNext);
    const std::string advice = owl.queue[size_t(owl.queueNext)];
    owl.Say(advice, Vel::OwlClass::kScreenX, Vel::OwlClass::kScreenY, D().updateCount);
    Tick(600);
    Save("advice");
}

// The chart's EXPORT: the notice of the two files written, and of a folder that cannot be.
TEST_F(ProgressGallery, TheExportNotices)
{
    ::setenv("XDG_PICTURES_DIR", (m_home / "Pictures").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (m_home / "Documents").c_str(), 1);
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    AddExams(0, 55);
    Vel::CurrentPlayer(D()).created = Vel::MakeLocalTime(2025, 9, 1);
    auto ctx = Ctx();
    Vel::ShowChart(ctx, Vel::kDailyExamId, Vel::ChartMode::Browsing);
    Tick();
    Save("export-button");
    ClickKey("CHART_B_EXPORT");
    Tick(2);
    Save("export");
    ClickKey("DLG_B_OK");
    std::ofstream(m_home / "plain") << "x";
    ::setenv("XDG_PICTURES_DIR", (m_home / "plain" / "Pictures").c_str(), 1);
    ClickKey("CHART_B_EXPORT");
    Tick(2);
    Save("export-failed");
    ::unsetenv("XDG_PICTURES_DIR");
    ::unsetenv("XDG_DOCUMENTS_DIR");
}

// QUICK SUMS practised without the clock: the plan's NO CLOCK buttons, the test with FINISH
// where the clock stands, and the results without a grade.
TEST_F(ProgressGallery, ARelaxedPractice)
{
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    OpenPlan(Vel::Category::Math);
    Save("relaxed");
    ClickKey("PLAN_B_RELAXED");
    for (int i = 0; i < 400 && State() != Vel::BoardState::Math1; ++i)
        Tick();
    Tick(200);
    ClickZone(Data().session.correctZone);
    Tick(12);
    Save("relaxed");
    ClickKey("GB_B_FINISH");
    Tick(300);
    Save("relaxed");
}

TEST_F(ProgressGallery, TheComparisonOfSixPlayersWithAHoverLabel)
{
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    const char* names[] = {"Ada", "Benedikt", "Chiara", "Dmitri", "Eleanor", "Farouk"};
    for (int k = 0; k < 6; ++k) {
        if (k > 0)
            AddPlayer(k, names[k]);
        AddExams(k, 25 + 11 * k);
    }
    Vel::CurrentPlayer(D()).created = Vel::MakeLocalTime(2025, 9, 1);
    auto ctx = Ctx();
    Vel::ShowChart(ctx, Vel::kDailyExamId, Vel::ChartMode::Browsing);
    Tick();
    ClickKey("CHART_B_PREV_MONTH");
    ClickKey("CHART_B_COMPARE");
    // The mouse on one of the current player's points near the right edge.
    const Vel::ChartLines& lines = Data().chart.lines;
    int day = lines.monthDays;
    while (day > 1 && lines.days[0][size_t(day)] < 0)
        --day;
    const Vel::ChartPoint p = Vel::ChartPointOf(day, lines.days[0][size_t(day)]);
    ClickAt(p.x, p.y);
    Tick(2);
    Save("compare-hover");
}

} // namespace

namespace {

class AnalysisGallery : public TestGallery {
protected:
    Vel::Analysis2State& Crowd() { return std::get<Vel::Analysis2State>(D().session.perTest); }
    Vel::Analysis3State& Grid() { return std::get<Vel::Analysis3State>(D().session.perTest); }
    void ClickCell(int i)
    {
        const Vel::Analysis3Cell& c = Grid().cells[size_t(i)];
        ClickAt(c.x + 47, c.y + 47);
    }
    int CellOfSlot(int k)
    {
        const Vel::Analysis3Slot& s = Grid().slots[size_t(k)];
        return s.row * Grid().columns + s.column;
    }
    void Leave()
    {
        auto ctx = Ctx();
        Vel::BuildMainMenu(ctx);
        Tick();
    }
};

TEST_F(AnalysisGallery, ColourCountAndInkColoursWithAMark)
{
    StartGame();
    Start(Vel::TestId::Analysis1);
    Tick(150);
    ClickZone(Data().session.correctZone);
    Tick(20);
    Save("right");
    Leave();
    Start(Vel::TestId::Analysis4);
    for (int i = 0; i < 7; ++i) { // past the questions whose word names its own ink
        ClickZone(Data().session.correctZone);
        Tick(70);
    }
    Tick(150);
    ClickZone(WrongZone());
    Tick(20);
    Save("wrong");
    Leave();
}

// The first crowd, two by two; the first whose rows overlap, seven by five; the largest, ten by
// seven, and its target; a right click on the crowd.
TEST_F(AnalysisGallery, FaceInTheLargestCrowd)
{
    StartGame();
    Start(Vel::TestId::Analysis2);
    Save("small");
    // Eleven steps of three right answers each, played.
    for (int round = 0; round < 40 && Crowd().personCount < 70; ++round) {
        ClickKey("GB_B_ANALYSIS2_DONE");
        if (round == 0)
            Save("first");
        if (Crowd().rows == 5 && Crowd().streak == 0)
            Save("overlap");
        const auto [x, y] = Vel::Analysis2FaceMiddle(Crowd(), Crowd().target);
        ClickAt(x, y);
        Tick(70);
    }
    ASSERT_EQ(Crowd().personCount, 70);
    Save("largest");
    ClickKey("GB_B_ANALYSIS2_DONE");
    const Vel::CrowdPerson& target = Crowd().persons[size_t(Crowd().target)];
    ClickAt(target.x + 43, target.y + 30);
    Tick(20);
    Save("largest");
    // A wrong face: its cross, and the face that was sought marked.
    Tick(50);
    ClickKey("GB_B_ANALYSIS2_DONE");
    const Vel::CrowdPerson& other = Crowd().persons[size_t((Crowd().target + 11) % Crowd().personCount)];
    ClickAt(other.x + 43, other.y + 30);
    Tick(20);
    Save("wrong");
    Leave();
}

// The largest grid with a cell selected, a pair found and a mark on it.
TEST_F(AnalysisGallery, PairsWithASelectionAndAFoundPair)
{
    StartGame();
    Start(Vel::TestId::Analysis3);
    // Five steps of three completed grids each, played.
    for (int grid = 0; grid < 20 && Grid().pairs < 3; ++grid) {
        for (int p = 0; p < Grid().pairs; ++p) {
            ClickCell(CellOfSlot(p));
            ClickCell(CellOfSlot(p + 3));
        }
        Tick(70);
    }
    ASSERT_EQ(Grid().cellCount, 24);
    ClickCell(CellOfSlot(0));
    ClickCell(CellOfSlot(3));
    ClickCell(CellOfSlot(1));
    Tick(20);
    Save("largest");
    // A mistake: a cell clicked with the first of the second pair is crossed, and the two pairs
    // left are shown.
    Tick(50);
    int wrong = 0;
    while (Grid().cells[size_t(wrong)].found || wrong == CellOfSlot(1) || wrong == CellOfSlot(4))
        ++wrong;
    ClickCell(wrong);
    Tick(20);
    Save("mistake");
    Leave();
}

} // namespace

void QvTest::SetScreenSink(ScreenSink sink) { Sink() = std::move(sink); }
