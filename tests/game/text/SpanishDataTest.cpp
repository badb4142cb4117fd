// The Spanish data set (data_spanish/) against the English one and against what the game needs
// of it: the same keys in the same order (plus the fixed birthday keys), the same conversions,
// colour codes and screen positions, characters the fonts hold, and word lists that load within
// their limits and are large enough for the tests' draws. Failures name file, line and key.
#include "game/text/Dictionary.h"
#include "game/text/Letters.h"
#include "game/text/SpellingTable.h"
#include "game/text/TextTable.h"
#include "game/text/WordLists.h"

#include "tests/game/text/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Vel;

const std::string kEnglish = std::string(QV_SOURCE_DIR) + "/data/";
const std::string kSpanish = std::string(QV_SOURCE_DIR) + "/data_spanish/";

constexpr int kFixedBirthdayKeys = 23;
constexpr size_t kOwlTextBytes = 255;
constexpr size_t kLongestPlayerName = 31;

std::unique_ptr<TextTable> Load(const std::string& folder)
{
    ScratchDir home;
    auto table = std::make_unique<TextTable>();
    const DataLoadResult result = LoadTextTable(*table, folder + "resource.txt");
    EXPECT_TRUE(result.ok && result.opened) << folder << ": " << result.error;
    return table;
}

// What a translation must keep of a text: its printf conversions and its colour codes, in order.
std::string Skeleton(const std::string& text)
{
    std::string kept;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            kept += text.substr(i, 2);
            ++i;
        } else if (text[i] == '^' && i + 7 < text.size() && text[i + 7] == '^') {
            kept += text.substr(i, 8);
            i += 7;
        }
    }
    return kept;
}

// The characters the game's fonts are made with (the content tool's set): printable ASCII but
// the backslash, and Latin-1 from 161 on; a line feed is a "#" of the file.
bool HasGlyph(unsigned char c)
{
    return c == '\n' || (c >= 32 && c <= 126 && c != '\\') || c >= 161;
}

TEST(SpanishDataTest, TextTableMatchesTheEnglishKeyForKey)
{
    const auto english = Load(kEnglish);
    const auto spanish = Load(kSpanish);
    std::vector<std::string> failures;
    const auto fail = [&failures](int index, const std::string& key, const std::string& what) {
        failures.push_back("data_spanish/resource.txt line " + std::to_string(index + 1) + " key " + key + ": " + what);
    };
    // The shared keys first and in the English order: a text's index is the same in both.
    ASSERT_EQ(spanish->count, english->count + kFixedBirthdayKeys);
    for (int i = 0; i < english->count; ++i) {
        const TextEntry& en = english->entries[size_t(i)];
        const TextEntry& es = spanish->entries[size_t(i)];
        if (es.key != en.key) {
            fail(i, es.key, "stands where the English has " + en.key);
            continue;
        }
        if (es.x != en.x || es.y != en.y)
            fail(i, es.key, "is placed at " + std::to_string(es.x) + "," + std::to_string(es.y) + ", the English at " +
                                std::to_string(en.x) + "," + std::to_string(en.y));
        if (Skeleton(es.text) != Skeleton(en.text))
            fail(i, es.key, "keeps \"" + Skeleton(es.text) + "\" of the English \"" + Skeleton(en.text) + "\"");
        if (es.text.empty() != en.text.empty())
            fail(i, es.key, "is empty where the English is not, or the other way round");
        // FAMEBIRTHDAY1/2 end in a line break, FAMEBIRTHDAY3 in a blank: text is appended to them.
        for (char end : {'\n', ' '})
            if (!en.text.empty() && (en.text.back() == end) != (!es.text.empty() && es.text.back() == end))
                fail(i, es.key, "does not end as the English does");
    }
    // Then the fixed birthday keys, which only the data sets that follow the Spanish set's rules have, each naming someone
    // in red.
    for (int n = 1; n <= kFixedBirthdayKeys; ++n) {
        const int i = english->count + n - 1;
        const TextEntry& es = spanish->entries[size_t(i)];
        if (es.key != "BIRTH" + std::to_string(n))
            fail(i, es.key, "stands where BIRTH" + std::to_string(n) + " belongs");
        else if (Skeleton(es.text) != "^C00000^^000000^")
            fail(i, es.key, "does not name its person in red");
    }
    for (int i = 0; i < spanish->count; ++i)
        for (unsigned char c : spanish->entries[size_t(i)].text)
            if (!HasGlyph(c)) {
                fail(i, spanish->entries[size_t(i)].key, "holds byte " + std::to_string(c) + ", which no font draws");
                break;
            }
    std::string report;
    for (const std::string& f : failures)
        report += f + "\n";
    EXPECT_TRUE(failures.empty()) << report;
}

TEST(SpanishDataTest, OwlTextsFitTheBalloonBufferWithTheLongestName)
{
    const auto spanish = Load(kSpanish);
    for (int i = 0; i < spanish->count; ++i) {
        const TextEntry& e = spanish->entries[size_t(i)];
        const bool named = e.text.find("%s") != std::string::npos;
        const size_t bytes = e.text.size() + (named ? kLongestPlayerName - 2 : 0);
        EXPECT_LT(bytes, kOwlTextBytes) << e.key << " is " << bytes << " bytes with the longest name";
    }
}

// A list in the dictionary's format, read by the game's loader.
std::unique_ptr<Dictionary> LoadWords(const std::string& file)
{
    ScratchDir home;
    auto words = std::make_unique<Dictionary>();
    const DataLoadResult result = LoadDictionary(*words, kSpanish + file);
    EXPECT_TRUE(result.ok && result.opened) << file << ": " << result.error;
    return words;
}

// Capitals of the Spanish alphabet (accented vowels, Ü and Ñ among them), as a typed answer
// ends up after the field has turned it to capitals; spaces between words when allowed.
bool SpanishCapitals(const std::string& text, bool spaces)
{
    if (text.empty() || text.front() == ' ' || text.back() == ' ')
        return false;
    static const std::string kExtra = "\xC1\xC9\xCD\xD3\xDA\xDC\xD1"; // Á É Í Ó Ú Ü Ñ
    return std::all_of(text.begin(), text.end(), [spaces](char c) {
        return (c >= 'A' && c <= 'Z') || (spaces && c == ' ') || kExtra.find(c) != std::string::npos;
    });
}

TEST(SpanishDataTest, WordListsLoadWithinTheirLimitsAndFeedTheDraws)
{
    const auto dictionary = LoadWords("dictionary.txt");
    const auto common = LoadWords("common.txt");
    std::vector<std::string> failures;
    const auto fail = [&failures](const std::string& what) { failures.push_back(what); };

    // LANGUAGE1 draws 6-letter words and needs 100 (first, last) pairs among them; LANGUAGE3
    // and EIGHT LETTERS draw 3- and 4-letter words.
    for (int length : {3, 4, 6})
        EXPECT_GT(WordsOfLength(*dictionary, length).count, 100) << "words of " << length << " letters";
    std::set<std::pair<char, char>> pairs;
    const LengthRun six = WordsOfLength(*dictionary, 6);
    for (int i = six.first; i < six.first + six.count; ++i) {
        const std::string_view w = WordAt(*dictionary, i);
        pairs.insert({w.front(), w.back()});
    }
    EXPECT_GE(pairs.size(), 100u);
    for (int i = 0; i < dictionary->count; ++i)
        if (!SpanishCapitals(std::string(WordAt(*dictionary, i)), false))
            fail("dictionary.txt line " + std::to_string(i + 1) + ": not a word of capitals");
    for (int i = 0; i < common->count; ++i) {
        const std::string_view w = WordAt(*common, i);
        if (w.size() > 8 || !IsWord(*dictionary, w))
            fail("common.txt line " + std::to_string(i + 1) + ": " + std::string(w) + " is no dictionary word of 8 letters or fewer");
    }
    for (int length : {3, 4})
        EXPECT_GT(WordsOfLength(*common, length).count, 100) << "common words of " << length << " letters";

    ScratchDir home;
    auto names = std::make_unique<NameLists>();
    DataLoadResult result = LoadNames(*names, kSpanish + "names.txt");
    ASSERT_TRUE(result.ok) << result.error;
    std::set<std::string> firsts(names->groupA.begin(), names->groupA.end());
    firsts.insert(names->groupB.begin(), names->groupB.end());
    const std::set<std::string> surnames(names->surnames.begin(), names->surnames.end());
    EXPECT_EQ(firsts.size(), size_t(2 * kFirstNamesPerGroup)) << "a first name repeats";
    EXPECT_EQ(surnames.size(), size_t(kSurnameCount)) << "a surname repeats";
    // A full name is centred under a face: the English set's limit of 16 characters.
    for (const std::string& first : firsts)
        for (const std::string& surname : surnames)
            if (first.size() + 1 + surname.size() > 16)
                fail("names.txt: " + first + " " + surname + " is longer than 16 characters");

    auto shopping = std::make_unique<ShoppingList>();
    result = LoadShoppingList(*shopping, kSpanish + "shopping.txt");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GE(shopping->count, 150);
    std::set<std::string> typedItems;
    for (int i = 0; i < shopping->count; ++i) {
        const std::string& item = shopping->items[size_t(i)];
        const std::string at = "shopping.txt line " + std::to_string(i + 1) + ": ";
        if (!SpanishCapitals(item, true) || item.find("  ") != std::string::npos)
            fail(at + item + " cannot be typed into the answer field");
        if (item.size() > 14)
            fail(at + item + " is too wide for a memorise column");
        // Typed back without accents, two items must still be told apart.
        if (!typedItems.insert(FoldLetters(item)).second)
            fail(at + item + " repeats (accents aside)");
    }

    auto alpha4 = std::make_unique<Alpha4List>();
    result = LoadAlpha4List(*alpha4, kSpanish + "alpha4.txt");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GE(alpha4->count, 200);
    bool hasEnye = false;
    for (int i = 0; i < alpha4->count; ++i) {
        const std::string& word = alpha4->items[size_t(i)];
        const std::string at = "alpha4.txt line " + std::to_string(i + 1) + ": ";
        hasEnye = hasEnye || word.find('\xD1') != std::string::npos;
        if (word.size() != 4 || !IsWord(*dictionary, word))
            fail(at + word + " is not a four-letter dictionary word");
        // LANGUAGE4 asks for the list's order: the Spanish one.
        if (i > 0 && CompareSpanish(alpha4->items[size_t(i - 1)], word) >= 0)
            fail(at + word + " breaks the Spanish alphabetical order");
    }
    EXPECT_TRUE(hasEnye) << "no word with an Ñ, so the Ñ's place is never asked";

    auto spelling = std::make_unique<SpellingTable>();
    result = LoadSpellingTable(*spelling, kSpanish + "spelling.txt");
    ASSERT_TRUE(result.ok) << result.error;
    for (int length = 7; length <= 14; ++length)
        EXPECT_GE(RunOfLength(spelling->firstIndex, spelling->count, length).count, 7) << "spellings of " << length;
    for (int i = 0; i < spelling->count; ++i) {
        const SpellingEntry& e = spelling->entries[size_t(i)];
        const std::string at = "spelling.txt line " + std::to_string(i + 1) + ": ";
        if (!IsWord(*dictionary, e.spellings[0]))
            fail(at + e.spellings[0] + " is not a dictionary word");
        const std::set<std::string> all(e.spellings.begin(), e.spellings.end());
        if (all.size() != e.spellings.size())
            fail(at + "the three misspellings are not three different ones");
        for (size_t k = 1; k < e.spellings.size(); ++k) {
            const std::string& w = e.spellings[k];
            if (IsWord(*dictionary, w) || !SpanishCapitals(w, false))
                fail(at + w + " is a word itself, or not capitals");
        }
    }

    auto credits = std::make_unique<CreditLines>();
    result = LoadCredits(*credits, kSpanish + "credits.txt");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_GT(credits->count, 0);

    std::string report;
    for (const std::string& f : failures)
        report += f + "\n";
    EXPECT_TRUE(failures.empty()) << report;
}

} // namespace
