// Which tests a player's daily exams open and which stamps a result earns: decisions on the
// player's record that return what the owl should say about them; the screens make it say it.
#pragma once

#include "game/players/PlayerProfile.h"

#include <string>
#include <vector>

namespace Vel {

// Recorded daily exams that earn the stamp for a long exam habit, and that stamp (1..10).
inline constexpr int kExamHabitCount = 30;
inline constexpr int kExamHabitStamp = 6;

// Text keys for the owl in order: the first is said, the rest are queued after it.
struct OwlNews {
    std::vector<std::string> keys;
    bool Any() const { return !keys.empty(); }
};

// Daily exams in the counted history (at most one a day is ever recorded).
int CountRecordedExams(const PlayerProfile& profile);
// A test that opens later and is not open yet. The four tests open from the start and the daily
// exam are never locked, whatever the record says.
bool IsTestLocked(const PlayerProfile& profile, int testId);

// One row of the schedule: after `exams` recorded daily exams, `testId` opens (-1: none) and
// `stamp` (1..10, 0 none) is earned.
struct UnlockRow {
    int exams = 0;
    int testId = -1;
    int stamp = 0;
};
// The twelve openings in the order they come, then the exam habit's stamp.
const std::vector<UnlockRow>& UnlockSchedule();

// On a main-menu visit: the first row of the schedule that is due (enough exams recorded, and
// its test still locked or, for the habit row, its stamp not earned) is applied to `profile`,
// and its news returned: the unlock texts, any stamp's text, then the two start texts. One row
// per visit, so each opening is announced on its own; a row is due as long as its count is
// reached, so a count that passed it between two visits still opens it. Nothing when none is
// due. Nothing is saved here.
OwlNews CheckUnlocks(PlayerProfile& profile);

// What a just-recorded result earned: the stamp's index (0..9, -1 none) and the owl's text.
struct StampNews {
    int newStamp = -1;
    std::string key;
};
// A grade of 90 or more earns the daily exam's stamp (1) or its category's (7..10), once.
StampNews CheckResultStamp(PlayerProfile& profile, const ResultRecord& record);

} // namespace Vel
