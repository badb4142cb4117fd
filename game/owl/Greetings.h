// What the owl says when the main menu opens: chosen from the player's record, the date and the
// hour, and a few random draws. A decision on plain values; the main menu makes the owl say it.
#pragma once

#include "game/players/LocalTime.h"
#include "game/players/PlayerProfile.h"
#include "game/text/Birthdays.h"
#include "game/core/Language.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vel {

// What lasts for one run of the program and is shared by all players.
struct GreetingRun {
    bool birthdayGreeted = false;
    bool welcomedThisRun = false;
    int startPair = 0; // 0..kStartPairCount-1, the next pair of start texts

    // The run as it was before the last greeting, kept until a main menu with that greeting has
    // had a tick on screen: a menu built and left at once (an enrolment on its way to the
    // chosen screen) must not spend the welcome or the birthday nobody saw.
    struct Before {
        bool birthdayGreeted = false;
        bool welcomedThisRun = false;
        int startPair = 0;
    };
    Before before;
    bool unseen = false;
};

// Before a greeting is decided: a greeting no one saw is taken back (the run as it was before
// it), and the run is kept so that this one can be. Then, once the main menu has been on screen,
// SeenGreeting makes the greeting final.
void StartGreeting(GreetingRun& run);
inline void SeenGreeting(GreetingRun& run) { run.unseen = false; }

inline constexpr int kStartPairCount = 8;
inline constexpr int kJokeCount = 55;        // English data
inline constexpr int kSpanishJokeCount = 47;

// One thing the owl says: a text key, or (famous >= 0) the sentence built around that entry of
// the famous-birthday table, asked as a question or told as a fact.
struct GreetingLine {
    std::string key;
    int famous = -1;
    bool question = false;

    bool operator==(const GreetingLine&) const = default;
};

// Days since `last` up to `now`, every year counted as 365 days.
int DaysAway(const BrokenDownTime& last, const BrokenDownTime& now);

// The owl's texts for this visit in order (the first is said, the rest queued) and the run's
// state updated. Calls CheckUnlocks on `player` when no welcome or birthday comes first, so an
// opening is recorded on the profile as it is announced. The Spanish data set has fixed
// famous-birthday keys and fewer jokes; English reads `birthdays`.
std::vector<GreetingLine> DecideGreeting(PlayerProfile& player, const BrokenDownTime& now, Language language,
                                         const FamousBirthdays& birthdays, GreetingRun& run);

// The famous-birthday sentence: the entry's description in red, then on a new line in black
// the year, ended as a question or a statement. `intro`, `bornIn` are the texts of the keys
// FAMEBIRTHDAY1 (question) or FAMEBIRTHDAY2 (statement), and FAMEBIRTHDAY3.
std::string FamousBirthdayText(std::string_view intro, std::string_view bornIn, const FamousBirthday& entry,
                               bool question);

} // namespace Vel
