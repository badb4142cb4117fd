// Loading the spelling list.
#include "game/text/SpellingTable.h"

#include <string_view>

namespace Vel {

LengthRun EntriesOfLength(const SpellingTable& table, int length)
{
    // The run is found from firstIndex and count alone, which relies on the entries being sorted
    // by length.
    return RunOfLength(table.firstIndex, table.count, length);
}

DataLoadResult LoadSpellingTable(SpellingTable& table, const std::string& path)
{
    // Only the slots the previous load filled are reset, and the index is cleared, so reloading a
    // shorter list leaves no stale entries behind.
    for (int i = 0; i < table.count; ++i)
        table.entries[size_t(i)] = SpellingEntry{};
    table.count = 0;
    table.firstIndex.fill(-1);

    return ReadDataLines(path, [&table](std::string& line, const DataFileReader& reader) -> std::string {
        // Checked before parsing, so the line after the table is full fails even if it is
        // malformed.
        if (table.count == kMaxSpellingEntries)
            return "SPELLING_MAX exceeded";

        SpellingEntry entry;
        std::string_view rest = line;
        // Only the first three commas split; "a,b,c,d,e" gives the fourth spelling "d,e".
        for (int field = 0; field < 3; ++field) {
            const size_t comma = rest.find(',');
            if (comma == std::string_view::npos)
                return reader.Describe("needs four spellings separated by commas");
            entry.spellings[size_t(field)] = rest.substr(0, comma);
            rest.remove_prefix(comma + 1);
        }
        entry.spellings[3] = rest;

        const size_t length = entry.spellings[0].size();
        if (length > size_t(kMaxWordLength))
            return reader.Describe("correct spelling longer than " + std::to_string(kMaxWordLength) + " letters");
        // Lengths must not decrease, so all entries of one length sit together and firstIndex is
        // set only on the first of them.
        if (table.count > 0 && length < table.entries[size_t(table.count - 1)].spellings[0].size())
            return reader.Describe("entry out of order (the list must be sorted by the length of the correct spelling)");

        if (table.firstIndex[length] < 0)
            table.firstIndex[length] = table.count;
        table.entries[size_t(table.count++)] = std::move(entry);
        return "";
    });
}

} // namespace Vel
