// The main-menu greeting: welcome, birthday, openings, jokes, the day's remarks.
#include "game/owl/Greetings.h"

#include "game/core/Rand.h"
#include "game/players/Unlocks.h"
#include "game/core/Language.h"
#include "game/records/rules/Streaks.h"
#include "game/text/Languages.h"

#include <array>

namespace Vel {
namespace {

constexpr std::array<const char*, kStartPairCount * 2> kStartPairs = {
    "OWL_START1",  "OWL_START2",  "OWL_START1A", "OWL_START2A", "OWL_START1B", "OWL_START2B",
    "OWL_START1C", "OWL_START2C", "OWL_START1D", "OWL_START2D", "OWL_START1E", "OWL_START2E",
    "OWL_START1F", "OWL_START2F", "OWL_START1G", "OWL_START2G",
};

// Birthdays the Spanish data set names by fixed keys: month 0..11 and day.
struct FixedBirthday {
    const char* key;
    int month;
    int day;
};
constexpr FixedBirthday kSpanishBirthdays[] = {
    {"BIRTH1", 0, 27},   {"BIRTH2", 1, 12},   {"BIRTH3", 1, 15},   {"BIRTH4", 1, 19},
    {"BIRTH5", 2, 6},    {"BIRTH6", 2, 14},   {"BIRTH7", 2, 21},   {"BIRTH8", 3, 15},
    {"BIRTH9", 3, 22},   {"BIRTH10", 4, 6},   {"BIRTH11", 4, 12},  {"BIRTH12", 4, 14},
    {"BIRTH13", 5, 23},  {"BIRTH14", 6, 10},  {"BIRTH15", 8, 20},  {"BIRTH16", 9, 28},
    {"BIRTH17", 10, 7},  {"BIRTH18", 10, 16}, {"BIRTH19", 11, 10}, {"BIRTH20", 11, 17},
    {"BIRTH21", 11, 18}, {"BIRTH22", 11, 16}, {"BIRTH23", 11, 26},
};

// The welcome after an absence of at least minDays days, longest first; shorter ones go by the hour.
struct AwayRow {
    int minDays;
    const char* key;
};
constexpr AwayRow kAway[] = {
    {91, "OWL_LONGTIME90"}, {61, "OWL_LONGTIME60"}, {31, "OWL_LONGTIME30"}, {22, "OWL_LONGTIME21"},
    {15, "OWL_LONGTIME14"}, {8, "OWL_LONGTIME7"},   {4, "OWL_LONGTIME3"},   {3, "OWL_LONGTIME2"},
};

const char* HourWelcome(int hour)
{
    if (hour < 5)
        return "OWL_WELCOMENIGHT3";
    if (hour < 8)
        return "OWL_WELCOMEMORNING1";
    if (hour < 12)
        return "OWL_WELCOMEMORNING2";
    if (hour < 15)
        return "OWL_WELCOMELUNCH";
    if (hour < 18)
        return "OWL_WELCOMEAFTERNOON";
    if (hour < 20)
        return "OWL_WELCOMEDINNER";
    if (hour < 22)
        return "OWL_WELCOMENIGHT1";
    return "OWL_WELCOMENIGHT2";
}

const char* Welcome(int days, int hour)
{
    for (const AwayRow& row : kAway)
        if (days >= row.minDays)
            return row.key;
    return HourWelcome(hour);
}

void AddFamousBirthday(std::vector<GreetingLine>& lines, const BrokenDownTime& now, const FamousBirthdays& table)
{
    int sameDate = 0;
    for (int i = 0; i < table.count; ++i)
        if (table.entries[size_t(i)].day == now.dayOfMonth && table.entries[size_t(i)].month == now.month)
            ++sameDate;
    if (sameDate == 0)
        return;
    // The k-th entry of today's date, counted over the whole table: the same entry as counting
    // on from the first when the file keeps a date's entries together, and never another
    // date's entry when it does not.
    int pick = Rand() % sameDate;
    int chosen = -1;
    for (int i = 0; i < table.count && chosen < 0; ++i)
        if (table.entries[size_t(i)].day == now.dayOfMonth && table.entries[size_t(i)].month == now.month
            && pick-- == 0)
            chosen = i;
    const bool question = Rand() % 2 == 1;
    lines.push_back({"", chosen, question});
}

} // namespace

void StartGreeting(GreetingRun& run)
{
    // News of an opened test is not taken back: it is recorded on the player as it is told, and
    // a player enrolled on the way to a screen has no exams that could open one.
    if (run.unseen) {
        run.birthdayGreeted = run.before.birthdayGreeted;
        run.welcomedThisRun = run.before.welcomedThisRun;
        run.startPair = run.before.startPair;
    }
    run.before = {run.birthdayGreeted, run.welcomedThisRun, run.startPair};
    run.unseen = true;
}

int DaysAway(const BrokenDownTime& last, const BrokenDownTime& now)
{
    if (now.yearsSince1900 > last.yearsSince1900)
        return (now.yearsSince1900 - last.yearsSince1900) * 365 - last.dayOfYear + now.dayOfYear;
    return now.dayOfYear - last.dayOfYear;
}

std::vector<GreetingLine> DecideGreeting(PlayerProfile& player, const BrokenDownTime& now, Language language,
                                         const FamousBirthdays& birthdays, GreetingRun& run)
{
    std::vector<GreetingLine> lines;
    auto add = [&lines](std::string key) { lines.push_back({std::move(key)}); };

    if (player.empty) {
        for (const char* key : {"OWL_WELCOME1A", "OWL_WELCOME1B", "OWL_WELCOME1C", "OWL_WELCOME1D", "OWL_START1",
                                "OWL_START2"})
            add(key);
        return lines;
    }
    if (!run.birthdayGreeted && now.month == player.birthMonth && now.dayOfMonth == player.birthDay) {
        for (const char* key : {"OWL_BIRTHDAY1A", "OWL_BIRTHDAY1B", "OWL_START1", "OWL_START2"})
            add(key);
        run.birthdayGreeted = true;
        return lines;
    }
    const OwlNews news = CheckUnlocks(player);
    if (news.Any()) {
        for (const std::string& key : news.keys)
            add(key);
        return lines;
    }
    if (run.welcomedThisRun) {
        if (Rand() % 3 == 1) {
            int joke = Rand() % kJokeCount + 1;
            if (FollowsSpanishSetRules(language))
                joke = Rand() % kSpanishJokeCount + 1;
            add("JOKE" + std::to_string(joke));
            add("JOKE" + std::to_string(joke) + "B");
            return lines;
        }
        const size_t pair = size_t(run.startPair >= 0 && run.startPair < kStartPairCount ? run.startPair : 0);
        add(kStartPairs[pair * 2]);
        add(kStartPairs[pair * 2 + 1]);
        run.startPair = int(pair + 1) % kStartPairCount;
        return lines;
    }

    run.welcomedThisRun = true;
    const int days = DaysAway(player.lastPlayed, now);
    add(Welcome(days, now.hours));
    if (days == 1)
        add("OWL_EVERYDAY");
    // A run of exams that has just been broken gets a kind word and a way on, not a reproach.
    if (ExamStreaks(player, CalendarDay{now.dayOfMonth, now.month, now.yearsSince1900}).endedYesterday
        >= kStreakWorthMentioning)
        add("OWL_STREAKPAUSED");
    if (now.month == 6 && now.dayOfMonth == 13)
        add("OWL_BIRTHDAYZEMLO");
    if (now.month == 11) {
        if (now.dayOfMonth == 25) {
            add("OWL_CHRISTMAS");
        } else if (now.dayOfMonth >= 11 && now.dayOfMonth <= 24) {
            static constexpr const char* kHolidays[] = {"OWL_HOLIDAYS1", "OWL_HOLIDAYS2", "OWL_HOLIDAYS3"};
            const int r = Rand() % 4;
            if (r < 3)
                add(kHolidays[r]);
        }
    }
    if (now.month == 0 && now.dayOfMonth == 1)
        add("OWL_NEWYEAR");
    if (FollowsSpanishSetRules(language)) {
        for (const FixedBirthday& fixed : kSpanishBirthdays)
            if (fixed.month == now.month && fixed.day == now.dayOfMonth)
                add(fixed.key);
    } else {
        AddFamousBirthday(lines, now, birthdays);
    }
    add("OWL_START1");
    add("OWL_START2");
    return lines;
}

std::string FamousBirthdayText(std::string_view intro, std::string_view bornIn, const FamousBirthday& entry,
                               bool question)
{
    std::string text(intro);
    text += "^C00000^";
    text += entry.description;
    text += "^000000^\n";
    text += bornIn;
    text += entry.year;
    text += question ? "?" : ".";
    return text;
}

} // namespace Vel
