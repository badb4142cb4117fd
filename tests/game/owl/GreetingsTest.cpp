// What the owl says when the main menu opens, for records, dates and hours worked out by hand.
#include "game/owl/Greetings.h"

#include "game/core/Rand.h"
#include "game/owl/OwlClass.h"
#include "game/players/Players.h"
#include "game/players/Unlocks.h"
#include "game/core/Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Vel;
using Keys = std::vector<std::string>;

// Flattens the greeting into strings the tests can compare. A line whose famous index is zero or
// more becomes "famous" plus that index, so index 2 gives "famous2"; any other line gives its key.
Keys KeysOf(const std::vector<GreetingLine>& lines)
{
    Keys keys;
    for (const GreetingLine& line : lines)
        keys.push_back(line.famous >= 0 ? "famous" + std::to_string(line.famous) : line.key);
    return keys;
}

// Each test gets fresh heap-held Players and FamousBirthdays. Slot 0 is a filled profile named
// "Ada" with a birthday the test dates avoid.
class GreetingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetProfile(*m_players, 0, "Ada");
        P().empty = 0;
        // A birthday that none of the dates below falls on.
        P().birthDay = 30;
        P().birthMonth = 5;
        // A fixed seed makes the random choices (holiday texts, famous picks, jokes) repeat
        // identically on every run.
        SeedRand(7);
    }
    PlayerProfile& P() { return m_players->players[0]; }
    // m_run is passed by reference, so flags such as welcomedThisRun and birthdayGreeted carry
    // from one Visit to the next until a test resets it.
    Keys Visit(const BrokenDownTime& now, Language language = Language::English)
    {
        return KeysOf(DecideGreeting(P(), now, language, *m_famous, m_run));
    }
    // A first visit of a run after last playing at `last`.
    Keys FirstVisit(const BrokenDownTime& last, const BrokenDownTime& now)
    {
        // A fresh GreetingRun makes this visit count as the first of a run, so the welcome is due
        // again.
        m_run = GreetingRun{};
        P().lastPlayed = last;
        return Visit(now);
    }
    // Appends at the current count with the year "1900"; the tests add at most five entries.
    void AddFamous(int day, int month, const char* who)
    {
        FamousBirthday& entry = m_famous->entries[size_t(m_famous->count++)];
        entry = {day, month, who, "1900"};
    }

    std::unique_ptr<Players> m_players = std::make_unique<Players>();
    std::unique_ptr<FamousBirthdays> m_famous = std::make_unique<FamousBirthdays>();
    GreetingRun m_run;
};

// The cases show DaysAway counts 365 days per year of difference plus the difference in dayOfYear,
// ignoring hours. From 1 March 2024 (day 60) to 1 March 2025 (day 59) that is 365 + 59 - 60 = 364.
// From 31 December 2024 (day 365) to 1 January 2025 (day 0) it is 365 + 0 - 365 = 0.
TEST(DaysAwayTest, YearsCountAs365Days)
{
    struct Case {
        BrokenDownTime last, now;
        int days;
    };
    const Case cases[] = {
        {MakeLocalTime(2026, 2, 13), MakeLocalTime(2026, 2, 14), 1},
        {MakeLocalTime(2026, 2, 11, 23), MakeLocalTime(2026, 2, 14, 0), 3},
        {MakeLocalTime(2025, 11, 31), MakeLocalTime(2026, 0, 1), 1},
        // The leap year's 31 December is its day 365: one year on is counted as no day at all.
        {MakeLocalTime(2024, 11, 31), MakeLocalTime(2025, 0, 1), 0},
        {MakeLocalTime(2025, 2, 1), MakeLocalTime(2026, 2, 1), 365},
        {MakeLocalTime(2024, 2, 1), MakeLocalTime(2025, 2, 1), 364},
        {MakeLocalTime(2024, 5, 1), MakeLocalTime(2026, 5, 1), 729},
    };
    // Both dayOfYear values are printed so a failing case shows which day numbers DaysAway saw.
    for (const Case& c : cases)
        EXPECT_EQ(DaysAway(c.last, c.now), c.days) << c.last.dayOfYear << " " << c.now.dayOfYear;
}

// An empty slot repeats the same six keys on every visit and never marks the run as welcomed.
TEST_F(GreetingsTest, AnEmptySlotGetsTheFirstTimeWelcomeOnEveryVisit)
{
    P().empty = 1;
    const Keys expected = {"OWL_WELCOME1A", "OWL_WELCOME1B", "OWL_WELCOME1C", "OWL_WELCOME1D", "OWL_START1", "OWL_START2"};
    for (int visit = 0; visit < 3; ++visit)
        EXPECT_EQ(Visit(MakeLocalTime(2026, 2, 14)), expected) << visit;
    EXPECT_FALSE(m_run.welcomedThisRun);
}

// Up to two days away, the hour picks the welcome, and OWL_EVERYDAY is added only when exactly one
// day has passed. From three days on, the key is the largest threshold the absence exceeds: 3 days
// gives LONGTIME2, 4 to 7 give LONGTIME3, 8 to 14 give LONGTIME7, and so on up to 91 days or more,
// which gives LONGTIME90. For example, 12 February to 14 March 2026 is 72 - 42 = 30 days, so
// LONGTIME21.
TEST_F(GreetingsTest, TheWelcomeGoesByDaysAwayOrByTheHour)
{
    struct Case {
        BrokenDownTime last, now;
        Keys keys;
    };
    const Case cases[] = {
        // Last seen yesterday, at any hour: the hour's welcome and the every-day remark.
        {MakeLocalTime(2026, 2, 13, 23), MakeLocalTime(2026, 2, 14, 19, 59), {"OWL_WELCOMEDINNER", "OWL_EVERYDAY", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 13, 0), MakeLocalTime(2026, 2, 14, 20), {"OWL_WELCOMENIGHT1", "OWL_EVERYDAY", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 14), MakeLocalTime(2026, 2, 14, 4, 59), {"OWL_WELCOMENIGHT3", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 14), MakeLocalTime(2026, 2, 14, 5), {"OWL_WELCOMEMORNING1", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 14), MakeLocalTime(2026, 2, 14, 7, 59), {"OWL_WELCOMEMORNING1", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 14), MakeLocalTime(2026, 2, 14, 8), {"OWL_WELCOMEMORNING2", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 12), MakeLocalTime(2026, 2, 14, 12), {"OWL_WELCOMELUNCH", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 14), MakeLocalTime(2026, 2, 14, 17, 59), {"OWL_WELCOMEAFTERNOON", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 14), MakeLocalTime(2026, 2, 14, 18), {"OWL_WELCOMEDINNER", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 14), MakeLocalTime(2026, 2, 14, 22), {"OWL_WELCOMENIGHT2", "OWL_START1", "OWL_START2"}},
        // From three days on the absence chooses, whatever the hour.
        {MakeLocalTime(2026, 2, 11), MakeLocalTime(2026, 2, 14, 20), {"OWL_LONGTIME2", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 10), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME3", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 7), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME3", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 2, 6), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME7", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 1, 28), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME7", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 1, 27), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME14", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 1, 21), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME14", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 1, 20), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME21", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 1, 12), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME21", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 1, 11), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME30", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 0, 13), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME30", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 0, 12), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME60", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2025, 11, 14), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME60", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2025, 11, 13), MakeLocalTime(2026, 2, 14), {"OWL_LONGTIME90", "OWL_START1", "OWL_START2"}},
        // Across a year end: 31 December to 1 January is one day, to 2 January two.
        {MakeLocalTime(2025, 11, 31), MakeLocalTime(2026, 0, 1, 9), {"OWL_WELCOMEMORNING2", "OWL_EVERYDAY", "OWL_NEWYEAR", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2025, 11, 31), MakeLocalTime(2026, 0, 2, 9), {"OWL_WELCOMEMORNING2", "OWL_START1", "OWL_START2"}},
    };
    // Every case starts a new run through FirstVisit, and each one is expected to use up the run's
    // welcome.
    for (const Case& c : cases) {
        EXPECT_EQ(FirstVisit(c.last, c.now), c.keys)
            << c.last.month + 1 << "/" << c.last.dayOfMonth << " to " << c.now.month + 1 << "/" << c.now.dayOfMonth
            << " " << c.now.hours << ":" << c.now.minutes;
        EXPECT_TRUE(m_run.welcomedThisRun);
    }
}

// The birthday (14 March, with months counted from 0 as in MakeLocalTime) sets birthdayGreeted but
// not welcomedThisRun. That is why the second visit still gets the hour's welcome for 12:00.
TEST_F(GreetingsTest, TheBirthdayGreetingComesOnTheFirstVisitOnly)
{
    P().birthDay = 14;
    P().birthMonth = 2;
    P().lastPlayed = MakeLocalTime(2026, 2, 14);
    const BrokenDownTime now = MakeLocalTime(2026, 2, 14, 12);
    EXPECT_EQ(Visit(now), (Keys{"OWL_BIRTHDAY1A", "OWL_BIRTHDAY1B", "OWL_START1", "OWL_START2"}));
    EXPECT_TRUE(m_run.birthdayGreeted);
    EXPECT_FALSE(m_run.welcomedThisRun);
    EXPECT_EQ(Visit(now), (Keys{"OWL_WELCOMELUNCH", "OWL_START1", "OWL_START2"}));
    // With both flags set, the third visit gives only a two-key follow-up, a joke or a start pair,
    // never the birthday again.
    const Keys third = Visit(now);
    ASSERT_EQ(third.size(), 2u);
    EXPECT_NE(third[0], "OWL_BIRTHDAY1A");
}

// Two daily-exam records are enough, by the exam schedule, to open LANGUAGE3.
TEST_F(GreetingsTest, OpeningsComeAfterTheBirthdayAndBeforeTheWelcome)
{
    // Two daily exams open the first test of the schedule.
    for (int i = 0; i < 2; ++i)
        P().history[size_t(P().historyCount++)] = {kDailyExamId, 1 + i, 1, 126, 10, 0, 50};
    P().lastPlayed = MakeLocalTime(2026, 2, 13);
    const BrokenDownTime now = MakeLocalTime(2026, 2, 14, 12);
    const Keys opening = Visit(now);
    ASSERT_FALSE(opening.empty());
    // The opening news leads the greeting, and DecideGreeting opens the test itself, as the
    // IsTestLocked check then confirms. The welcome is still owed, so the next visit brings it,
    // with OWL_EVERYDAY because 13 to 14 March is one day.
    EXPECT_EQ(opening.front(), "OWL_UNLOCK_LANGUAGE3");
    EXPECT_FALSE(m_run.welcomedThisRun);
    EXPECT_FALSE(IsTestLocked(P(), int(TestId::Language3)));
    // The news was given once; the next visit of the run is the first welcome.
    EXPECT_EQ(Visit(now), (Keys{"OWL_WELCOMELUNCH", "OWL_EVERYDAY", "OWL_START1", "OWL_START2"}));
}

// Visiting with last equal to now gives 0 days away, so the welcome for 9:00 is always
// OWL_WELCOMEMORNING2. Only the day's remark after it changes: Christmas on 25 December only, a
// remark on 13 July, and the new-year line on 1 January.
TEST_F(GreetingsTest, TheDaysRemarksFollowTheWelcome)
{
    struct Case {
        BrokenDownTime now;
        Keys keys;
    };
    const Case cases[] = {
        {MakeLocalTime(2026, 11, 25, 9), {"OWL_WELCOMEMORNING2", "OWL_CHRISTMAS", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 11, 10, 9), {"OWL_WELCOMEMORNING2", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 11, 26, 9), {"OWL_WELCOMEMORNING2", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2026, 6, 13, 9), {"OWL_WELCOMEMORNING2", "OWL_BIRTHDAYZEMLO", "OWL_START1", "OWL_START2"}},
        {MakeLocalTime(2027, 0, 1, 9), {"OWL_WELCOMEMORNING2", "OWL_NEWYEAR", "OWL_START1", "OWL_START2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstVisit(c.now, c.now), c.keys) << c.now.month + 1 << "/" << c.now.dayOfMonth;

    // 11 to 24 December: one of three holiday texts, or none, all four seen.
    std::set<std::string> seen;
    // Fourteen days times twenty visits makes 280 fresh runs. Across them, each of the three
    // holiday texts and the no-text outcome must appear at least once.
    for (int day = 11; day <= 24; ++day)
        for (int visit = 0; visit < 20; ++visit) {
            const BrokenDownTime now = MakeLocalTime(2026, 11, day, 9);
            const Keys keys = FirstVisit(now, now);
            ASSERT_TRUE(keys.size() == 3 || keys.size() == 4) << day;
            seen.insert(keys.size() == 4 ? keys[1] : "none");
        }
    EXPECT_EQ(seen, (std::set<std::string>{"OWL_HOLIDAYS1", "OWL_HOLIDAYS2", "OWL_HOLIDAYS3", "none"}));
}

// Five entries, three of them on 14 March. Sixty fresh runs must pick each of those three, never a
// neighbouring day, and show both the question and the statement form.
TEST_F(GreetingsTest, EachFamousBirthdayOfTheDayGetsPicked)
{
    AddFamous(13, 2, "before");
    AddFamous(14, 2, "first");
    AddFamous(14, 2, "second");
    AddFamous(14, 2, "third");
    AddFamous(15, 2, "after");
    const BrokenDownTime now = MakeLocalTime(2026, 2, 14, 9);
    std::set<std::string> picked;
    std::set<bool> forms;
    for (int visit = 0; visit < 60; ++visit) {
        m_run = GreetingRun{};
        P().lastPlayed = now;
        const std::vector<GreetingLine> lines = DecideGreeting(P(), now, Language::English, *m_famous, m_run);
        ASSERT_EQ(lines.size(), 4u);
        // The famous line sits right after the welcome, and its index points into
        // m_famous->entries.
        ASSERT_GE(lines[1].famous, 0);
        picked.insert(m_famous->entries[size_t(lines[1].famous)].description);
        forms.insert(lines[1].question);
        EXPECT_EQ(lines[2].key, "OWL_START1");
    }
    EXPECT_EQ(picked, (std::set<std::string>{"first", "second", "third"}));
    EXPECT_EQ(forms.size(), 2u);

    // No entry for the day: no famous birthday.
    const BrokenDownTime other = MakeLocalTime(2026, 2, 16, 9);
    // 16 March has no entry, so the greeting has no famous line.
    EXPECT_EQ(FirstVisit(other, other), (Keys{"OWL_WELCOMEMORNING2", "OWL_START1", "OWL_START2"}));
    // The Spanish data names its own by key and never reads the list.
    m_run = GreetingRun{};
    // The run is reset, but lastPlayed is still the same day as now. So this is a first visit, 0
    // days away, in Spanish, and its remark key does not come from the list.
    EXPECT_EQ(Visit(now, Language::Spanish), (Keys{"OWL_WELCOMEMORNING2", "BIRTH6", "OWL_START1", "OWL_START2"}));
}

// After the welcome, each visit gives exactly two keys: either "JOKE<n>" followed by "JOKE<n>B",
// or a start pair. The joke count is 55 in English and 47 in Spanish, and all of them must be told
// within 3000 visits.
TEST_F(GreetingsTest, AfterTheWelcomeComeJokesOrTheNextStartPair)
{
    const BrokenDownTime now = MakeLocalTime(2026, 2, 14, 9);
    P().lastPlayed = now;
    for (const Language language : {Language::English, Language::Spanish}) {
        const int jokes = language == Language::Spanish ? 47 : 55;
        m_run = GreetingRun{};
        // This first visit of the run uses up the welcome, so it is left out of the counts.
        Visit(now, language);
        std::set<int> told;
        int jokeVisits = 0;
        Keys pairs;
        const int visits = 3000;
        for (int visit = 0; visit < visits; ++visit) {
            const Keys keys = Visit(now, language);
            ASSERT_EQ(keys.size(), 2u);
            if (keys[0].rfind("JOKE", 0) == 0) {
                // The digits after the four letters of "JOKE" give the joke number.
                const int n = std::stoi(keys[0].substr(4));
                ASSERT_GE(n, 1);
                ASSERT_LE(n, jokes);
                EXPECT_EQ(keys[1], keys[0] + "B");
                told.insert(n);
                ++jokeVisits;
            } else {
                ASSERT_EQ(keys[1].substr(0, 10), "OWL_START2");
                // "OWL_START1" is 10 characters long, so comparing from index 10 on matches the
                // suffixes: OWL_START1C must pair with OWL_START2C.
                EXPECT_EQ(keys[0].substr(10), keys[1].substr(10));
                pairs.push_back(keys[0]);
            }
        }
        EXPECT_EQ(int(told.size()), jokes) << int(language);
        // About one visit in three.
        EXPECT_GT(jokeVisits, visits / 4);
        EXPECT_LT(jokeVisits, visits * 5 / 12);
        // The pairs go round in order, each visit without a joke taking the next.
        const Keys order = {"OWL_START1", "OWL_START1A", "OWL_START1B", "OWL_START1C",
                            "OWL_START1D", "OWL_START1E", "OWL_START1F", "OWL_START1G"};
        // The start pairs cycle through the eight keys in order, so the ninth pair without a joke
        // is OWL_START1 again.
        for (size_t i = 0; i < pairs.size(); ++i)
            ASSERT_EQ(pairs[i], order[i % order.size()]) << i;
    }
}

// The description is wrapped in the colour codes ^C00000^ and ^000000^, then a newline, then the
// second prefix and the year. It ends in '?' for a question and '.' otherwise.
TEST(FamousBirthdayTextTest, DescriptionInRedAndYearOnTheNextLine)
{
    const FamousBirthday entry{3, 0, "the writer Ann", "1892"};
    EXPECT_EQ(FamousBirthdayText("Ask ", "born in ", entry, true), "Ask ^C00000^the writer Ann^000000^\nborn in 1892?");
    EXPECT_EQ(FamousBirthdayText("Tell ", "born in ", entry, false), "Tell ^C00000^the writer Ann^000000^\nborn in 1892.");
}

} // namespace

namespace {

// A 400-character description pushes the text past the balloon's limit. ComposeText must cut it to
// at most kMaxTextBytes, and what is left must be an unchanged prefix of the text, since the text
// holds no %s to fill with the name.
TEST(FamousBirthdayTextTest, ALongDescriptionIsCutToTheBalloonsBuffer)
{
    const Vel::FamousBirthday entry{3, 0, std::string(400, 'x'), "1892"};
    const std::string text = Vel::FamousBirthdayText("Did you know ", "born in ", entry, true);
    // This guard makes sure the text really is long enough for the cut to be tested.
    ASSERT_GT(text.size(), size_t(Vel::OwlClass::kMaxTextBytes));
    char out[Vel::OwlClass::kTextCapacity];
    const int length = Vel::OwlClass::ComposeText(text, "Ada", out);
    EXPECT_LE(length, Vel::OwlClass::kMaxTextBytes);
    EXPECT_EQ(std::string(out, size_t(length)), text.substr(0, size_t(length)));
}

} // namespace
