// Names, birth dates and the delete of a player, as the player screens store them.
#include "game/players/ProfileEntry.h"

#include <algorithm>
#include <limits>

namespace Vel {
namespace {

bool IsSlot(int index) { return index >= 0 && index < kPlayerSlots; }

std::string Plain(int32_t value) { return std::to_string(value); }

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

} // namespace

std::string StoredName(std::string_view typed)
{
    std::string name(typed.substr(0, size_t(kPlayerNameSize - 1)));
    if (name.empty())
        return name;
    const auto first = static_cast<unsigned char>(name[0]);
    // Latin-1 keeps its capitals 32 below the small letters, like ASCII: a-z and a-grave to thorn
    // without the division sign.
    if ((first >= 'a' && first <= 'z') || (first >= 0xE0 && first <= 0xFE && first != 0xF7))
        name[0] = char(first - 32);
    return name;
}

int32_t DaysOfBirthMonth(int32_t month, int32_t year)
{
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 0 || month > 11)
        return 31;
    if (month == 1)
        return year == 0 || IsLeapYear(year) ? 29 : 28;
    return kDays[month];
}

bool BirthYearAccepted(int32_t year, int32_t thisYear) { return year >= kFirstBirthYear && year <= thisYear; }

int32_t LeadingNumber(std::string_view field)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    int32_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            break;
        const int32_t digit = c - '0';
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return value;
}

BirthDate BirthDateFromFields(std::string_view month, std::string_view day, std::string_view year)
{
    BirthDate date;
    // The form lets through only 1..12, 1..31 and four digits, and settles the day within its
    // month before it stores; anything else reaching here is kept within what the player file
    // accepts all the same.
    const int32_t y = LeadingNumber(year);
    date.year = y >= 1 && y <= 9999 ? y : kBlankBirthYear;
    date.month = std::clamp(LeadingNumber(month) - 1, 0, 11);
    date.day = std::clamp(LeadingNumber(day), 1, DaysOfBirthMonth(date.month, date.year));
    return date;
}

BirthDateTexts SettledBirthDateTexts(const BirthDateTexts& typed, bool monthSettled, bool daySettled,
                                     bool yearSettled)
{
    BirthDateTexts out = typed;
    if (monthSettled)
        out.month = Plain(std::clamp(LeadingNumber(typed.month), 1, 12));
    if (yearSettled)
        out.year = typed.year.empty() ? Plain(kBlankBirthYear) : Plain(LeadingNumber(typed.year));
    if (daySettled) {
        // A month or year still being typed is not known yet: the day waits for it.
        const int32_t month = monthSettled ? LeadingNumber(out.month) - 1 : -1;
        const int32_t year = yearSettled ? LeadingNumber(out.year) : 0;
        out.day = Plain(std::clamp(LeadingNumber(typed.day), 1, DaysOfBirthMonth(month, year)));
    }
    return out;
}

std::string StoreProfileEntry(Players& players, int slot, std::string_view typedName, const BirthDate& birth)
{
    if (!IsSlot(slot))
        return {};
    const uint8_t modeInUse = CurrentProfile(players).fullscreen;
    PlayerProfile& p = players.players[size_t(slot)];
    const std::string name = StoredName(typedName);
    if (p.empty != 0)
        p.fullscreen = modeInUse;
    p.empty = 0;
    p.birthMonth = birth.month;
    p.birthDay = birth.day;
    p.birthYear = birth.year;
    SetName(p, name);
    players.currentPlayer = slot;
    if (p.datesSet == 0) {
        p.created = LocalNow();
        p.lastPlayed = p.created;
        p.datesSet = 1;
    }
    return name;
}

void DeleteProfileKeepingScreen(Players& players, int slot, int& selected)
{
    if (!IsSlot(slot))
        return;
    const int32_t screen = CurrentProfile(players).state;
    DeleteProfile(players, slot);
    selected = std::max(0, std::min(selected, CountProfiles(players) - 1));
    CurrentProfile(players).state = screen;
}

} // namespace Vel
