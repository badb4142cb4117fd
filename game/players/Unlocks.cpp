// The unlock schedule from the table of tests, and the stamps results earn.
#include "game/players/Unlocks.h"

#include <algorithm>

namespace Vel {
namespace {

// A grade of exactly 90 earns a stamp; 89 earns none.
constexpr int kGoodGrade = 90;
constexpr int kExamStamp = 1;
constexpr int kFirstCategoryStamp = 7; // LANGUAGE; MEMORY, MATH, ANALYSIS follow

// Only tests with an openAfterExams above 0 get a row, so the tests open from the start never
// appear. The rows are sorted by that count, and the habit row is appended after the sort, so it
// stays last whatever its count.
std::vector<UnlockRow> MakeSchedule()
{
    std::vector<UnlockRow> rows;
    for (const TestDef& t : kTests)
        if (t.openAfterExams > 0)
            rows.push_back({t.openAfterExams, static_cast<int>(t.id), t.unlockStamp});
    std::sort(rows.begin(), rows.end(), [](const UnlockRow& a, const UnlockRow& b) { return a.exams < b.exams; });
    rows.push_back({kExamHabitCount, -1, kExamHabitStamp});
    return rows;
}

// Stamps are numbered from 1 and the array from 0, so stamp 7 reads stamps[6].
bool Earned(const PlayerProfile& profile, int stamp) { return profile.stamps[size_t(stamp - 1)] != 0; }

std::string StampKey(int stamp) { return "OWL_RESULTS_STAMP" + std::to_string(stamp); }

} // namespace

int CountRecordedExams(const PlayerProfile& profile)
{
    // The count is clamped before it is used as a bound. A negative count reads no entries, and
    // one above capacity reads only kHistoryCapacity entries.
    const int count = std::clamp(profile.historyCount, 0, kHistoryCapacity);
    int exams = 0;
    for (int i = 0; i < count; ++i)
        exams += profile.history[size_t(i)].testId == kDailyExamId;
    return exams;
}

bool IsTestLocked(const PlayerProfile& profile, int testId)
{
    if (!IsTestId(testId))
        return false;
    // A test whose openAfterExams is 0 reads as open whatever its testAccess flag holds. An id
    // that is not a test is never locked.
    return DefOf(TestId(testId)).openAfterExams != 0 && profile.testAccess[size_t(testId)].locked != 0;
}

const std::vector<UnlockRow>& UnlockSchedule()
{
    // The schedule is built on the first call and shared by every later call.
    static const std::vector<UnlockRow> rows = MakeSchedule();
    return rows;
}

OwlNews CheckUnlocks(PlayerProfile& profile)
{
    OwlNews news;
    const int exams = CountRecordedExams(profile);
    for (const UnlockRow& row : UnlockSchedule()) {
        // The walk stops at the first row whose count is not reached yet, and later rows wait for
        // a later visit.
        if (exams < row.exams)
            break;
        // A test row is due while its test is still locked. The habit row has testId -1 and is due
        // while its stamp is unearned.
        const bool due = row.testId >= 0 ? IsTestLocked(profile, row.testId) : !Earned(profile, row.stamp);
        if (!due)
            continue;
        if (row.testId >= 0) {
            const TestDef& test = DefOf(TestId(row.testId));
            profile.testAccess[size_t(row.testId)].locked = 0;
            news.keys.push_back("OWL_UNLOCK_" + std::string(test.stem));
            // After the test's own text comes its category's text, formed as the category stem
            // followed by "B".
            news.keys.push_back("OWL_UNLOCK_" + std::string(CategoryStem(test.category)) + "B");
        }
        if (row.stamp > 0) {
            profile.stamps[size_t(row.stamp - 1)] = 1;
            news.keys.push_back(StampKey(row.stamp));
        }
        news.keys.push_back("OWL_START1");
        news.keys.push_back("OWL_START2");
        // Only one row is applied per call, even when several are due.
        break;
    }
    return news;
}

StampNews CheckResultStamp(PlayerProfile& profile, const ResultRecord& record)
{
    StampNews news;
    // The daily exam maps to stamp 1 and a test to 7 plus its category, so category 2 gives stamp
    // 9. Any other id keeps 0 and earns nothing.
    int stamp = 0;
    if (record.testId == kDailyExamId)
        stamp = kExamStamp;
    else if (IsTestId(record.testId))
        stamp = kFirstCategoryStamp + static_cast<int>(DefOf(TestId(record.testId)).category);
    if (stamp == 0 || record.grade < kGoodGrade || Earned(profile, stamp))
        return news;
    profile.stamps[size_t(stamp - 1)] = 1;
    // newStamp is the 0-based index, one below the stamp number.
    news.newStamp = stamp - 1;
    news.key = StampKey(stamp);
    return news;
}

} // namespace Vel
