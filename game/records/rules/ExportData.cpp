// The export's CSV text and file name.
#include "game/records/rules/ExportData.h"

#include <algorithm>
#include <cstdio>

namespace Vel {
namespace {

// A key missing from the table gives an empty field, and the row is still written.
std::string Text(const TextTable& texts, const std::string& key)
{
    const int index = FindText(texts, key);
    return index >= 0 ? texts.entries[size_t(index)].text : std::string();
}

// Indexed by the category's integer value, so entry i must be the key of category i.
constexpr const char* kCategoryKeys[kCategoryCount] = {"PS_B_LANGUAGE", "PS_B_MEMORY", "PS_B_MATH", "PS_B_ANALYSIS"};

std::string IsoDate(int day, int month, int yearsSince1900)
{
    char text[48];
    // The date is not checked; {14, 2, 126} gives "2026-03-14".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", yearsSince1900 + 1900, month + 1, day);
    return text;
}

} // namespace

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            out += c;
        } else {
            // Latin-1 bytes are the first 256 code points, so each byte from 0x80 becomes two
            // bytes: 0xE9 gives 0xC3 0xA9.
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::string CsvField(std::string_view text)
{
    // Spaces at either end also force quotes, keeping them part of the field.
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos
                    || (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        // A quote is doubled: say "hi" becomes "say ""hi""".
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string HistoryCsv(const PlayerProfile& profile, const TextTable& texts)
{
    std::string csv = "date,test,category,right,wrong,grade\r\n";
    const int count = std::clamp(profile.historyCount, 0, kHistoryCapacity);
    for (int i = 0; i < count; ++i) {
        const ResultRecord& r = profile.history[size_t(i)];
        std::string test;
        std::string category;
        // Test names come from "GB_H_<stem>_TITLE"; the daily exam gets a title but no category,
        // so its category field stays empty.
        if (IsTestId(r.testId)) {
            const TestDef& def = DefOf(TestId(r.testId));
            test = Text(texts, "GB_H_" + std::string(def.stem) + "_TITLE");
            category = Text(texts, kCategoryKeys[static_cast<int>(def.category)]);
        } else if (r.testId == kDailyExamId) {
            test = Text(texts, "DE_H_TITLE");
        } else {
            continue; // an unused record has no result to tell
        }
        csv += IsoDate(r.day, r.month, r.year) + "," + CsvField(Latin1ToUtf8(test)) + ","
             + CsvField(Latin1ToUtf8(category)) + "," + std::to_string(r.correct) + "," + std::to_string(r.mistakes)
             + "," + std::to_string(r.grade) + "\r\n";
    }
    return csv;
}

std::string ExportStem(std::string_view latin1Name, const CalendarDay& today)
{
    std::string name;
    for (const char c : latin1Name) {
        const auto u = static_cast<unsigned char>(c);
        // Control bytes, DEL and the characters reserved in file names become '_'; bytes from 0x80
        // stay and are converted to UTF-8 afterwards.
        const bool bad = u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?'
                      || c == '"' || c == '<' || c == '>' || c == '|';
        name += bad ? '_' : c;
    }
    if (!name.empty() && name.front() == '.')
        name.front() = '_';
    // An empty name becomes "player", so the stem never starts with the dash: "" on 14 March 2026
    // gives "player-2026-03-14".
    if (name.empty())
        name = "player";
    return Latin1ToUtf8(name) + "-" + IsoDate(today.day, today.month, today.year);
}

} // namespace Vel
