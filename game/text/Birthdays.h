// The famous birthdays the owl mentions on the main menu: who was born on which day, read from
// a data file of "DD/MM/YYYY,description" lines.
#pragma once

#include "game/text/DataFile.h"

#include <array>
#include <string>

namespace Vel {

// Room for the table; a file with this many entries is refused (so at most one less loads).
inline constexpr int kBirthdayCapacity = 740;

struct FamousBirthday {
    int day = 0;   // 1..31
    int month = 0; // 0..11
    std::string description; // the text after the first comma, unchanged
    std::string year;        // the date's four year characters, as written
};

struct FamousBirthdays {
    std::array<FamousBirthday, kBirthdayCapacity> entries;
    int count = 0;
};

// Empties `table` and reads one entry per line. A line whose first comma is missing or comes
// before the date's end (the tenth character), or whose day or month is out of range, is
// skipped: one damaged line costs only its own entry. Reaching kBirthdayCapacity entries is an
// error holding "BIRTHDAY_MAX exceeded". A missing file leaves the table empty.
DataLoadResult LoadFamousBirthdays(FamousBirthdays& table, const std::string& path);

} // namespace Vel
