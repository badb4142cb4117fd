// Checks the shipped data files (data/*.txt) against what the game's code needs of them: every
// text key the screens and the owl look up, texts that fit the owl's 255-byte buffer, format
// texts with exactly the conversions their callers pass, word lists in the order the searches
// rely on and large enough for the tests' random draws, and a famous-birthday list the greeting
// can read. Each failure names the file, the line and, for the text table, the key.
#include "game/core/TestDefs.h"
#include "game/tests/rules/Language3.h"
#include "game/text/Dictionary.h"
#include "game/text/SpellingTable.h"
#include "game/text/TextTable.h"
#include "game/text/WordLists.h"

#include "tests/game/text/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Vel;

// Every shipped file is read from the data folder of the source tree named by QV_SOURCE_DIR, not
// from a copy.
const std::string kDataDir = std::string(QV_SOURCE_DIR) + "/data/";

// The owl copies a spoken text, with the player's name put in for "%s", into 256 bytes.
constexpr size_t kOwlTextBytes = 255;
// Putting a name in for "%s" grows a text by this length minus the two characters of "%s", that is
// by 29 bytes.
constexpr size_t kLongestPlayerName = 31;

// The stems and categories as the game's table of tests gives them.
const std::vector<std::string> kStems = [] {
    // Collected from the game's own table, so a test added there is checked here with no further
    // change.
    std::vector<std::string> stems;
    for (const Vel::TestDef& test : Vel::kTests)
        stems.push_back(test.stem);
    return stems;
}();
// The order matches the plan prefixes used below (PLAN, PMEM, PMATH, PANA), and a stem is a
// category followed by 1 to 4, as in MATH3.
const char* const kCategories[4] = {"LANGUAGE", "MEMORY", "MATH", "ANALYSIS"};
// The tests a new player starts with never show a locked button.
const std::set<std::string> kNeverLocked = [] {
    // A test counts as never locked when it opens after zero exams; only the other tests need the
    // LOCKED variants of their keys.
    std::set<std::string> open;
    for (const Vel::TestDef& test : Vel::kTests)
        if (test.openAfterExams == 0)
            open.insert(test.stem);
    return open;
}();

// Collects every problem of one check so a single run lists them all.
class Problems {
public:
    // Formats one problem as "file line N key K: what"; a line of 0 or an empty key leaves that
    // part out, for problems that concern the whole file or no single key.
    void Add(const std::string& file, int line, const std::string& key, const std::string& what)
    {
        std::ostringstream out;
        out << file;
        if (line > 0)
            out << " line " << line;
        if (!key.empty())
            out << " key " << key;
        out << ": " << what;
        m_list.push_back(out.str());
    }
    bool Empty() const { return m_list.empty(); }
    // Puts one problem on each line, so a failed EXPECT prints the whole list at once.
    std::string Report() const
    {
        std::string text;
        for (const std::string& item : m_list)
            text += item + "\n";
        return text;
    }

private:
    std::vector<std::string> m_list;
};

// Reads in binary so that carriage returns stay in the lines, where the printable check then
// catches them. The lines are split on '\n' only, and a last line without a line feed is still
// returned but reported. A file that cannot be opened is reported and gives no lines, so the
// callers go on with an empty list.
std::vector<std::string> RawLines(const std::string& name, Problems& problems)
{
    std::ifstream in(kDataDir + name, std::ios::binary);
    if (!in) {
        problems.Add(name, 0, "", "cannot be opened");
        return {};
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file is reported here too, since it has no final line feed.
    if (bytes.empty() || bytes.back() != '\n')
        problems.Add(name, 0, "", "the last line does not end with a line feed");
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The loaders read lines of up to 254 characters; the fonts hold printable ASCII only.
void CheckLines(const std::string& name, const std::vector<std::string>& lines, Problems& problems)
{
    // Line numbers count from 1. Only the first bad byte of a line is reported, so a line full of
    // tabs gives one problem, not dozens.
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() > size_t(kMaxDataLineLength))
            problems.Add(name, int(i + 1), "", std::to_string(line.size()) + " characters, more than 254");
        for (unsigned char c : line)
            if (c < 0x20 || c > 0x7e) {
                problems.Add(name, int(i + 1), "", "holds a byte outside printable ASCII");
                break;
            }
    }
}

// Each of the nine files is read raw and checked, and the problems of all of them are gathered
// into one report.
TEST(DataFilesTest, EveryFileHasShortPrintableLinesEndingInLineFeeds)
{
    Problems problems;
    for (const char* name : {"resource.txt", "dictionary.txt", "common.txt", "names.txt", "shopping.txt",
                             "alpha4.txt", "spelling.txt", "credits.txt", "birthdays.txt"})
        CheckLines(name, RawLines(name, problems), problems);
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

// ---------------------------------------------------------------- text table

struct LoadedTable {
    // Each key maps to the index of its first entry, because emplace does not overwrite a key that
    // is already present; a repeated key therefore keeps pointing at the line the game would read.
    std::unique_ptr<TextTable> table = std::make_unique<TextTable>();
    std::map<std::string, int> index; // key -> first entry

    // Gives nullopt for a key the table lacks, so that callers can tell a missing key from an
    // empty text.
    std::optional<std::string> Text(const std::string& key) const
    {
        const auto found = index.find(key);
        if (found == index.end())
            return std::nullopt;
        return table->entries[size_t(found->second)].text;
    }
};

LoadedTable LoadTable()
{
    LoadedTable loaded;
    ScratchDir home; // a load error may touch the user data folder; keep it private
    const DataLoadResult result = LoadTextTable(*loaded.table, kDataDir + "resource.txt");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.opened);
    // The index is built from the table exactly as loaded, so a key the loader drops is also
    // missing here.
    for (int i = 0; i < loaded.table->count; ++i)
        loaded.index.emplace(loaded.table->entries[size_t(i)].key, i);
    return loaded;
}

std::vector<std::string> RequiredKeys()
{
    std::vector<std::string> keys = {
        // Resolved once when the board starts.
        "DLG_H_QUIT", "DLG_T_QUIT", "DLG_H_RESETSCORES", "DLG_T_RESETSCORES", "DLG_H_MAINMENU",
        "DLG_T_MAINMENU", "DLG_H_PROFILEFULL", "DLG_T_PROFILEFULL", "DLG_H_PROFILENODELETE",
        "DLG_T_PROFILENODELETE", "DLG_H_PROFILEDELETE", "DLG_T_PROFILEDELETE", "RS_T_GRADE", "TU_TIMES_UP",
        "GR_READY", "GR_SET", "GR_GO", "ANALYSIS1_QUERY1", "ANALYSIS1_QUERY2", "ANALYSIS1_QUERY3",
        "ANALYSIS1_BLACK", "ANALYSIS1_RED", "ANALYSIS1_BLUE", "ANALYSIS1_GREEN", "GB_T_MEMORY3_SELECT",
        "RS_T_NEW_STAMP", "RS_T_UNLOCKED",
        // Menus, options, credits, dialogs, players.
        "DLG_B_YES", "DLG_B_NO", "DLG_B_OK", "MM_B_DAILYEXAM", "MM_B_PRACTICE", "MM_B_REPORTCARD",
        "MM_B_OPTIONS", "MM_B_QUIT", "MM_B_ENROL", "PS_H_TITLE", "PS_B_LANGUAGE", "PS_B_MEMORY", "PS_B_MATH",
        "PS_B_ANALYSIS", "PS_B_BACK", "OP_H_TITLE", "OP_T_MUSIC", "OP_T_SOUND", "OP_T_FULLSCREEN",
        "OP_T_VOICE", "OP_T_OWLSPEED", "OP_B_OWLSPEED_NORMAL", "OP_B_OWLSPEED_FASTER", "OP_B_OWLSPEED_ATONCE",
        "OP_B_CREDITS", "OP_B_BACK", "OP_T_LANGUAGE", "OP_B_LANGUAGE", "GM_H_TITLE", "GM_B_MAINMENU", "GM_B_OPTIONS",
        "GM_B_CONTINUE", "CS_B_DONE", "PR_B_NEW", "PR_B_ACCEPT", "PR_B_DELETE", "PR_B_EDIT",
        "PR_T_SELECTPLAYER", "PRNEW_B_ACCEPT", "PRNEW_B_BACK", "PRNEW_H_TITLE", "PRNEW_T_BIRTHDATE", "PRNEW_T_MM",
        "PRNEW_T_DD", "PRNEW_T_YYYY",
        // Instructions, tests, results, exam, report card, stamps, charts.
        "IS_B_STARTTEST", "IS_B_BACK", "IS_B_QUIT", "GB_B_MENU", "GB_B_LANGUAGE1_SUBMIT",
        "GB_B_LANGUAGE1_SKIP", "GB_T_LANGUAGE1_STARTSWITH", "GB_T_LANGUAGE1_ENDSWITH",
        "GB_T_LANGUAGE1_MUSTBE5CHARS", "GB_T_LANGUAGE1_NOTVALID", "GB_T_LANGUAGE1_NOTAWORD",
        "GB_T_LANGUAGE3_NOTVALID", "GB_T_LANGUAGE3_ALREADY", "GB_B_MEMORY1_MEMORIZED", "GB_B_MEMORY1_EXIT",
        "GB_B_MEMORY1_SUBMIT", "GB_B_MEMORY1_CONTINUE", "GB_B_MEMORY1_ALREADY", "GB_B_MEMORY1_NOTINLIST",
        "GB_B_MEMORY2_DONE", "GB_B_MEMORY3_DONE", "GB_B_MEMORY4_DONE", "GB_B_ANALYSIS2_DONE",
        "RS_B_CONTINUE", "RS_T_CORRECT", "RS_T_MISTAKES", "RS_T_ACCURACY", "DE_H_TITLE", "DE_B_STARTEXAM",
        "DE_B_BACK", "DER_H_TITLE", "DER_B_CONTINUE", "RC_H_TITLE", "RC_B_STAMPS", "RC_B_CHARTS", "RC_B_BACK",
        "STAMP_H_TITLE", "STAMP_B_BACK", "CHART_H_TITLE", "CHART_B_BACK", "CHART_B_DAILYEXAM",
        "CHART_B_PREV_MONTH", "CHART_B_NEXT_MONTH", "CHART_B_PREV_TEST", "CHART_B_NEXT_TEST",
        "CHART_B_COMPARE", "CHART_B_DONE", "CHART_B_TRYAGAIN",
        // Locks, played-today marks, the chart choice's columns, the pause, the typed words' lists.
        "PLAN_T_OPENSAFTER", "PLAN_T_PLAYEDTODAY", "CHART_H_LANGUAGE", "CHART_H_MEMORY", "CHART_H_MATH",
        "CHART_H_ANALYSIS", "OWL_DAILYEXAM_LOCKED", "PAUSE_H_PAUSED", "PAUSE_T_HOWTO", "GB_T_WORDSFOUND",
        "GB_T_ITEMSFOUND",
        // What the owl says outside the numbered families.
        "OWL_INS_ALREADYPLAYED1", "OWL_INS_ALREADYPLAYED2", "OWL_INS_LANGUAGE1RECAP", "OWL_INS_LANGUAGE2RECAP",
        "OWL_INS_LANGUAGE3RECAP", "OWL_INS_MEMORY1RECAP", "OWL_INS_MEMORY4RECAP", "OWL_INS_MATH1RECAP",
        "OWL_INS_MATH2RECAP", "OWL_INS_MATH4RECAP", "OWL_INS_ANALYSIS4D", "OWL_DAILYEXAM1", "OWL_DAILYEXAM2",
        "OWL_DAILYEXAM3", "OWL_DAILYEXAMRESULTSCHART", "OWL_RC1", "OWL_RC2", "OWL_STAMP1", "OWL_START1",
        "OWL_START2", "OWL_WELCOME1A", "OWL_WELCOME1B", "OWL_WELCOME1C", "OWL_WELCOME1D", "OWL_BIRTHDAY1A",
        "OWL_BIRTHDAY1B", "OWL_LONGTIME90", "OWL_LONGTIME60", "OWL_LONGTIME30", "OWL_LONGTIME21",
        "OWL_LONGTIME14", "OWL_LONGTIME7", "OWL_LONGTIME3", "OWL_LONGTIME2", "OWL_WELCOMENIGHT3",
        "OWL_WELCOMEMORNING1", "OWL_WELCOMEMORNING2", "OWL_WELCOMELUNCH", "OWL_WELCOMEAFTERNOON",
        "OWL_WELCOMEDINNER", "OWL_WELCOMENIGHT1", "OWL_WELCOMENIGHT2", "OWL_EVERYDAY", "OWL_BIRTHDAYZEMLO",
        "OWL_CHRISTMAS", "OWL_HOLIDAYS1", "OWL_HOLIDAYS2", "OWL_HOLIDAYS3", "OWL_NEWYEAR"};
    // Adds prefix + n + suffix for n from first to last in steps of step; ("RESULTS", 0, 100, 10,
    // "") gives the 11 keys RESULTS0, RESULTS10, ... RESULTS100.
    auto numbered = [&keys](const std::string& prefix, int first, int last, int step, const std::string& suffix) {
        for (int n = first; n <= last; n += step)
            keys.push_back(prefix + std::to_string(n) + suffix);
    };
    numbered("JOKE", 1, 55, 1, "");
    numbered("JOKE", 1, 55, 1, "B");
    numbered("STAMP", 1, 10, 1, "_ABOUT");
    numbered("RESULTS", 0, 100, 10, "");
    numbered("FAMEBIRTHDAY", 1, 3, 1, "");
    numbered("OWL_RESULTS_", 1, 5, 1, "");
    numbered("OWL_DAILYEXAMRESULTS_", 1, 5, 1, "");
    numbered("OWL_RESULTS_STAMP", 1, 10, 1, "");
    numbered("MEMORY4_QUERY", 1, 8, 1, "");
    numbered("ANALYSIS3_QUERY", 1, 3, 1, "");
    numbered("GB_T_MATH3_Q", 1, 7, 1, "");
    // Seven variants each for OWL_START1 and OWL_START2: OWL_START1A to OWL_START1G and
    // OWL_START2A to OWL_START2G.
    for (const char* suffix : {"A", "B", "C", "D", "E", "F", "G"}) {
        keys.push_back(std::string("OWL_START1") + suffix);
        keys.push_back(std::string("OWL_START2") + suffix);
    }
    for (const char* month : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"})
        keys.push_back(std::string("CHART_T_") + month);
    for (const char* category : kCategories)
        keys.push_back(std::string("OWL_UNLOCK_") + category + "B");
    // Every stem needs five keys, and only GB_H_ takes a suffix: MATH1 gives GB_H_MATH1_TITLE,
    // IS_H_TITLE_MATH1, DE_H_TITLE_MATH1, RS_H_MATH1 and CHART_B_MATH1.
    for (const std::string& stem : kStems) {
        for (const char* prefix : {"GB_H_", "IS_H_TITLE_", "DE_H_TITLE_", "RS_H_", "CHART_B_"})
            keys.push_back(prefix + stem + (std::string(prefix) == "GB_H_" ? "_TITLE" : ""));
        // A locked button and an unlock message exist only for a test that can be locked.
        if (!kNeverLocked.count(stem)) {
            keys.push_back("CHART_B_" + stem + "LOCKED");
            keys.push_back("OWL_UNLOCK_" + stem);
        }
    }
    const char* const planPrefixes[4] = {"PLAN", "PMEM", "PMATH", "PANA"};
    // Each category's test list needs a back button, a title, and a button and a rules button for
    // each of its four tests; category 2, test 3 gives PMATH_B_MATH3 and PMATH_B_MATH3_RULES, plus
    // the LOCKED and _RULESLOCKED forms if MATH3 can be locked.
    for (int c = 0; c < 4; ++c) {
        const std::string prefix = planPrefixes[c];
        keys.push_back(prefix + "_B_BACK");
        keys.push_back(prefix + "_H_TITLE");
        for (int n = 1; n <= 4; ++n) {
            const std::string stem = kCategories[c] + std::to_string(n);
            keys.push_back(prefix + "_B_" + stem);
            keys.push_back(prefix + "_B_" + stem + "_RULES");
            if (!kNeverLocked.count(stem)) {
                keys.push_back(prefix + "_B_" + stem + "LOCKED");
                keys.push_back(prefix + "_B_" + stem + "_RULESLOCKED");
            }
        }
    }
    return keys;
}

// The owl reads each test's rules page by page; a page beyond the count is never shown.
int InstructionPages(const std::string& stem)
{
    if (stem == "LANGUAGE1")
        return 4;
    if (stem == "LANGUAGE3")
        return 2;
    return 3;
}

TEST(DataFilesTest, TextTableHoldsEveryKeyTheGameLooksUpOnce)
{
    const LoadedTable loaded = LoadTable();
    Problems problems;
    std::set<std::string> seen;
    for (int i = 0; i < loaded.table->count; ++i) {
        const std::string& key = loaded.table->entries[size_t(i)].key;
        // An empty key fails too, since find_first_not_of finds nothing in it but the emptiness is
        // tested first.
        if (key.empty() || key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
            problems.Add("resource.txt", i + 1, key, "is not a key of capitals, digits and underscores");
        // A second line with the same key is shadowed by the first and never read.
        if (!seen.insert(key).second)
            problems.Add("resource.txt", i + 1, key, "repeats an earlier key");
    }
    for (const std::string& key : RequiredKeys())
        if (!loaded.index.count(key))
            problems.Add("resource.txt", 0, key, "is missing");
    // Pages are lettered A to E after the stem. For LANGUAGE3, with its 2 pages,
    // OWL_INS_LANGUAGE3A and B must exist and C, D and E must not.
    for (const std::string& stem : kStems) {
        const int pages = InstructionPages(stem);
        for (int page = 0; page < 5; ++page) {
            const std::string key = "OWL_INS_" + stem + char('A' + page);
            // ANALYSIS4 has three pages, so its D key would count as an unused page; it is
            // required elsewhere as the recap, and so it is exempt here.
            const bool recap = key == "OWL_INS_ANALYSIS4D"; // ANALYSIS4's recap shares the page pattern
            if (page < pages && !loaded.index.count(key))
                problems.Add("resource.txt", 0, key, "is missing (instruction page)");
            if (page >= pages && !recap && loaded.index.count(key))
                problems.Add("resource.txt", loaded.index.at(key) + 1, key,
                             "is a page the instructions never show (" + std::to_string(pages) + " pages)");
        }
    }
    // The loader's capacity is checked as well as the keys, so the table cannot grow past what the
    // game holds.
    EXPECT_LE(loaded.table->count, kMaxTextEntries);
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

// Selects the keys whose texts go through the owl's balloon and its 255-byte buffer: the OWL_,
// JOKE, FAMEBIRTHDAY and BIRTH families, each STAMPn_ABOUT and the listed in-test messages.
bool IsOwlText(const std::string& key)
{
    static const std::set<std::string> inTest = {
        "GB_T_LANGUAGE1_MUSTBE5CHARS", "GB_T_LANGUAGE1_NOTVALID", "GB_T_LANGUAGE1_NOTAWORD",
        "GB_T_LANGUAGE3_NOTVALID", "GB_T_LANGUAGE3_ALREADY", "GB_B_MEMORY1_ALREADY", "GB_B_MEMORY1_NOTINLIST"};
    auto starts = [&key](const char* prefix) { return key.rfind(prefix, 0) == 0; };
    // The length test comes first, so compare never starts before the beginning of a short key
    // such as "STAMP".
    const bool stampAbout = starts("STAMP") && key.size() > 6 && key.compare(key.size() - 6, 6, "_ABOUT") == 0;
    return starts("OWL_") || starts("JOKE") || starts("FAMEBIRTHDAY") || starts("BIRTH") || stampAbout ||
           inTest.count(key);
}

// The printf conversions of a format text ("d" for "%d" or "%i", "s", "c"), or nullopt when it
// holds one the safe formatter cannot check ("%n", "*" widths, a lone "%" at the end).
std::optional<std::string> Conversions(const std::string& text)
{
    std::string found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (++i >= text.size())
            return std::nullopt;
        if (text[i] == '%')
            continue;
        while (i < text.size() && std::strchr("-+ #0", text[i]))
            ++i;
        while (i < text.size() && (std::isdigit((unsigned char)text[i]) || text[i] == '.'))
            ++i;
        // Anything that is not one of these letters after the width (a length modifier, "*", "n")
        // makes the text impossible to check, so the whole text gives nullopt rather than a
        // partial list.
        if (i >= text.size() || !std::strchr("dicsuxX", text[i]))
            return std::nullopt;
        found += text[i] == 'i' ? 'd' : text[i];
    }
    return found;
}

TEST(DataFilesTest, FormatTextsCarryExactlyTheConversionsTheirCallersPass)
{
    const LoadedTable loaded = LoadTable();
    // The value is the sequence, in order, of arguments each caller passes; an empty string means
    // the text must hold no conversion, not even a stray "%".
    std::map<std::string, std::string> expected = {
        {"RS_T_GRADE", "d"},       {"ANALYSIS1_QUERY1", "sc"}, {"ANALYSIS1_QUERY2", "s"},
        {"ANALYSIS1_QUERY3", "c"}, {"GB_T_MATH3_Q1", "d"},     {"GB_T_MATH3_Q2", "d"},
        {"GB_T_MATH3_Q3", "d"},    {"GB_T_MATH3_Q4", ""},      {"GB_T_MATH3_Q5", ""},
        {"GB_T_MATH3_Q6", "d"},    {"GB_T_MATH3_Q7", "d"}};
    // Every test's exam-start title takes one integer.
    for (const std::string& stem : kStems)
        expected["DE_H_TITLE_" + stem] = "d";
    Problems problems;
    for (const auto& [key, conversions] : expected) {
        const std::optional<std::string> text = loaded.Text(key);
        if (!text)
            continue; // reported by the key check
        const std::optional<std::string> found = Conversions(*text);
        const int line = loaded.index.at(key) + 1;
        if (!found)
            problems.Add("resource.txt", line, key, "has a conversion the formatter cannot check");
        else if (*found != conversions)
            problems.Add("resource.txt", line, key, "has conversions \"" + *found + "\", wanted \"" + conversions + "\"");
    }
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

// Goes through every entry but checks only those the owl speaks, for three things: the percent
// signs, the length once a name is put in, and the colour codes.
TEST(DataFilesTest, OwlTextsFitTheBalloonBufferWithTheLongestName)
{
    const LoadedTable loaded = LoadTable();
    Problems problems;
    for (int i = 0; i < loaded.table->count; ++i) {
        const TextEntry& entry = loaded.table->entries[size_t(i)];
        if (!IsOwlText(entry.key))
            continue;
        const std::string& text = entry.text;
        const size_t percent = text.find('%');
        // The owl formats a text only when it holds "%s", with the name as the one argument, so
        // any other percent sign would either show raw or read a missing argument.
        if (percent != std::string::npos &&
            (text.compare(percent, 2, "%s") != 0 || text.find('%', percent + 1) != std::string::npos))
            problems.Add("resource.txt", i + 1, entry.key, "may hold one \"%s\" and no other percent sign");
        // A "%s" counts as the longest name less its own two characters: a 240-character text
        // holding "%s" needs 240 + 29 = 269 bytes and is reported.
        const size_t bytes = text.size() + (percent == std::string::npos ? 0 : kLongestPlayerName - 2);
        if (bytes > kOwlTextBytes)
            problems.Add("resource.txt", i + 1, entry.key,
                         std::to_string(bytes) + " bytes with a 31-character name, more than 255");
        // The balloon reveals a colour code as 9 bytes at once; anything but a complete code
        // would step past the end of the text.
        for (size_t at = text.find('^'); at != std::string::npos; at = text.find('^', at + 8)) {
            const bool code = at + 7 < text.size() && text[at + 7] == '^' &&
                              std::all_of(text.begin() + long(at) + 1, text.begin() + long(at) + 7,
                                          [](char c) { return std::isxdigit((unsigned char)c); });
            if (!code) {
                problems.Add("resource.txt", i + 1, entry.key, "has a \"^\" that does not start a ^RRGGBB^ code");
                break;
            }
        }
    }
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

// The rules pages must say what the grading does: the clock and the count for full marks.
TEST(DataFilesTest, InstructionsStateEachTestsTimeAndFullMarks)
{
    // The phrases are searched for in all of a test's pages joined by blanks, so a phrase may be
    // on any page; a missing page adds nothing and is reported by the key check.
    struct Rules {
        const char* stem;
        std::vector<std::string> phrases;
    };
    const Rules rules[] = {
        {"LANGUAGE1", {"90 seconds", "15 ", "SKIP", "at least 5 letters"}},
        {"LANGUAGE2", {"90 seconds", "30 right", "every 6 right"}},
        {"LANGUAGE3", {"90 seconds", "20 words"}},
        {"LANGUAGE4", {"90 seconds", "55 more", "minus"}},
        {"MEMORY1", {"90 seconds", "120 seconds", "21"}},
        {"MEMORY2", {"90 seconds", "25 right", "every 5 right"}},
        {"MEMORY3", {"60 seconds", "20 right", "every 5 right"}},
        {"MEMORY4", {"90 seconds", "30 right", "every 6 right"}},
        {"MATH1", {"60 seconds", "36 right", "every 6 right"}},
        {"MATH2", {"60 seconds", "25 right", "every 6 right", "circle 1", "triangle 3", "square 4", "hexagon 6",
                   "star 10"}},
        {"MATH3", {"60 seconds", "25 right"}},
        {"MATH4", {"60 seconds", "30 right", "every 6 right"}},
        {"ANALYSIS1", {"60 seconds", "20 right"}},
        {"ANALYSIS2", {"90 seconds", "30 right", "every 3 right"}},
        {"ANALYSIS3", {"90 seconds", "40 right", "every 3 grids"}},
        {"ANALYSIS4", {"60 seconds", "50 right"}},
    };
    const LoadedTable loaded = LoadTable();
    Problems problems;
    for (const Rules& rule : rules) {
        std::string pages;
        for (int page = 0; page < InstructionPages(rule.stem); ++page)
            pages += loaded.Text(std::string("OWL_INS_") + rule.stem + char('A' + page)).value_or("") + " ";
        for (const std::string& phrase : rule.phrases)
            if (pages.find(phrase) == std::string::npos)
                problems.Add("resource.txt", 0, std::string("OWL_INS_") + rule.stem + "A..",
                             "the pages do not say \"" + phrase + "\"");
    }
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

// Lowers the case byte by byte; the cast to unsigned char keeps tolower defined for bytes above
// 127.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower((unsigned char)c));
    return text;
}

TEST(DataFilesTest, ColourAndCardTextsNameWhatIsDrawn)
{
    const LoadedTable loaded = LoadTable();
    Problems problems;
    // The colour-word tests draw index 2 in pink (255, 105, 180), whatever its key says.
    const std::pair<const char*, const char*> colours[] = {
        {"ANALYSIS1_BLACK", "black"}, {"ANALYSIS1_RED", "red"}, {"ANALYSIS1_BLUE", "pink"}, {"ANALYSIS1_GREEN", "green"}};
    // The whole text, in any case, must equal the word, so "Pink!" or "light pink" fails for
    // ANALYSIS1_BLUE.
    for (const auto& [key, drawn] : colours)
        if (Lower(loaded.Text(key).value_or("")) != drawn)
            problems.Add("resource.txt", 0, key, std::string("must name the colour drawn, ") + drawn);

    // The card art: kind k is a shape in a colour, so that each query's pair of kinds shares
    // exactly one property.
    const std::pair<std::string, std::string> kinds[8] = {
        {"red", "square"},  {"green", "star"},    {"blue", "circle"}, {"yellow", "triangle"},
        {"red", "circle"},  {"green", "triangle"}, {"blue", "square"}, {"yellow", "star"}};
    // Query q asks about kinds a and b: query 0 pairs a red square with a red circle, so
    // MEMORY4_QUERY1 must say "red" and none of the other seven words.
    const std::pair<int, int> queries[8] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {0, 6}, {1, 7}, {3, 5}, {2, 4}};
    const std::vector<std::string> words = {"red", "green", "blue", "yellow", "square", "star", "circle", "triangle"};
    for (int q = 0; q < 8; ++q) {
        const auto [a, b] = queries[q];
        const std::string shared = kinds[a].first == kinds[b].first ? kinds[a].first : kinds[a].second;
        // Checks the table above rather than the data: each pair must really share its colour or
        // its shape.
        ASSERT_TRUE(kinds[a].first == kinds[b].first || kinds[a].second == kinds[b].second);
        const std::string key = "MEMORY4_QUERY" + std::to_string(q + 1);
        const std::string text = Lower(loaded.Text(key).value_or(""));
        // Search is by substring, so a word that appears inside another word counts as named.
        for (const std::string& word : words) {
            const bool named = text.find(word) != std::string::npos;
            if (named != (word == shared))
                problems.Add("resource.txt", 0, key, "must ask about \"" + shared + "\" only (kinds " +
                                                         std::to_string(a) + " and " + std::to_string(b) + ")");
        }
    }
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

// Button cel sizes of the art (one cel of each style's image); the owl's balloon is 584 x 172.
struct Size {
    int w, h;
};
// Styles 2 to 5 give the same size; any other style, the chart buttons among them, gets the 112 x
// 48 cel.
Size StyleSize(int style)
{
    switch (style) {
    case 0: case 1: return {256, 60};
    case 2: case 3: return {160, 48};
    case 4: case 5: return {160, 48};
    default: return {112, 48}; // 9, 10: the chart buttons
    }
}

// The right and bottom edges are exclusive, so touching rectangles do not overlap: for {0,0,10,10}
// and {10,0,20,10}, 10 < 10 is false.
struct Rect {
    int left, top, right, bottom; // exclusive right and bottom
    bool Overlaps(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

struct Screen {
    const char* name;
    std::vector<std::pair<std::string, int>> buttons; // key, style
    std::vector<Rect> fixed;                          // areas the screen draws or hit-tests itself
};

// Each screen lists its buttons with their styles and the areas it draws itself, which no button
// may cover; the positions come from the data's x and y.
std::vector<Screen> Screens()
{
    const Rect twoByTwo{205, 417, 594, 590}, textField{48, 396, 728, 492}, chartArea{68, 80, 772, 522};
    std::vector<Screen> screens = {
        // The screens as the data places their buttons, in the order the data gives them, read
        // from the data alone; the game's own tables are checked against the shipped texts in
        // the game's tests (AllScreenLayouts).
        {"practice", {{"PS_B_LANGUAGE", 0}, {"PS_B_MEMORY", 0}, {"PS_B_MATH", 0}, {"PS_B_ANALYSIS", 0},
                      {"PS_B_BACK", 2}}, {}},
        {"instructions", {{"IS_B_STARTTEST", 1}, {"IS_B_BACK", 2}}, {{8, 72, 592, 244}}},
        {"exam instructions", {{"IS_B_STARTTEST", 1}, {"IS_B_QUIT", 2}}, {{8, 72, 592, 244}}},
        {"options", {{"OP_B_CREDITS", 2}, {"OP_B_BACK", 2}, {"OP_B_LANGUAGE", 2}, {"OP_B_OWLSPEED_NORMAL", 2}},
         {{376, 171, 520, 204}, {376, 213, 520, 246}, {468, 260, 505, 297}, {468, 299, 505, 336}}},
        {"credits", {{"CS_B_DONE", 2}}, {}},
        {"players", {{"PR_B_NEW", 2}, {"PR_B_ACCEPT", 2}, {"PR_B_DELETE", 2}, {"PR_B_EDIT", 2}}, {{256, 180, 512, 372}}},
        {"new player", {{"PRNEW_B_ACCEPT", 2}, {"PRNEW_B_BACK", 2}}, {{208, 124, 609, 221}, {196, 306, 629, 403}}},
        {"word ends", {{"GB_B_MENU", 2}, {"GB_B_LANGUAGE1_SUBMIT", 2}, {"GB_B_LANGUAGE1_SKIP", 2}}, {textField}},
        {"eight letters", {{"GB_B_MENU", 2}, {"GB_B_LANGUAGE1_SUBMIT", 2}}, {textField}},
        {"shopping memorise", {{"GB_B_MEMORY1_MEMORIZED", 2}}, {}},
        {"shopping recall", {{"GB_B_MEMORY1_EXIT", 2}, {"GB_B_MEMORY1_SUBMIT", 2}}, {{48, 326, 728, 422}}},
        {"shopping review", {{"GB_B_MEMORY1_CONTINUE", 2}}, {}},
        {"faces memorise", {{"GB_B_MENU", 2}, {"GB_B_MEMORY2_DONE", 2}}, {}},
        {"number memorise", {{"GB_B_MENU", 2}, {"GB_B_MEMORY3_DONE", 2}}, {}},
        {"cards memorise", {{"GB_B_MENU", 2}, {"GB_B_MEMORY4_DONE", 2}}, {{28, 76, 768, 516}}},
        {"face target", {{"GB_B_MENU", 2}, {"GB_B_ANALYSIS2_DONE", 2}}, {}},
        {"answer boxes", {{"GB_B_MENU", 2}}, {twoByTwo}},
        {"results", {{"RS_B_CONTINUE", 2}}, {{626, 90, 754, 218}}},
        {"exam start", {{"DE_B_STARTEXAM", 0}, {"DE_B_BACK", 2}}, {{8, 72, 592, 244}}},
        {"exam results", {{"DER_B_CONTINUE", 2}}, {}},
        {"report card", {{"RC_B_STAMPS", 0}, {"RC_B_CHARTS", 0}, {"RC_B_CALENDAR", 0}, {"RC_B_BACK", 2}, {"RC_B_EXPORT", 2}}, {{8, 72, 592, 244}}},
        {"calendar", {{"CAL_B_BACK", 2}, {"CAL_B_PREV_MONTH", 9}, {"CAL_B_NEXT_MONTH", 9}}, {{50, 66, 750, 532}}},
        {"stamps", {{"STAMP_B_BACK", 2}}, {{48, 256, 752, 529}}},
        {"chart", {{"CHART_B_BACK", 2}, {"CHART_B_PREV_MONTH", 9}, {"CHART_B_NEXT_MONTH", 9}, {"CHART_B_PREV_TEST", 9},
                   {"CHART_B_NEXT_TEST", 9}, {"CHART_B_COMPARE", 9}, {"CHART_B_EXPORT", 9}}, {chartArea}},
        {"chart after a result", {{"CHART_B_DONE", 9}, {"CHART_B_TRYAGAIN", 9}}, {chartArea}},
    };
    // The owl's speed button shows one of its captions at a time, each in the same place.
    for (const char* speed : {"OP_B_OWLSPEED_FASTER", "OP_B_OWLSPEED_ATONCE"}) {
        // Copies the options screen and swaps its last button, the speed caption, for each other
        // caption, so all three captions are checked in the same place against the same
        // neighbours.
        Screen options = *std::find_if(screens.begin(), screens.end(),
                                       [](const Screen& screen) { return std::string(screen.name) == "options"; });
        options.buttons.back().first = speed;
        screens.push_back(options);
    }
    const char* const planPrefixes[4] = {"PLAN", "PMEM", "PMATH", "PANA"};
    // Four categories times two lock states give eight test-list screens. Each has four test
    // buttons (style 0), four rules buttons (style 4) and a back button, with the locked captions
    // used only for tests that can be locked.
    for (int c = 0; c < 4; ++c)
        for (const bool locked : {false, true}) {
            Screen plan{"test list", {}, {}};
            for (int n = 1; n <= 4; ++n) {
                const std::string stem = kCategories[c] + std::to_string(n);
                const bool useLocked = locked && !kNeverLocked.count(stem);
                plan.buttons.push_back({std::string(planPrefixes[c]) + "_B_" + stem + (useLocked ? "LOCKED" : ""), 0});
                plan.buttons.push_back({std::string(planPrefixes[c]) + "_B_" + stem + (useLocked ? "_RULESLOCKED" : "_RULES"), 4});
            }
            plan.buttons.push_back({std::string(planPrefixes[c]) + "_B_BACK", 2});
            screens.push_back(plan);
        }
    // The chart choice is checked unlocked and with every lockable test shown locked, because the
    // two captions can differ in what they say but must not in where they sit.
    for (const bool locked : {false, true}) {
        Screen charts{"chart choice", {{"CHART_B_BACK", 2}, {"CHART_B_DAILYEXAM", 2}}, {}};
        for (const std::string& stem : kStems)
            charts.buttons.push_back({"CHART_B_" + stem + (locked && !kNeverLocked.count(stem) ? "LOCKED" : ""), 2});
        screens.push_back(charts);
    }
    return screens;
}

// Places each button at its data position in its style's size and checks that it is inside 800 x
// 600, has a one-line caption, and overlaps neither the earlier buttons of its screen nor the
// screen's own areas.
TEST(DataFilesTest, ButtonsOfAScreenStayOnScreenAndApart)
{
    const LoadedTable loaded = LoadTable();
    Problems problems;
    for (const Screen& screen : Screens()) {
        std::vector<std::pair<std::string, Rect>> placed;
        for (const auto& [key, style] : screen.buttons) {
            const auto found = loaded.index.find(key);
            if (found == loaded.index.end())
                continue; // reported by the key check
            const TextEntry& entry = loaded.table->entries[size_t(found->second)];
            const Size size = StyleSize(style);
            const Rect rect{entry.x, entry.y, entry.x + size.w, entry.y + size.h};
            const int line = found->second + 1;
            if (rect.left < 0 || rect.top < 0 || rect.right > 800 || rect.bottom > 600)
                problems.Add("resource.txt", line, key, std::string("leaves the screen (") + screen.name + ")");
            if (entry.text.empty() || entry.text.find('\n') != std::string::npos)
                problems.Add("resource.txt", line, key, "a caption is one line of text");
            // Each button is checked only against those placed before it, so an overlapping pair
            // is reported once, under the later key.
            for (const auto& [otherKey, other] : placed)
                if (rect.Overlaps(other))
                    problems.Add("resource.txt", line, key, "overlaps " + otherKey + " (" + screen.name + ")");
            for (const Rect& area : screen.fixed)
                if (rect.Overlaps(area))
                    problems.Add("resource.txt", line, key, std::string("covers what the ") + screen.name + " screen draws");
            placed.push_back({key, rect});
        }
    }
    // Labels are drawn at their baseline, so the first line must sit below the top edge.
    for (int i = 0; i < loaded.table->count; ++i) {
        const TextEntry& entry = loaded.table->entries[size_t(i)];
        const bool label = entry.key.find("_H_") != std::string::npos || entry.key.find("_T_") != std::string::npos;
        if (label && (entry.x != 0 || entry.y != 0) && (entry.x < 0 || entry.x >= 800 || entry.y < 24 || entry.y >= 600))
            problems.Add("resource.txt", i + 1, entry.key, "label position is off the screen");
    }
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

// ---------------------------------------------------------------- word lists

bool UpperLetters(const std::string& word, bool spaces = false)
{
    if (word.empty() || word.front() == ' ' || word.back() == ' ' || word.find("  ") != std::string::npos)
        return false;
    return std::all_of(word.begin(), word.end(), [spaces](char c) { return (c >= 'A' && c <= 'Z') || (spaces && c == ' '); });
}

// A shipped word list read through the game's own loader: the dictionary, or another list in
// its format.
struct Dictionaries {
    // Goes through the game's own loader, so every check sees the words exactly as the tests will
    // get them, and a load error fails the test at once.
    std::unique_ptr<Dictionary> dictionary = std::make_unique<Dictionary>();
    explicit Dictionaries(const std::string& file = "dictionary.txt")
    {
        // The same private folder as in LoadTable, because a failed load may write to the user's
        // data folder.
        ScratchDir home;
        const DataLoadResult result = LoadDictionary(*dictionary, kDataDir + file);
        EXPECT_TRUE(result.ok) << result.error;
    }
};

TEST(DataFilesTest, DictionaryRunsByLengthInByteOrderAndFeedsTheDraws)
{
    const Dictionaries loaded;
    const Dictionary& dictionary = *loaded.dictionary;
    Problems problems;
    ASSERT_GT(dictionary.count, 0);
    EXPECT_LE(dictionary.count, kDictionaryCapacity);
    int total = 0;
    // A length run is a first index and a count; each word in it must have that length, be upper
    // case, come strictly after its neighbour in byte order (so a repeat also fails), and be found
    // by IsWord.
    for (int length = 1; length <= kMaxWordLength; ++length) {
        const LengthRun run = WordsOfLength(dictionary, length);
        total += run.count;
        for (int i = run.first; i < run.first + run.count; ++i) {
            const std::string word(WordAt(dictionary, i));
            if (int(word.size()) != length)
                problems.Add("dictionary.txt", i + 1, "", word + " sits among the " + std::to_string(length) + "-letter words");
            if (!UpperLetters(word))
                problems.Add("dictionary.txt", i + 1, "", word + " is not upper-case A to Z");
            if (i > run.first && !(WordAt(dictionary, i - 1) < WordAt(dictionary, i)))
                problems.Add("dictionary.txt", i + 1, "", word + " is out of byte order or repeated");
            if (!IsWord(dictionary, word))
                problems.Add("dictionary.txt", i + 1, "", word + " cannot be found by the search");
        }
    }
    // The runs together must cover the whole dictionary, so a word of length 0 or over
    // kMaxWordLength shows up as a shortfall here.
    EXPECT_EQ(total, dictionary.count) << "words outside the length runs 1..30";
    // LANGUAGE3 builds its letters from 3- and 4-letter words; LANGUAGE1 keeps drawing 6-letter
    // words until it finds a (first, last) pair not among the last 99.
    EXPECT_GT(WordsOfLength(dictionary, 3).count, 0);
    EXPECT_GT(WordsOfLength(dictionary, 4).count, 0);
    const LengthRun six = WordsOfLength(dictionary, 6);
    std::set<std::pair<char, char>> pairs;
    for (int i = six.first; i < six.first + six.count; ++i) {
        const std::string_view word = WordAt(dictionary, i);
        pairs.insert({word.front(), word.back()});
    }
    // With the last 99 pairs refused, 100 distinct (first, last) pairs leave at least one that can
    // always be drawn.
    EXPECT_GE(pairs.size(), 100u);
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

TEST(DataFilesTest, CommonWordsAreDictionaryWordsThatEightLettersCanHold)
{
    const Dictionaries loaded;
    // common.txt is read with the dictionary loader, so it must keep the same format and order.
    const Dictionaries words("common.txt");
    const Dictionary& common = *words.dictionary;
    Problems problems;
    EXPECT_GT(WordsOfLength(common, kLanguage3ShortWord).count, 0);
    EXPECT_GT(WordsOfLength(common, kLanguage3LongWord).count, 0);
    int total = 0;
    // Lengths beyond the test's letter count are left out of the sum, so the total check below
    // catches them.
    for (int length = 1; length <= kLanguage3LetterCount; ++length) {
        const LengthRun run = WordsOfLength(common, length);
        total += run.count;
        for (int i = run.first; i < run.first + run.count; ++i) {
            // Every word the letters come from must be one the test accepts.
            if (!IsWord(*loaded.dictionary, WordAt(common, i)))
                problems.Add("common.txt", i + 1, "", std::string(WordAt(common, i)) + " is not in dictionary.txt");
        }
    }
    EXPECT_EQ(total, common.count) << "words longer than the test's eight letters";
    // The words behind the letters "A K A E K A T K" a player could do nothing with.
    for (const char* obscure : {"AKA", "KATA"})
        EXPECT_FALSE(IsWord(common, obscure)) << obscure;
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

TEST(DataFilesTest, SpellingChoicesHaveOneRealWordAndThreeDistinctMisspellings)
{
    const Dictionaries loaded;
    ScratchDir home;
    auto table = std::make_unique<SpellingTable>();
    const DataLoadResult result = LoadSpellingTable(*table, kDataDir + "spelling.txt");
    ASSERT_TRUE(result.ok) << result.error;
    Problems problems;
    // The first spelling of an entry is the correct one and the other three are misspellings; the
    // correct one must be a dictionary word, and each misspelling must not be.
    for (int i = 0; i < table->count; ++i) {
        const auto& spellings = table->entries[size_t(i)].spellings;
        const std::set<std::string> distinct(spellings.begin(), spellings.end());
        const std::string key = spellings[0];
        if (distinct.size() != 4)
            problems.Add("spelling.txt", i + 1, key, "two spellings are alike, so the test could not tell which is right");
        for (int s = 0; s < 4; ++s) {
            if (!UpperLetters(spellings[size_t(s)]))
                problems.Add("spelling.txt", i + 1, key, "\"" + spellings[size_t(s)] + "\" is not upper-case A to Z");
            const bool word = IsWord(*loaded.dictionary, spellings[size_t(s)]);
            if (s == 0 && !word)
                problems.Add("spelling.txt", i + 1, key, "the correct spelling is not in the dictionary");
            if (s > 0 && word)
                problems.Add("spelling.txt", i + 1, key, "\"" + spellings[size_t(s)] + "\" is a real word");
        }
    }
    // LANGUAGE2 asks lengths 7 to 14 and never repeats the last six entries within a length.
    for (int length = 7; length <= 14; ++length)
        if (EntriesOfLength(*table, length).count < 20)
            problems.Add("spelling.txt", 0, "", "fewer than 20 entries of length " + std::to_string(length));
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

TEST(DataFilesTest, SmallListsFitTheirScreensAndTheDraws)
{
    const Dictionaries loaded;
    ScratchDir home;
    Problems problems;

    auto names = std::make_unique<NameLists>();
    DataLoadResult result = LoadNames(*names, kDataDir + "names.txt");
    ASSERT_TRUE(result.ok) << result.error;
    // The loader reads exactly kNameLines lines, so the raw line count must match it.
    EXPECT_EQ(RawLines("names.txt", problems).size(), size_t(kNameLines)) << "lines past the 110th are never read";
    std::set<std::string> firstNames(names->groupA.begin(), names->groupA.end());
    firstNames.insert(names->groupB.begin(), names->groupB.end());
    const std::set<std::string> surnames(names->surnames.begin(), names->surnames.end());
    // ANALYSIS2 makes 70 people with different full names out of these.
    EXPECT_GE(firstNames.size() * surnames.size(), 70u);
    // Both groups of first names together must give 2 * kFirstNamesPerGroup distinct names, so a
    // repeat, even across the groups, lowers the count.
    EXPECT_EQ(firstNames.size(), size_t(2 * kFirstNamesPerGroup)) << "a first name repeats";
    EXPECT_EQ(surnames.size(), size_t(kSurnameCount)) << "a surname repeats";
    size_t longestFirst = 0, longestSurname = 0;
    for (const std::string& name : firstNames)
        longestFirst = std::max(longestFirst, name.size());
    for (const std::string& name : surnames)
        longestSurname = std::max(longestSurname, name.size());
    // A name is centred under a 170-pixel face, with faces 265 pixels apart.
    EXPECT_LE(longestFirst + 1 + longestSurname, 16u);

    auto shopping = std::make_unique<ShoppingList>();
    result = LoadShoppingList(*shopping, kDataDir + "shopping.txt");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GE(shopping->count, 150); // MEMORY1 draws 21 different items
    std::set<std::string> items;
    for (int i = 0; i < shopping->count; ++i) {
        const std::string& item = shopping->items[size_t(i)];
        // The answer field only takes letters and spaces and turns them to capitals, so any
        // other character would make the item impossible to type back.
        if (!UpperLetters(item, true))
            problems.Add("shopping.txt", i + 1, "", item + " cannot be typed into the answer field");
        // More than 14 characters, blanks included, is too wide for a column on the memorise
        // screen.
        if (item.size() > 14)
            problems.Add("shopping.txt", i + 1, "", item + " is too wide for a memorise column");
        if (!items.insert(item).second)
            problems.Add("shopping.txt", i + 1, "", item + " repeats");
    }

    auto alpha4 = std::make_unique<Alpha4List>();
    result = LoadAlpha4List(*alpha4, kDataDir + "alpha4.txt");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GE(alpha4->count, 200); // LANGUAGE4 draws up to 16 different words
    for (int i = 0; i < alpha4->count; ++i) {
        const std::string& word = alpha4->items[size_t(i)];
        if (word.size() != 4 || !UpperLetters(word) || !IsWord(*loaded.dictionary, word))
            problems.Add("alpha4.txt", i + 1, "", word + " is not a four-letter dictionary word");
        // LANGUAGE4 takes list order as the order to click in.
        if (i > 0 && !(alpha4->items[size_t(i - 1)] < word))
            problems.Add("alpha4.txt", i + 1, "", word + " breaks the alphabetical order");
    }

    auto credits = std::make_unique<CreditLines>();
    result = LoadCredits(*credits, kDataDir + "credits.txt");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_GT(credits->count, 0);
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

// ---------------------------------------------------------------- famous birthdays

// Reads a number as the greeting does: optional blanks and sign, then digits; 0 when none.
int LeadingNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return std::atoi(text.c_str() + i);
}

TEST(DataFilesTest, BirthdaysAreValidDatesGroupedByDayAndFitTheGreeting)
{
    Problems problems;
    const std::vector<std::string> lines = RawLines("birthdays.txt", problems);
    // 739 lines load, and a 740th fails the load.
    EXPECT_LE(lines.size(), 739u) << "the 740th entry stops the game";
    const LoadedTable loaded = LoadTable();
    // The greeting is FAMEBIRTHDAY1 or 2, the description in red, a line break, FAMEBIRTHDAY3,
    // the year and one final character, all in the owl's 255 bytes.
    const size_t opening = std::max(loaded.Text("FAMEBIRTHDAY1").value_or("").size(),
                                    loaded.Text("FAMEBIRTHDAY2").value_or("").size());
    const std::string closing = loaded.Text("FAMEBIRTHDAY3").value_or("");
    // FAMEBIRTHDAY3 must end in a blank, since the year is put right after it.
    if (closing.empty() || closing.back() != ' ')
        problems.Add("resource.txt", 0, "FAMEBIRTHDAY3", "must end with a blank: the year follows it directly");
    // February is given 29 days here, and the 29th is then allowed only in leap years: 1900 is not
    // one, 2000 is.
    const int monthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Together with previous, marks each date whose run of lines has closed; the first change puts
    // the starting value {-1,-1} in the set, which matches no real date.
    std::set<std::pair<int, int>> finished; // dates whose run of lines has ended
    std::pair<int, int> previous{-1, -1};
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = int(i + 1);
        const size_t comma = line.find(',');
        // The comma must be at index 10, with slashes at 2 and 5 and only digits and slashes
        // before the comma, as in "25/12/1642,x".
        const bool shaped = comma == 10 && line[2] == '/' && line[5] == '/' &&
                            std::all_of(line.begin(), line.begin() + 10, [](char c) { return std::isdigit((unsigned char)c) || c == '/'; });
        if (!shaped) {
            problems.Add("birthdays.txt", number, "", "is not \"DD/MM/YYYY,description\"");
            continue;
        }
        const int day = LeadingNumber(line.substr(0, 2));
        // Months are counted from 0 here, as in the loaded table, so "12" becomes 11.
        const int month = LeadingNumber(line.substr(3, 2)) - 1;
        const int year = LeadingNumber(line.substr(6, 4));
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        if (month < 0 || month > 11 || day < 1 || day > monthDays[month] || (month == 1 && day == 29 && !leap))
            problems.Add("birthdays.txt", number, "", "is not a date of the calendar");
        const std::string description = line.substr(comma + 1);
        if (description.empty() || description.find_first_of("%^#") != std::string::npos)
            problems.Add("birthdays.txt", number, "", "description is empty or holds %, ^ or #");
        // A worked case: an opening of 40, a description of 150 and a closing of 30 give 40 + 8 +
        // 150 + 9 + 30 + 4 + 1 = 242, which fits in 255.
        if (opening + 8 + description.size() + 9 + closing.size() + 4 + 1 > kOwlTextBytes)
            problems.Add("birthdays.txt", number, "", "the greeting would pass 255 bytes");
        // The greeting picks among the entries from the first one of today's date onwards.
        const std::pair<int, int> date{month, day};
        // When the date changes, the date being left is closed; meeting a closed date again means
        // its entries are split. With the dates A, A, B, A, A is closed at B and the fourth line
        // is reported.
        if (date != previous) {
            if (finished.count(date))
                problems.Add("birthdays.txt", number, "", "this date already appeared on earlier lines");
            finished.insert(previous);
            previous = date;
        }
    }
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

} // namespace
