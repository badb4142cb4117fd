// Loading the names, shopping, four-letter-word and credits lists.
#include "game/text/WordLists.h"

namespace Vel {
namespace {

template <int Capacity>
DataLoadResult LoadLines(BoundedList<Capacity>& list, const std::string& path, size_t minLength)
{
    // Only the first count items hold text from an earlier load; clearing them and zeroing count
    // makes this load replace the list.
    for (int i = 0; i < list.count; ++i)
        list.items[size_t(i)].clear();
    list.count = 0;

    // The callback returns the described problem for a refused line, or an empty string when the
    // line is stored.
    return ReadDataLines(path, [&list, minLength](std::string& line, const DataFileReader& reader) -> std::string {
        // Checked before storing, so the line after the Capacity-th is the one refused.
        if (list.count == Capacity)
            return reader.Describe("more than " + std::to_string(Capacity) + " lines");
        // A minLength of 0 accepts every line, empty ones included, as the shopping list and
        // credits use.
        if (line.size() < minLength)
            return reader.Describe("shorter than " + std::to_string(minLength) + " characters");
        list.items[size_t(list.count++)] = line;
        return "";
    });
}

} // namespace

DataLoadResult LoadNames(NameLists& names, const std::string& path)
{
    // Reset before opening, so a missing file leaves every list empty with opened false.
    names = NameLists{};
    DataLoadResult result;
    DataFileReader reader(path);
    result.opened = reader.IsOpen();
    if (!reader.IsOpen())
        return result;

    std::string line;
    for (int i = 0; i < kNameLines; ++i) {
        const DataFileReader::Status status = reader.Next(line);
        if (status != DataFileReader::Status::Line) {
            result.ok = false;
            // A short file reports i, the lines read so far; the entries already stored stay in
            // place.
            result.error = status == DataFileReader::Status::Error
                ? reader.Error()
                : reader.Path() + ": " + std::to_string(i) + " lines, " + std::to_string(kNameLines)
                      + " needed (" + std::to_string(kFirstNamesPerGroup) + " + " + std::to_string(kFirstNamesPerGroup)
                      + " first names, " + std::to_string(kSurnameCount) + " surnames)";
            return result;
        }
        if (i < kFirstNamesPerGroup)
            names.groupA[size_t(i)] = line;
        else if (i < 2 * kFirstNamesPerGroup)
            names.groupB[size_t(i - kFirstNamesPerGroup)] = line;
        else
            names.surnames[size_t(i - 2 * kFirstNamesPerGroup)] = line;
    }
    return result;
}

DataLoadResult LoadShoppingList(ShoppingList& list, const std::string& path) { return LoadLines(list, path, 0); }
DataLoadResult LoadAlpha4List(Alpha4List& list, const std::string& path) { return LoadLines(list, path, kMinAlpha4Length); }
DataLoadResult LoadCredits(CreditLines& list, const std::string& path) { return LoadLines(list, path, 0); }

} // namespace Vel
