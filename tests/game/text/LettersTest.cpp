// Latin-1 capitals, accent folding, the Spanish alphabetical order, accent-blind dictionary
// look-ups, UTF-8 data files, and the language table with the desktop locale and the saved
// choice.
#include "game/text/DataFile.h"
#include "game/text/Dictionary.h"
#include "game/text/Languages.h"
#include "game/text/Letters.h"
#include "game/text/TextTable.h"

#include "tests/game/text/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace Vel;

TEST(LettersTest, CapitalsAndFoldsOfLatin1Letters)
{
    struct Case {
        char c, upper, folded;
    };
    // á é í ó ú ü ñ and capitals, ç, ß and ÿ (no capital in Latin-1), ÷, a digit, a blank.
    const Case cases[] = {
        {'a', 'A', 'a'},       {'Z', 'Z', 'Z'},       {'\xE1', '\xC1', 'a'}, {'\xC1', '\xC1', 'A'},
        {'\xE9', '\xC9', 'e'}, {'\xC9', '\xC9', 'E'}, {'\xED', '\xCD', 'i'}, {'\xD3', '\xD3', 'O'},
        {'\xFA', '\xDA', 'u'}, {'\xDC', '\xDC', 'U'}, {'\xF1', '\xD1', '\xF1'}, {'\xD1', '\xD1', '\xD1'},
        {'\xE7', '\xC7', 'c'}, {'\xDF', '\xDF', '\xDF'}, {'\xFF', '\xFF', '\xFF'}, {'\xF7', '\xF7', '\xF7'},
        {'7', '7', '7'},       {' ', ' ', ' '},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(UpperLatin1(k.c), k.upper) << int(static_cast<unsigned char>(k.c));
        EXPECT_EQ(FoldLetter(k.c), k.folded) << int(static_cast<unsigned char>(k.c));
    }
    EXPECT_EQ(FoldLetters("CANCI\xD3N"), "CANCION");
    EXPECT_EQ(FoldLetters("canci\xF3n"), "cancion");
    EXPECT_TRUE(HasAccent("CANCI\xD3N"));
    EXPECT_FALSE(HasAccent("CA\xD1O")); // Ñ is a letter, not an accent
}

TEST(LettersTest, SpanishOrderPutsEnyeAfterNAndIgnoresAccents)
{
    // Each pair in the order a Spanish dictionary gives them.
    const char* const ordered[][2] = {
        {"NUBE", "\xD1OQUI"},          // N before Ñ
        {"\xD1OQUI", "OSO"},           // Ñ before O
        {"CANA", "CA\xD1\x41"},        // CANA, CAÑA
        {"CA\xD1\x41", "CAOS"},        // CAÑA, CAOS
        {"\xC1RBOL", "ASA"},           // ÁRBOL before ASA: the accent does not move it
        {"MAS", "M\xC1S"},             // equal but for the accent: the plain one first
        {"PAN", "PANA"},               // a prefix first
    };
    for (const auto& pair : ordered) {
        EXPECT_LT(CompareSpanish(pair[0], pair[1]), 0) << pair[0] << " / " << pair[1];
        EXPECT_GT(CompareSpanish(pair[1], pair[0]), 0) << pair[1] << " / " << pair[0];
    }
    EXPECT_EQ(CompareSpanish("CA\xD1\x41", "CA\xD1\x41"), 0);
}

TEST(LettersTest, TypedWordsFindTheirWordWithOrWithoutAccents)
{
    ScratchDir dir;
    // By length, then byte order, as the game's lists are.
    // The file is UTF-8 (MÁS, CAMIÓN, CANCIÓN), the words Latin-1 once loaded.
    const std::string path =
        dir.Write("words.txt", "MAS\nM\xC3\x81S\nCAMI\xC3\x93N\nCANCI\xC3\x93N\nPINGUINO\nCANCIONES\n");
    auto words = std::make_unique<Dictionary>();
    const DataLoadResult result = LoadDictionary(*words, path);
    ASSERT_TRUE(result.ok) << result.error;
    struct Case {
        const char* typed;
        bool found;
    };
    const Case cases[] = {
        {"CANCION", true},        {"CANCI\xD3N", true},  {"C\xC1NCION", true}, // any accents
        {"CAMION", true},         {"CANCIONES", true},   {"MAS", true},
        {"PING\xDCINO", true},    // an accent the list does not write
        {"CANCIO", false},        {"CANCIONESS", false}, {"CANION", false},    {"", false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(IsWordAnyAccent(*words, k.typed), k.found) << k.typed;
    EXPECT_FALSE(IsWord(*words, "CANCION")) << "the exact search stays exact";
}

TEST(LettersTest, DataFilesAreReadAsUtf8IntoLatin1)
{
    ScratchDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::string text; // of the one entry, when ok
    };
    const Case cases[] = {
        {"ASCII", "K,1,2,plain\n", true, "plain"},
        {"accents and \xC3\xB1", "K,1,2,Canci\xC3\xB3n espa\xC3\xB1ola\n", true, "Canci\xF3n espa\xF1ola"},
        {"inverted marks", "K,1,2,\xC2\xBFQu\xC3\xA9?\n", true, "\xBFQu\xE9?"},
        {"a Latin-1 byte, not UTF-8", "K,1,2,Canci\xF3n\n", false, ""},
        {"beyond Latin-1", "K,1,2,\xE2\x82\xAC\n", false, ""},
        {"a cut sequence", "K,1,2,ab\xC3\n", false, ""},
    };
    for (const Case& k : cases) {
        auto table = std::make_unique<TextTable>();
        const DataLoadResult result = LoadTextTable(*table, dir.Write("resource.txt", k.bytes));
        EXPECT_EQ(result.ok, k.ok) << k.name << ": " << result.error;
        if (k.ok) {
            ASSERT_EQ(table->count, 1) << k.name;
            EXPECT_EQ(table->entries[0].text, k.text) << k.name;
        } else {
            EXPECT_NE(result.error.find("line 1"), std::string::npos) << k.name << ": " << result.error;
        }
    }
    // 254 characters is the limit, however many bytes their UTF-8 takes.
    std::string accented;
    for (int i = 0; i < 248; ++i)
        accented += "\xC3\xB1";
    auto table = std::make_unique<TextTable>();
    EXPECT_TRUE(LoadTextTable(*table, dir.Write("long.txt", "K,0,0," + accented + "\n")).ok);
    EXPECT_FALSE(LoadTextTable(*table, dir.Write("longer.txt", "K,0,0," + accented + "x\n")).ok);
}

TEST(LanguagesTest, TheDesktopLocaleChoosesTheFirstStartsLanguage)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "es_ES.UTF-8", Language::Spanish},
        {nullptr, nullptr, "es_MX", Language::Spanish},
        {nullptr, nullptr, "es", Language::Spanish},
        {nullptr, nullptr, "es_AR@euro", Language::Spanish},
        {nullptr, nullptr, "C", Language::English},
        {nullptr, nullptr, "en_GB.UTF-8", Language::English},
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},   // a language the game lacks
        {nullptr, nullptr, "est_EE", Language::English},        // not "es" followed by more
        {nullptr, nullptr, nullptr, Language::English},
        {"C", nullptr, "es_ES.UTF-8", Language::English},      // LC_ALL comes first
        {nullptr, "es_CL.UTF-8", "en_US.UTF-8", Language::Spanish}, // then LC_MESSAGES
        {"", "", "es_ES", Language::Spanish},                   // empty ones do not count
    };
    for (const Case& k : cases)
        EXPECT_EQ(DesktopLanguage(k.lcAll, k.lcMessages, k.lang), k.expected)
            << (k.lcAll ? k.lcAll : "-") << " " << (k.lcMessages ? k.lcMessages : "-") << " " << (k.lang ? k.lang : "-");
}

TEST(LanguagesTest, TheSavedChoiceIsReadBackAndAnythingElseIsIgnored)
{
    ScratchDir dir;
    const std::string path = dir.File("language.dat");
    EXPECT_FALSE(ReadLanguageFile(path)) << "no file yet";
    for (const LanguageInfo& info : AllLanguages()) {
        std::string error;
        ASSERT_TRUE(WriteLanguageFile(path, info.id, error)) << error;
        EXPECT_EQ(ReadLanguageFile(path), info.id) << info.code;
    }
    for (const char* bytes : {"", "xx\n", "es es\n", "espa\xF1ol\n", "es\n                          \n"})
        EXPECT_FALSE(ReadLanguageFile(dir.Write("language.dat", bytes))) << bytes;
    EXPECT_EQ(ReadLanguageFile(dir.Write("language.dat", "es")), Language::Spanish) << "without its line feed";
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(ReadLanguageFile(path)) << "a folder in its place";
    std::string error;
    EXPECT_FALSE(WriteLanguageFile(path, Language::Spanish, error));
    EXPECT_FALSE(error.empty());
}

TEST(LanguagesTest, EveryLanguageHasItsFolderAndTheOptionsCycleThroughAll)
{
    std::set<std::string> folders, codes;
    Language l = AllLanguages().front().id;
    for (size_t i = 0; i < AllLanguages().size(); ++i) {
        const LanguageInfo& info = InfoOf(l);
        EXPECT_TRUE(folders.insert(info.folder).second) << info.folder;
        EXPECT_TRUE(codes.insert(info.code).second) << info.code;
        EXPECT_EQ(DataDir(l), info.folder);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(QV_SOURCE_DIR) + "/" + info.folder + "resource.txt"))
            << info.folder;
        l = NextLanguage(l);
    }
    EXPECT_EQ(l, AllLanguages().front().id) << "the button comes back round to the first";
    EXPECT_EQ(DataDir(Language::English), "data/");
    EXPECT_EQ(DataDir(Language::Spanish), "data_spanish/");
}

} // namespace
