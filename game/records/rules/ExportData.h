// What the export writes, worked out from a player's history: the history as CSV text and the
// files' name.
#pragma once

#include "game/players/Players.h"
#include "game/text/TextTable.h"

#include <string>
#include <string_view>

namespace Vel {

// Latin-1 bytes (the game's texts and names in memory) as UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);
// One CSV field: as it is, or in double quotes (inner quotes doubled) when it holds a comma, a
// quote, a line break or spaces at either end.
std::string CsvField(std::string_view text);
// The counted history, oldest first, as UTF-8 CSV: a header row, then per record its date
// (ISO 8601, YYYY-MM-DD), the test's name as its chart shows it, its category as the plans name
// it (empty for the daily exam), right answers, mistakes and grade; rows end in CRLF.
std::string HistoryCsv(const PlayerProfile& profile, const TextTable& texts);
// The files' name without extension: the player's name (UTF-8; characters a file name cannot
// hold, and a leading dot, become "_") and the day, "Ada-2026-03-14".
std::string ExportStem(std::string_view latin1Name, const CalendarDay& today);

} // namespace Vel
