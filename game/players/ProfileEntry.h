// The rules of the player screens that need no screen: how a typed name and birth date are
// stored, and how a player is deleted without moving the screen the players are on.
#pragma once

#include "game/players/Players.h"

#include <string>
#include <string_view>

namespace Vel {

// A name as it is stored: at most kPlayerNameSize - 1 bytes, its first character upper-cased
// (a Latin-1 letter too; the sharp s and y with diaeresis have no capital in Latin-1).
std::string StoredName(std::string_view typed);

struct BirthDate {
    int32_t day = 1;
    int32_t month = 0; // 0..11
    int32_t year = 1970;
};

// Birth years the form takes: from kFirstBirthYear to this year.
inline constexpr int32_t kFirstBirthYear = 1900;
inline constexpr int32_t kBlankBirthYear = 1970; // a fresh slot's, and that of a year left blank

// The days of month 0..11 in `year`; February has 29 when the year is not known (0).
int32_t DaysOfBirthMonth(int32_t month, int32_t year);
bool BirthYearAccepted(int32_t year, int32_t thisYear);

// The leading decimal digits of a field, 0 when it starts with none; a run of digits too long
// for an int32 saturates instead of overflowing.
int32_t LeadingNumber(std::string_view field);
// The three fields of the new-player screen (month 1..12 as typed, day, year); a field left
// empty keeps the date of a fresh slot, 1 January 1970. Whatever the fields hold, the date is
// one the player file accepts: month and day within the month, a year of 1..9999 (any other
// reads as 1970).
BirthDate BirthDateFromFields(std::string_view month, std::string_view day, std::string_view year);

// The birth date fields as the form shows them.
struct BirthDateTexts {
    std::string month, day, year;
};
// The fields as they will be stored, so the form can show it before it stores: a blank or zero
// month or day becomes 1, a blank year 1970, numbers are written plainly ("07" is "7") and the
// day is at most the month's length. Only settled fields are rewritten; one not settled (the
// field still being typed in) is kept as it is and counts as not given for the day's limit, so
// 29 February stands while the year is still open.
BirthDateTexts SettledBirthDateTexts(const BirthDateTexts& typed, bool monthSettled, bool daySettled,
                                     bool yearSettled);

// Stores name and birth date into `slot` and makes it the current player. A slot that held no
// player becomes one and takes the screen mode of the player who was current; a player edited
// keeps every option, date, stamp and result of its own. Stamps creation and last-played dates
// the first time. Returns the name as stored.
std::string StoreProfileEntry(Players& players, int slot, std::string_view typedName, const BirthDate& birth);

// Deletes the player in `slot` (later players move down) and keeps the players' screen where it
// is: the current slot's screen state is the one from before the delete, as the current player
// may now be someone else. `selected` moves to the last occupied row when it fell past it.
void DeleteProfileKeepingScreen(Players& players, int slot, int& selected);

} // namespace Vel
