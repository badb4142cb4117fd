// The export's CSV text and file name, worked out by hand.
#include "game/records/rules/ExportData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Vel;

TEST(ExportData, Latin1BecomesUtf8)
{
    EXPECT_EQ(Latin1ToUtf8("Ada"), "Ada");
    EXPECT_EQ(Latin1ToUtf8("Zo\xEB"), "Zo\xC3\xAB");          // e with diaeresis, U+00EB
    EXPECT_EQ(Latin1ToUtf8("\xD1" "and\xFA"), "\xC3\x91" "and\xC3\xBA"); // N tilde, u acute
    EXPECT_EQ(Latin1ToUtf8("\xA0\xFF"), "\xC2\xA0\xC3\xBF");
}

TEST(ExportData, FieldsAreQuotedOnlyWhereNeeded)
{
    const std::pair<const char*, const char*> cases[] = {
        {"QUICK SUMS", "QUICK SUMS"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" padded", "\" padded\""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CsvField(in), out) << in;
}

TEST(ExportData, StemOfNameAndDay)
{
    EXPECT_EQ(ExportStem("Ada", {14, 2, 126}), "Ada-2026-03-14");
    EXPECT_EQ(ExportStem("Zo\xEB", {1, 0, 100}), "Zo\xC3\xAB-2000-01-01");
    EXPECT_EQ(ExportStem("a/b:c", {5, 11, 125}), "a_b_c-2025-12-05");
    EXPECT_EQ(ExportStem(".hidden", {5, 11, 125}), "_hidden-2025-12-05");
    EXPECT_EQ(ExportStem("", {5, 11, 125}), "player-2025-12-05");
}

// A history of three records and an unused one; the names come from the text table, a Latin-1
// accent and a comma in them as the Spanish texts might have.
TEST(ExportData, HistoryRowsFromTheRecords)
{
    auto texts = std::make_unique<TextTable>();
    const std::pair<const char*, const char*> entries[] = {
        {"GB_H_MATH1_TITLE", "QUICK SUMS"}, {"GB_H_LANGUAGE2_TITLE", "SPELL, CHECK"}, {"DE_H_TITLE", "DAILY EXAM"},
        {"PS_B_MATH", "MATEM\xC1TICAS"},    {"PS_B_LANGUAGE", "LANGUAGE"},
    };
    for (const auto& [key, text] : entries)
        texts->entries[size_t(texts->count++)] = {key, 0, 0, text};
    auto p = std::make_unique<PlayerProfile>();
    p->history[0] = {static_cast<int>(TestId::Math1), 9, 2, 126, 30, 2, 83};
    p->history[1] = {kDailyExamId, 31, 11, 125, 0, 0, 64};
    p->history[2] = {-1, 1, 0, 126, 0, 0, 0};
    p->history[3] = {static_cast<int>(TestId::Language2), 1, 0, 126, 12, 5, 40};
    p->history[4] = {static_cast<int>(TestId::Math1), 10, 2, 126, 1, 1, 1}; // beyond historyCount
    p->historyCount = 4;
    EXPECT_EQ(HistoryCsv(*p, *texts), "date,test,category,right,wrong,grade\r\n"
                                      "2026-03-09,QUICK SUMS,MATEM\xC3\x81TICAS,30,2,83\r\n"
                                      "2025-12-31,DAILY EXAM,,0,0,64\r\n"
                                      "2026-01-01,\"SPELL, CHECK\",LANGUAGE,12,5,40\r\n");
}

} // namespace
