// The owl's advice on the report card, drawn from the player's own history: never a claim the
// records do not bear out.
#pragma once

#include "game/players/Players.h"
#include "game/text/TextTable.h"

#include <string>

namespace Vel {

enum class AdviceKind {
    None,       // fewer than kAdviceMinResults results: no advice at all
    Encourage,  // enough results, but none of the findings below is borne out
    Categories, // the strongest and the weakest category of the last 30 days
    Rise,       // the test whose grade rose most from the 30 days before to the last 30
    Fall,       // ... or fell most
    Neglected,  // the played test left alone longest, two weeks or more
};

struct Advice {
    AdviceKind kind = AdviceKind::None;
    int strongest = -1; // Category values, for Categories
    int weakest = -1;
    int test = -1;  // TestId, for Rise, Fall and Neglected
    int before = 0; // Rise and Fall: the average grades, rounded, of the earlier window ...
    int after = 0;  // ... and of the last 30 days
    int days = 0;   // Neglected: days since it was last played

    bool operator==(const Advice&) const = default;
};

inline constexpr int kAdviceMinResults = 10;   // counted results of any test or exam
inline constexpr int kAdviceWindowDays = 30;   // a "month" of the findings: today and the 29 days before
inline constexpr int kAdviceMinPerWindow = 3;  // results a category or test needs in each window
inline constexpr int kAdviceMinChange = 5;     // grade points below which a change is not news
inline constexpr int kAdviceNeglectDays = 14;

// Each finding alone (its kind None when the records do not bear it out); `today` is a day
// number (DayNumberOf). Records on dates that do not exist or after today are left out.
// Categories: at least two categories with kAdviceMinPerWindow results in the last 30 days,
// one average strictly highest and one strictly lowest.
Advice CategoryFinding(const PlayerProfile& profile, long today);
// Rise or Fall: among the tests with kAdviceMinPerWindow results in both the last 30 days and
// the 30 days before, the largest change of the average, at least kAdviceMinChange points; the
// lower TestId on a tie.
Advice ChangeFinding(const PlayerProfile& profile, long today);
// Neglected: the played test whose last result is oldest, kAdviceNeglectDays days ago or more;
// the lower TestId on a tie.
Advice NeglectFinding(const PlayerProfile& profile, long today);

// The one piece of advice for today: None below kAdviceMinResults results; otherwise one of the
// findings borne out, taking turns from day to day (categories, change, neglect in that order,
// the day number choosing), or Encourage when none is.
Advice ChooseAdvice(const PlayerProfile& profile, const CalendarDay& today);

// The owl's words for the advice ("OWL_ADVICE_..." with {1}, {2}, {3} filled in by the category's
// or test's name as its buttons show it and the numbers, grades with their "%"; "%s" stays for
// the player's name).
// Empty for None.
std::string AdviceText(const TextTable& texts, const Advice& advice);

} // namespace Vel
