// Names, birth dates and the delete of a player, as the player screens store them.
#include "game/players/ProfileEntry.h"

#include <algorithm>

namespace Vel {
namespace {

constexpr int32_t kNumberCeiling = 1'000'000; // beyond any day, month or year a field can mean

bool IsSlot(int index) { return index >= 0 && index < kPlayerSlots; }

} // namespace

std::string StoredName(std::string_view typed)
{
    std::string name(typed.substr(0, size_t(kPlayerNameSize - 1)));
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = char(name[0] - 'a' + 'A');
    return name;
}

int32_t LeadingNumber(std::string_view field)
{
    int32_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            break;
        value = std::min(kNumberCeiling, value * 10 + (c - '0'));
    }
    return value;
}

BirthDate BirthDateFromFields(std::string_view month, std::string_view day, std::string_view year)
{
    BirthDate date;
    // The fields let through only 1..12 and 1..31; anything else reaching here is kept within
    // them too, as the player file refuses a birth date outside them.
    date.month = std::clamp(LeadingNumber(month) - 1, 0, 11);
    date.day = std::clamp(LeadingNumber(day), 1, 31);
    const int32_t y = LeadingNumber(year);
    date.year = y == 0 ? 1970 : y;
    return date;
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
