// Reading the famous-birthday list.
#include "game/text/Birthdays.h"

#include <string_view>

namespace Vel {
namespace {

// The date takes characters 1-10: day, separator, month, separator, year.
constexpr size_t kDateLength = 10;

// A number as the date fields are written: optional leading spaces and sign, then decimal
// digits up to the first other character; 0 when there are none. Only `field` is read.
int ReadNumber(std::string_view field)
{
    size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    int value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value * 10 + (field[i] - '0');
    return negative ? -value : value;
}

} // namespace

DataLoadResult LoadFamousBirthdays(FamousBirthdays& table, const std::string& path)
{
    for (int i = 0; i < table.count; ++i)
        table.entries[size_t(i)] = FamousBirthday{};
    table.count = 0;

    return ReadDataLines(path, [&table](std::string& line, const DataFileReader& reader) -> std::string {
        const size_t comma = line.find(',');
        if (comma == std::string::npos || comma < kDateLength)
            return "";
        const std::string_view text = line;
        const int day = ReadNumber(text.substr(0, 2));
        const int month = ReadNumber(text.substr(3, 2)) - 1;
        if (day < 1 || day > 31 || month < 0 || month > 11)
            return "";
        if (table.count + 1 >= kBirthdayCapacity)
            return reader.Describe("BIRTHDAY_MAX exceeded");
        FamousBirthday& entry = table.entries[size_t(table.count++)];
        entry.day = day;
        entry.month = month;
        entry.year = line.substr(6, 4);
        entry.description = line.substr(comma + 1);
        return "";
    });
}

} // namespace Vel
