// The rules of the player screens that need no screen: how a typed name and birth date are
// stored, and how a player is deleted without moving the screen the players are on.
#pragma once

#include "game/players/Players.h"

#include <string>
#include <string_view>

namespace Vel {

// A name as it is stored: at most kPlayerNameSize - 1 bytes, its first character upper-cased.
std::string StoredName(std::string_view typed);

struct BirthDate {
    int32_t day = 1;
    int32_t month = 0; // 0..11
    int32_t year = 1970;
};

// The leading decimal digits of a field, 0 when it starts with none; a run of digits too long
// for any date saturates instead of overflowing.
int32_t LeadingNumber(std::string_view field);
// The three fields of the new-player screen (month 1..12 as typed, day, year); a field left
// empty keeps the date of a fresh slot, 1 January 1970. Day and month stay within the ranges
// the player file accepts.
BirthDate BirthDateFromFields(std::string_view month, std::string_view day, std::string_view year);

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
