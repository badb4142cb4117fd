// The owl's advice: each finding from a small history worked out by hand, and the choice among
// those the records bear out.
#include "game/records/rules/Advice.h"
#include "game/records/rules/Streaks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Vel;

constexpr int kLanguage1 = static_cast<int>(TestId::Language1);
constexpr int kMath1 = static_cast<int>(TestId::Math1);
constexpr int kMemory2 = static_cast<int>(TestId::Memory2);
constexpr int kLanguage = static_cast<int>(Category::Language);
constexpr int kMemory = static_cast<int>(Category::Memory);
constexpr int kMath = static_cast<int>(Category::Math);

struct Result {
    int test;
    int month; // 1..12 of 2026, or 0 for December 2025
    int day;
    int grade;
};

// Converts a month and day to a day number by passing DayNumberOf a 0-based month and a year
// counted from 1900, so month 0 becomes month 11 of year 125. The EXPECT_TRUE makes the test fail
// on a date DayNumberOf rejects.
long DayOf(int month, int day)
{
    long n = 0;
    EXPECT_TRUE(month == 0 ? DayNumberOf(day, 11, 125, n) : DayNumberOf(day, month - 1, 126, n));
    return n;
}

// Appends each result at historyCount and then increments it, so results keep their order. The two
// zero fields are the right and wrong counts, which these findings do not read, and the grade
// comes last.
std::unique_ptr<PlayerProfile> History(const std::vector<Result>& results)
{
    auto p = std::make_unique<PlayerProfile>();
    for (const Result& r : results)
        p->history[size_t(p->historyCount++)] = {r.test, r.day, r.month == 0 ? 11 : r.month - 1,
                                                 r.month == 0 ? 125 : 126, 0, 0, r.grade};
    return p;
}

// Three results of `test` graded g1, g2, g3 on days d, d+1, d+2 of `month`.
std::vector<Result> Three(int test, int month, int day, int g1, int g2, int g3)
{
    return {{test, month, day, g1}, {test, month, day + 1, g2}, {test, month, day + 2, g3}};
}

// Concatenates the parts in order, so the history keeps the order in which the results were
// written.
std::vector<Result> Join(std::initializer_list<std::vector<Result>> parts)
{
    std::vector<Result> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Today is 31 March 2026 throughout: the last 30 days are 2..31 March, the 30 before them
// 31 January .. 1 March.
const long kToday = DayOf(3, 31);

TEST(AdviceFindings, StrongestAndWeakestCategoryOfTheLast30Days)
{
    struct Case {
        const char* what;
        std::vector<Result> history;
        AdviceKind kind;
        int strongest, weakest;
    };
    // The first case shows the averages: math 40, 50 and 60 averages 50, the lowest, and language
    // 80 is the highest. In the tie case, math and memory both average 50, so no weakest category
    // can be named. The 1 March case shows a result 30 days before today falling outside the
    // window, which leaves only language 80 and memory 60.
    const Case cases[] = {
        {"three categories: language 80, memory 70, math 50",
         Join({Three(kLanguage1, 3, 10, 80, 80, 80), Three(kMath1, 3, 10, 40, 50, 60), Three(kMemory2, 3, 20, 70, 70, 70)}),
         AdviceKind::Categories, kLanguage, kMath},
        {"two categories are enough", Join({Three(kLanguage1, 3, 10, 40, 41, 42), Three(kMath1, 3, 10, 90, 90, 91)}),
         AdviceKind::Categories, kMath, kLanguage},
        {"a category of two results is no evidence",
         Join({Three(kLanguage1, 3, 10, 80, 80, 80), {{kMath1, 3, 10, 10}, {kMath1, 3, 11, 10}}}), AdviceKind::None, -1, -1},
        {"two equally weak categories: no weakest",
         Join({Three(kLanguage1, 3, 10, 80, 80, 80), Three(kMath1, 3, 10, 50, 50, 50), Three(kMemory2, 3, 10, 40, 60, 50)}),
         AdviceKind::None, -1, -1},
        {"results 30 days old are outside the window (1 March)",
         Join({Three(kLanguage1, 3, 10, 80, 80, 80), Three(kMemory2, 3, 10, 60, 60, 60),
               {{kMath1, 3, 1, 10}, {kMath1, 3, 1, 10}, {kMath1, 3, 1, 10}}}),
         AdviceKind::Categories, kLanguage, kMemory},
        {"daily exams belong to no category",
         Join({Three(kLanguage1, 3, 10, 80, 80, 80), Three(kDailyExamId, 3, 10, 5, 5, 5)}), AdviceKind::None, -1, -1},
    };
    for (const Case& c : cases) {
        const Advice a = CategoryFinding(*History(c.history), kToday);
        EXPECT_EQ(a.kind, c.kind) << c.what;
        EXPECT_EQ(a.strongest, c.strongest) << c.what;
        EXPECT_EQ(a.weakest, c.weakest) << c.what;
    }
}

TEST(AdviceFindings, TheLargestRiseOrFallBetweenTheLastTwoWindows)
{
    struct Case {
        const char* what;
        std::vector<Result> history;
        AdviceKind kind;
        int test, before, after;
    };
    // The earlier window is 31 January to 1 March and the later one is 2 to 31 March. Each test
    // needs three results in both windows, and a change must be at least 5 points. The larger
    // absolute change wins, and averages are rounded: 50, 51 and 51 gives 50.67, which becomes 51.
    // Results from 28 to 30 January fall before both windows.
    const Case cases[] = {
        {"math 50 to 70", Join({Three(kMath1, 2, 10, 50, 50, 50), Three(kMath1, 3, 10, 60, 70, 80)}), AdviceKind::Rise,
         kMath1, 50, 70},
        {"two earlier results do not make a month", Join({{{kMath1, 2, 10, 50}, {kMath1, 2, 11, 50}}, Three(kMath1, 3, 10, 90, 90, 90)}),
         AdviceKind::None, -1, 0, 0},
        {"four points is not news", Join({Three(kMath1, 2, 10, 50, 50, 50), Three(kMath1, 3, 10, 54, 54, 54)}),
         AdviceKind::None, -1, 0, 0},
        {"five points is", Join({Three(kMath1, 2, 10, 50, 50, 50), Three(kMath1, 3, 10, 55, 55, 55)}), AdviceKind::Rise,
         kMath1, 50, 55},
        {"the larger change wins, a fall of 20 over a rise of 10",
         Join({Three(kMath1, 2, 10, 50, 50, 50), Three(kMath1, 3, 10, 60, 60, 60), Three(kMemory2, 2, 10, 70, 70, 70),
               Three(kMemory2, 3, 10, 50, 50, 50)}),
         AdviceKind::Fall, kMemory2, 70, 50},
        {"averages rounded: 50, 51, 51 is 50.67", Join({Three(kMath1, 2, 10, 50, 51, 51), Three(kMath1, 3, 10, 90, 90, 91)}),
         AdviceKind::Rise, kMath1, 51, 90},
        {"30 January is before both windows", Join({Three(kMath1, 1, 28, 50, 50, 50), Three(kMath1, 3, 10, 90, 90, 90)}),
         AdviceKind::None, -1, 0, 0},
    };
    for (const Case& c : cases) {
        const Advice a = ChangeFinding(*History(c.history), kToday);
        EXPECT_EQ(a.kind, c.kind) << c.what;
        EXPECT_EQ(a.test, c.test) << c.what;
        EXPECT_EQ(a.before, c.before) << c.what;
        EXPECT_EQ(a.after, c.after) << c.what;
    }
}

TEST(AdviceFindings, ThePlayedTestLeftAloneLongest)
{
    struct Case {
        const char* what;
        std::vector<Result> history;
        long today;
        int test, days;
    };
    // From 17 March to 31 March is 14 days. In the third case math was last played on 30 March,
    // only 1 day ago, so memory, last played on 10 March, is named at 21 days. In the year-end
    // case, 20 December to 31 December is 11 days, plus 5 days into January makes 16.
    const Case cases[] = {
        {"14 days", {{kMath1, 3, 17, 50}}, kToday, kMath1, 14},
        {"13 days is not two weeks", {{kMath1, 3, 18, 50}}, kToday, -1, 0},
        {"its last result counts, not its first", {{kMath1, 3, 1, 50}, {kMath1, 3, 30, 50}, {kMemory2, 3, 10, 50}},
         kToday, kMemory2, 21},
        {"across a year end", {{kMath1, 0, 20, 50}}, DayOf(1, 5), kMath1, 16},
        {"never played is not neglected", {}, kToday, -1, 0},
    };
    for (const Case& c : cases) {
        const Advice a = NeglectFinding(*History(c.history), c.today);
        // A case with test -1 means no finding, so the expected kind is derived from the test
        // instead of being stored in each case.
        EXPECT_EQ(a.kind, c.test < 0 ? AdviceKind::None : AdviceKind::Neglected) << c.what;
        EXPECT_EQ(a.test, c.test) << c.what;
        EXPECT_EQ(a.days, c.days) << c.what;
    }
}

// Ten results are needed; with them, encouragement when nothing is borne out, and the findings
// in turn by the day's number (31 March 2026 is day 20543, odd; 30 March even).
TEST(ChooseAdvice, TenResultsThenTheFindingsInTurn)
{
    // Exams on 21 to 29 March make nine results. The tenth, on 30 March, reaches the minimum, yet
    // there is no finding: the exam has no category, no earlier window and only 1 day since it was
    // last played. The CalendarDay {31, 2, 126} is day, 0-based month and year, which is 31 March
    // 2026.
    std::vector<Result> exams;
    for (int day = 21; day <= 29; ++day)
        exams.push_back({kDailyExamId, 3, day, 60});
    EXPECT_EQ(ChooseAdvice(*History(exams), {31, 2, 126}).kind, AdviceKind::None) << "nine results";
    exams.push_back({kDailyExamId, 3, 30, 60});
    EXPECT_EQ(ChooseAdvice(*History(exams), {31, 2, 126}).kind, AdviceKind::Encourage) << "ten exams, no finding";

    EXPECT_EQ(kToday, 20543);
    // Memory's only result is on 1 March, 30 days before the 31st and 29 before the 30th, so it is
    // neglected on both days. Language averages 80 and math 40 in March. On 30 March the choice is
    // therefore made by the day's parity, not by which findings exist.
    const auto p = History(Join({Three(kLanguage1, 3, 20, 80, 80, 80), Three(kMath1, 3, 20, 40, 40, 40),
                                 {{kMemory2, 3, 1, 50}}, Three(kDailyExamId, 3, 20, 60, 60, 60)}));
    const Advice odd = ChooseAdvice(*p, {31, 2, 126});
    EXPECT_EQ(odd.kind, AdviceKind::Neglected);
    EXPECT_EQ(odd.test, kMemory2);
    EXPECT_EQ(odd.days, 30);
    const Advice even = ChooseAdvice(*p, {30, 2, 126});
    EXPECT_EQ(even.kind, AdviceKind::Categories);
    EXPECT_EQ(even.strongest, kLanguage);
    EXPECT_EQ(even.weakest, kMath);
}

} // namespace

namespace {

using namespace Vel;

// The words fill in the names as the game shows them and the grades with their percent sign;
// "%s" stays for the owl to put the player's name in.
TEST(AdviceText, NamesAndNumbersFilledIn)
{
    auto texts = std::make_unique<TextTable>();
    const std::pair<const char*, const char*> entries[] = {
        {"OWL_ADVICE_RISE", "{1}: {2} to {3}, %s."}, {"OWL_ADVICE_NEGLECTED", "{1} {2} days"},
        {"OWL_ADVICE_CATEGORIES", "{1} > {2}; more {2}"}, {"OWL_ADVICE_ENCOURAGE", "Go on, %s"},
        {"GB_H_MATH1_TITLE", "QUICK SUMS"}, {"PS_B_LANGUAGE", "LANGUAGE"}, {"PS_B_MATH", "MATH"},
    };
    // Each entry is written at count and count is then incremented, the same way History fills a
    // profile.
    for (const auto& [key, text] : entries)
        texts->entries[size_t(texts->count++)] = {key, 0, 0, text};
    const int math1 = static_cast<int>(TestId::Math1);
    // Positionally these are kind, strongest, weakest, test, before and after. {1} takes the
    // test's title, {2} and {3} take the grades with a percent sign, and the "%s" passes through
    // untouched.
    EXPECT_EQ(AdviceText(*texts, {AdviceKind::Rise, -1, -1, math1, 50, 70}), "QUICK SUMS: 50% to 70%, %s.");
    EXPECT_EQ(AdviceText(*texts, {.kind = AdviceKind::Neglected, .test = math1, .days = 15}), "QUICK SUMS 15 days");
    // Category 0 and category 2 are named by PS_B_LANGUAGE and PS_B_MATH. {2} appears twice in the
    // text and is filled both times.
    EXPECT_EQ(AdviceText(*texts, {.kind = AdviceKind::Categories, .strongest = 0, .weakest = 2}),
              "LANGUAGE > MATH; more MATH");
    EXPECT_EQ(AdviceText(*texts, {.kind = AdviceKind::Encourage}), "Go on, %s");
    // A default Advice, with no kind, gives empty text.
    EXPECT_EQ(AdviceText(*texts, {}), "");
}

} // namespace
