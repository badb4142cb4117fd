// The famous-birthday list: its fields, its capacity and the lines it skips.
#include "game/text/Birthdays.h"

#include "tests/game/text/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

using namespace Vel;

// Builds count well-formed entries that share one date and differ only in their description, each
// ending in a line feed; Lines(2) gives "01/02/1900,person 0\n01/02/1900,person 1\n".
std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "01/02/1900,person " + std::to_string(i) + "\n";
    return text;
}

TEST(BirthdaysTest, FieldsComeFromTheirColumns)
{
    ScratchDir dir;
    auto table = std::make_unique<FamousBirthdays>();
    // Commas after the first belong to the description; day and month may be padded with spaces.
    const DataLoadResult result = LoadFamousBirthdays(
        *table, dir.Write("b.txt", "25/12/1642,the physicist Ann, of Lincoln\r\n 5/ 1/0999,an early one\n31/12/2001,last"));
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(table->count, 3);
    // Months are stored zero-based: "12" comes back as 11 and " 1" as 0, while the day keeps its
    // calendar value, leading blank or not.
    EXPECT_EQ(table->entries[0].day, 25);
    EXPECT_EQ(table->entries[0].month, 11);
    EXPECT_EQ(table->entries[0].year, "1642");
    // The first line ends in "\r\n", yet the description has no trailing carriage return, so the
    // loader drops it before storing the text.
    EXPECT_EQ(table->entries[0].description, "the physicist Ann, of Lincoln");
    EXPECT_EQ(table->entries[1].day, 5);
    EXPECT_EQ(table->entries[1].month, 0);
    // The year is kept as text, so the leading zero of "0999" survives.
    EXPECT_EQ(table->entries[1].year, "0999");
    // A last line without a line break keeps its last character.
    EXPECT_EQ(table->entries[2].description, "last");
}

TEST(BirthdaysTest, DamagedLinesAreSkippedAndTheRestLoads)
{
    struct Case {
        const char* what;
        const char* line;
    };
    // Each damaged line sits between two good ones, so a skip shows as exactly two entries,
    // "before" and "after", with the load still reporting success.
    const Case cases[] = {
        {"blank line", ""},
        {"no comma", "01/01/1900 nobody"},
        {"comma inside the date", "01/01,short"},
        {"comma at the ninth character", "01/01/190,x"},
        {"day 0", "00/01/1900,x"},
        {"day 32", "32/01/1900,x"},
        {"month 0", "01/00/1900,x"},
        {"month 13", "01/13/1900,x"},
        {"negative day", "-1/01/1900,x"},
        {"letters for the day", "ab/01/1900,x"},
    };
    ScratchDir dir;
    auto table = std::make_unique<FamousBirthdays>();
    // One table serves every case; a count of exactly 2 on each pass shows that a load replaces
    // what the previous load left rather than adding to it.
    for (const Case& c : cases) {
        const std::string content = std::string("02/03/1950,before\n") + c.line + "\n04/05/1960,after\n";
        const DataLoadResult result = LoadFamousBirthdays(*table, dir.Write("b.txt", content));
        EXPECT_TRUE(result.ok) << c.what << ": " << result.error;
        ASSERT_EQ(table->count, 2) << c.what;
        EXPECT_EQ(table->entries[0].description, "before") << c.what;
        EXPECT_EQ(table->entries[1].description, "after") << c.what;
    }
}

TEST(BirthdaysTest, TheLastEntryBeforeCapacityLoadsAndTheNextIsRefused)
{
    ScratchDir dir;
    auto table = std::make_unique<FamousBirthdays>();
    // 739 lines fill the table exactly; index 738 must hold the last line read.
    DataLoadResult result = LoadFamousBirthdays(*table, dir.Write("739.txt", Lines(739)));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(table->count, 739);
    EXPECT_EQ(table->entries[738].description, "person 738");

    // Skipped lines do not count towards the limit.
    result = LoadFamousBirthdays(*table, dir.Write("skips.txt", "\n\nbad\n" + Lines(739)));
    EXPECT_TRUE(result.ok) << result.error;

    // One line more fails the whole load, and the error names the limit and the line, 740, that
    // crossed it.
    result = LoadFamousBirthdays(*table, dir.Write("740.txt", Lines(740)));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("BIRTHDAY_MAX exceeded"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("line 740"), std::string::npos) << result.error;
}

TEST(BirthdaysTest, MissingFileLeavesTheTableEmpty)
{
    ScratchDir dir;
    auto table = std::make_unique<FamousBirthdays>();
    // The table is filled first, so a count of 0 afterwards shows that a missing file clears
    // earlier entries; the result is still ok, and opened is false to tell the caller that nothing
    // was read.
    ASSERT_TRUE(LoadFamousBirthdays(*table, dir.Write("b.txt", Lines(3))).ok);
    const DataLoadResult result = LoadFamousBirthdays(*table, dir.File("absent.txt"));
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(table->count, 0);
}

TEST(BirthdaysTest, TheShippedListLoadsWhole)
{
    // Reads the real data file from the source tree and counts its lines with getline, so the
    // count can be compared with the loaded entries one for one.
    const std::string path = std::string(QV_SOURCE_DIR) + "/data/birthdays.txt";
    int lines = 0;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        ++lines;
    auto table = std::make_unique<FamousBirthdays>();
    const DataLoadResult result = LoadFamousBirthdays(*table, path);
    ASSERT_TRUE(result.ok) << result.error;
    // Every line of the file is a well-formed entry.
    EXPECT_GT(lines, 0);
    EXPECT_EQ(table->count, lines);
    // Entries of one date stand together, as the owl's pick expects.
    for (int i = 1; i < table->count; ++i) {
        const FamousBirthday& a = table->entries[size_t(i - 1)];
        const FamousBirthday& b = table->entries[size_t(i)];
        if (a.day == b.day && a.month == b.month)
            continue;
        for (int j = i + 1; j < table->count; ++j)
            EXPECT_FALSE(table->entries[size_t(j)].day == a.day && table->entries[size_t(j)].month == a.month)
                << "entry " << j << " is apart from its date's group";
    }
}

} // namespace
