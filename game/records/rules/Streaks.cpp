// Exam streaks and the calendar's month.
#include "game/records/rules/Streaks.h"

#include "game/records/rules/ChartData.h"

#include <algorithm>

namespace Vel {

bool DayNumberOf(int day, int month, int yearsSince1900, long& number)
{
    // Rejected before any arithmetic, so 29 February 2023 or day 32 returns false and leaves
    // `number` as it was.
    if (month < 0 || month > 11 || day < 1 || day > DaysInMonth(month, yearsSince1900))
        return false;
    // Days from civil: years counted from March, so that the leap day ends a year.
    long y = long(yearsSince1900) + 1900 - (month < 2 ? 1 : 0);
    // Floor division by 400, right for negative years as well.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    const long m = month + 1;
    // Day of the March-based year: March is day 0, so January, m 1, starts at 306.
    const long dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 moves day 0 to 1 January 1970: for that date y is 1969, era 4, yearOfEra 369,
    // dayOfYear 306, dayOfEra 135080, and 4 x 146097 + 135080 - 719468 is 0.
    number = era * 146097 + dayOfEra - 719468;
    return true;
}

std::vector<long> ExamDays(const PlayerProfile& profile)
{
    std::vector<long> days;
    const int count = std::clamp(profile.historyCount, 0, kHistoryCapacity);
    for (int i = 0; i < count; ++i) {
        const ResultRecord& r = profile.history[size_t(i)];
        long n = 0;
        if (r.testId == kDailyExamId && DayNumberOf(r.day, r.month, r.year, n))
            days.push_back(n);
    }
    std::sort(days.begin(), days.end());
    // Sorted first so that std::unique, which drops only adjacent repeats, removes every duplicate
    // day.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

Streaks ExamStreaks(const std::vector<long>& examDays, long today)
{
    // Filtered, sorted and made unique again here, so the vector passed in need not be either.
    std::vector<long> days;
    for (long day : examDays)
        if (day <= today)
            days.push_back(day);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());

    Streaks s;
    int run = 0;
    for (size_t i = 0; i < days.size(); ++i) {
        // Days 10, 11, 12, 14, 15 give runs 1, 2, 3, 1, 2: best 3, and run 2 at the end.
        run = i > 0 && days[i] == days[i - 1] + 1 ? run + 1 : 1;
        s.best = std::max(s.best, run);
    }
    // `run` is now the run ending on the last exam day.
    if (days.empty())
        return s;
    const long last = days.back();
    // With those days, today 15 or 16 makes current 2; today 17 makes endedYesterday 2; any later
    // day leaves both 0.
    if (last >= today - 1)
        s.current = run;
    else if (last == today - 2)
        s.endedYesterday = run;
    return s;
}

Streaks ExamStreaks(const PlayerProfile& profile, const CalendarDay& today)
{
    long t = 0;
    // A today that is not a real date gives all zeros.
    if (!DayNumberOf(today.day, today.month, today.year, t))
        return {};
    return ExamStreaks(ExamDays(profile), t);
}

const char* StreakMilestoneKey(int current)
{
    // Only the exact lengths, so the remark comes on the day a run reaches them, not every day
    // after.
    switch (current) {
    case 3: return "OWL_STREAK3";
    case 7: return "OWL_STREAK7";
    case 30: return "OWL_STREAK30";
    default: return nullptr;
    }
}

MonthExams ExamsOfMonth(const PlayerProfile& profile, int month, int yearsSince1900)
{
    MonthExams m;
    m.grades.fill(MonthExams::kNoExam);
    m.monthDays = DaysInMonth(month, yearsSince1900);
    long first = 0;
    if (DayNumberOf(1, month, yearsSince1900, first))
        m.firstWeekday = int(((first + 4) % 7 + 7) % 7); // 1 January 1970 was a Thursday
    const int count = std::clamp(profile.historyCount, 0, kHistoryCapacity);
    for (int i = 0; i < count; ++i) {
        const ResultRecord& r = profile.history[size_t(i)];
        if (r.testId != kDailyExamId || r.month != month || r.year != yearsSince1900 || r.day < 1
            || r.day > m.monthDays)
            continue;
        // The first exam of a day is the one that counts, as when it was recorded.
        if (m.grades[size_t(r.day)] == MonthExams::kNoExam)
            m.grades[size_t(r.day)] = std::clamp(int(r.grade), 0, 100);
    }
    return m;
}

} // namespace Vel
