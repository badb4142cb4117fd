// The owl's advice from a player's history.
#include "game/records/rules/Advice.h"

#include "game/records/rules/Streaks.h"
#include "game/text/SafeFormat.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace Vel {
namespace {

// The sum is a long so that it can be cross-multiplied by another tally's count in Above.
struct Tally {
    long sum = 0;
    int count = 0;
};

// a's average above b's, compared exactly.
bool Above(const Tally& a, const Tally& b) { return a.sum * b.count > b.sum * a.count; }
// Rounds the average half up in integers. For example, sum 170 over 3 gives (340 + 3) / 6 = 57,
// and a tally with no results gives 0.
int Rounded(const Tally& t) { return t.count ? int((2 * t.sum + t.count) / (2 * t.count)) : 0; }

// Calls f(record, dayNumber) for each counted record of a test (not the exam) on a real date
// no later than today.
template <typename F> void ForEachTestResult(const PlayerProfile& profile, long today, F f)
{
    // The count is clamped so a damaged or oversized count never reads outside the history array.
    const int count = std::clamp(profile.historyCount, 0, kHistoryCapacity);
    for (int i = 0; i < count; ++i) {
        const ResultRecord& r = profile.history[size_t(i)];
        long day = 0;
        // Drops exam records, dates DayNumberOf cannot convert, and dates after today.
        if (IsTestId(r.testId) && DayNumberOf(r.day, r.month, r.year, day) && day <= today)
            f(r, day);
    }
}

// The last window is the kAdviceWindowDays days ending today, today included. InWindowBefore is
// the window of the same length just before it, so the two never overlap.
bool InLastWindow(long day, long today) { return day > today - kAdviceWindowDays; }
bool InWindowBefore(long day, long today)
{
    return day <= today - kAdviceWindowDays && day > today - 2 * kAdviceWindowDays;
}

std::string Text(const TextTable& texts, const std::string& key)
{
    // A missing key gives an empty string rather than failing.
    const int index = FindText(texts, key);
    return index >= 0 ? texts.entries[size_t(index)].text : std::string();
}

// Indexed by category number, in the order the tests' definitions use.
constexpr const char* kCategoryKeys[kCategoryCount] = {"PS_B_LANGUAGE", "PS_B_MEMORY", "PS_B_MATH", "PS_B_ANALYSIS"};

std::string CategoryName(const TextTable& texts, int category)
{
    return category >= 0 && category < kCategoryCount ? Text(texts, kCategoryKeys[category]) : std::string();
}

std::string TestName(const TextTable& texts, int test)
{
    return IsTestId(test) ? Text(texts, "GB_H_" + std::string(DefOf(TestId(test)).stem) + "_TITLE") : std::string();
}

} // namespace

Advice CategoryFinding(const PlayerProfile& profile, long today)
{
    std::array<Tally, kCategoryCount> tallies{};
    ForEachTestResult(profile, today, [&](const ResultRecord& r, long day) {
        if (!InLastWindow(day, today))
            return;
        Tally& t = tallies[size_t(DefOf(TestId(r.testId)).category)];
        // Grades are clamped to 0..100 so a bad record cannot swing an average.
        t.sum += std::clamp(int(r.grade), 0, 100);
        ++t.count;
    });
    int high = -1;
    int low = -1;
    bool highTied = false;
    bool lowTied = false;
    int counted = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        const Tally& t = tallies[size_t(c)];
        // Categories with too few recent results take no part in strongest or weakest.
        if (t.count < kAdviceMinPerWindow)
            continue;
        ++counted;
        // A new strict leader clears the tie flag. An equal average to the leader sets it. For
        // example, averages 80, 70, 80 leave high at category 0 but tied, so no advice is given.
        if (high < 0 || Above(t, tallies[size_t(high)])) {
            high = c;
            highTied = false;
        } else if (!Above(tallies[size_t(high)], t)) {
            highTied = true;
        }
        if (low < 0 || Above(tallies[size_t(low)], t)) {
            low = c;
            lowTied = false;
        } else if (!Above(t, tallies[size_t(low)])) {
            lowTied = true;
        }
    }
    Advice a;
    // No advice without two counted categories, or when either end is tied.
    if (counted < 2 || highTied || lowTied || high == low)
        return a;
    a.kind = AdviceKind::Categories;
    a.strongest = high;
    a.weakest = low;
    return a;
}

Advice ChangeFinding(const PlayerProfile& profile, long today)
{
    std::array<Tally, kTestCount> recent{};
    std::array<Tally, kTestCount> earlier{};
    ForEachTestResult(profile, today, [&](const ResultRecord& r, long day) {
        // Results older than both windows are ignored.
        Tally* t = InLastWindow(day, today) ? &recent[size_t(r.testId)]
                 : InWindowBefore(day, today) ? &earlier[size_t(r.testId)]
                                               : nullptr;
        if (t) {
            t->sum += std::clamp(int(r.grade), 0, 100);
            ++t->count;
        }
    });
    Advice best;
    // The change in grade points times both counts, so that averages compare exactly.
    long bestSize = 0;
    long bestScale = 1;
    for (int test = 0; test < kTestCount; ++test) {
        const Tally& a = earlier[size_t(test)];
        const Tally& b = recent[size_t(test)];
        if (a.count < kAdviceMinPerWindow || b.count < kAdviceMinPerWindow)
            continue;
        const long scale = long(a.count) * b.count;
        // For example, earlier 210 over 3 (average 70) and recent 170 over 2 (average 85) give
        // scale 6 and change 510 - 420 = 90, which is 15 points times 6.
        const long change = b.sum * a.count - a.sum * b.count; // (avg b - avg a) * scale
        // The change must reach kAdviceMinChange average points, compared without division.
        if (std::labs(change) < long(kAdviceMinChange) * scale)
            continue;
        // Keeps the largest change in average. On an equal size, the lower test number found first
        // stays.
        if (best.kind != AdviceKind::None && std::labs(change) * bestScale <= bestSize * scale)
            continue;
        bestSize = std::labs(change);
        bestScale = scale;
        best.kind = change > 0 ? AdviceKind::Rise : AdviceKind::Fall;
        best.test = test;
        best.before = Rounded(a);
        best.after = Rounded(b);
    }
    return best;
}

Advice NeglectFinding(const PlayerProfile& profile, long today)
{
    std::array<long, kTestCount> last;
    last.fill(-1);
    std::array<bool, kTestCount> played{};
    ForEachTestResult(profile, today, [&](const ResultRecord& r, long day) {
        // Records the latest day each test was played. The played flag makes the first record
        // count even against the -1 start.
        if (!played[size_t(r.testId)] || day > last[size_t(r.testId)])
            last[size_t(r.testId)] = day;
        played[size_t(r.testId)] = true;
    });
    Advice a;
    for (int test = 0; test < kTestCount; ++test) {
        if (!played[size_t(test)])
            continue;
        const int days = int(today - last[size_t(test)]);
        // Among tests unplayed for at least kAdviceNeglectDays, the longest gap wins. On equal
        // gaps, the first test stays.
        if (days >= kAdviceNeglectDays && days > a.days) {
            a.kind = AdviceKind::Neglected;
            a.test = test;
            a.days = days;
        }
    }
    return a;
}

Advice ChooseAdvice(const PlayerProfile& profile, const CalendarDay& today)
{
    long t = 0;
    // An invalid today gives a default Advice, with nothing to say.
    if (!DayNumberOf(today.day, today.month, today.year, t))
        return {};
    int results = 0;
    const int count = std::clamp(profile.historyCount, 0, kHistoryCapacity);
    // Exam results count toward the minimum here, though the findings themselves look only at
    // tests.
    for (int i = 0; i < count; ++i)
        results += IsTestId(profile.history[size_t(i)].testId) || profile.history[size_t(i)].testId == kDailyExamId;
    if (results < kAdviceMinResults)
        return {};
    std::vector<Advice> findings;
    for (const Advice& a : {CategoryFinding(profile, t), ChangeFinding(profile, t), NeglectFinding(profile, t)})
        if (a.kind != AdviceKind::None)
            findings.push_back(a);
    // Enough history but no finding still gets encouragement.
    if (findings.empty())
        return {AdviceKind::Encourage};
    // Choosing by day number keeps the advice fixed within a day and varies it across days. The
    // double modulo keeps the index non-negative if t is negative. For example, t = 100 with three
    // findings picks index 1.
    return findings[size_t(((t % long(findings.size())) + long(findings.size())) % long(findings.size()))];
}

std::string AdviceText(const TextTable& texts, const Advice& a)
{
    // None gives an empty string, which the report card uses to skip the advice.
    switch (a.kind) {
    case AdviceKind::None:
        return {};
    case AdviceKind::Encourage:
        return Text(texts, "OWL_ADVICE_ENCOURAGE");
    case AdviceKind::Categories:
        // The first placeholder is the strongest category and the second the weakest.
        return FillNumbered(Text(texts, "OWL_ADVICE_CATEGORIES"),
                      {CategoryName(texts, a.strongest), CategoryName(texts, a.weakest)});
    case AdviceKind::Rise:
    case AdviceKind::Fall:
        // The before and after values are the rounded window averages, shown with a percent sign.
        return FillNumbered(Text(texts, a.kind == AdviceKind::Rise ? "OWL_ADVICE_RISE" : "OWL_ADVICE_FALL"),
                      {TestName(texts, a.test), std::to_string(a.before) + "%", std::to_string(a.after) + "%"});
    case AdviceKind::Neglected:
        return FillNumbered(Text(texts, "OWL_ADVICE_NEGLECTED"), {TestName(texts, a.test), std::to_string(a.days)});
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

} // namespace Vel
