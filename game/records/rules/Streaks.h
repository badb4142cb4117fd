// Runs of consecutive days with a daily exam, worked out from a player's history: the run that
// is still going, the longest ever, and a run that has just been broken.
#pragma once

#include "game/players/Players.h"

#include <array>
#include <vector>

namespace Vel {

// Days since 1 January 1970 of a date (month 0..11, years since 1900), proleptic Gregorian, so
// that consecutive days differ by one across month and year ends and leap days. A date that
// does not exist (day 0, 31 April, 29 February of a common year) has no number: returns false.
bool DayNumberOf(int day, int month, int yearsSince1900, long& number);

struct Streaks {
    // Consecutive exam days ending today, or ending yesterday while today's exam is still to
    // come: a run is not over until a whole day has passed without an exam.
    int current = 0;
    int best = 0; // the longest run in the whole history
    // The length of the run that ended the day before yesterday, when yesterday went without
    // an exam and today has none yet: the player who has just missed a day. 0 otherwise.
    int endedYesterday = 0;
};

// The exam days of the counted history are taken as a set: one exam a day counts once, dates
// that do not exist and dates after today (a clock set back) are left out.
Streaks ExamStreaks(const std::vector<long>& examDays, long today);
Streaks ExamStreaks(const PlayerProfile& profile, const CalendarDay& today);

// The exam days of the counted history, sorted, each once.
std::vector<long> ExamDays(const PlayerProfile& profile);

// The owl's word for a run that has just reached 3, 7 or 30 days; nullptr for any other length.
const char* StreakMilestoneKey(int current);
// The shortest broken run the main menu remarks on.
inline constexpr int kStreakWorthMentioning = 2;

// One month of the calendar: the grade of the daily exam on day d (1..31), kNoExam for none.
struct MonthExams {
    static constexpr int kNoExam = -1;
    std::array<int, 32> grades{};
    int monthDays = 31;
    int firstWeekday = 0; // 0 Sunday .. 6 Saturday: the column of day 1
};
MonthExams ExamsOfMonth(const PlayerProfile& profile, int month, int yearsSince1900);

} // namespace Vel
