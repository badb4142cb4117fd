/*
 * Checks the settings file. Parse turns text into named numbers, and Get looks them up in any
 * case, with a section's name joined to the key by a backslash. Load reads a file from disk up to
 * a size cap. Set changes or adds a value, Save writes the whole set to its path, and Format gives
 * the text Save writes, so a saved file loads back with the same values.
 */
#include "platform/Settings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// found says whether Get should succeed; value is compared only when it does.
struct ParseCase {
    const char* text;
    const char* name;
    bool found;
    uint32_t value;
};

TEST(SettingsTest, ParsesGoodLinesAndSkipsDamagedOnes)
{
    // Values read as 32-bit numbers: -1 is kept as 0xFFFFFFFF, while 4294967296 and -2147483649
    // are out of range and are dropped. A later duplicate wins, and an empty header hides the
    // lines under it.
    const ParseCase cases[] = {
        {"MusicVolume=85\n", "MusicVolume", true, 85},
        {"  MusicVolume = 85  \r\n", "musicvolume", true, 85}, // blanks, CRLF, any case
        {"PreferredX=-1\n", "PreferredX", true, 0xFFFFFFFFu},
        {"PreferredX=4294967295\n", "PreferredX", true, 0xFFFFFFFFu},
        {"Big=4294967296\n", "Big", false, 0},
        {"Neg=-2147483649\n", "Neg", false, 0},
        {"Muted=yes\n", "Muted", false, 0},
        {"Muted=1x\n", "Muted", false, 0},
        {"Muted=\n", "Muted", false, 0},
        {"Muted 1\n", "Muted", false, 0},
        {"=5\n", "", false, 0},
        {"# Muted=1\n", "Muted", false, 0},
        {"[Sub]\nValue=3\n", "Sub\\Value", true, 3},
        {"[Sub]\nValue=3\n", "Value", false, 0},
        {"[Broken\nValue=3\n", "Value", false, 0}, // under a bad header: skipped, not misfiled
        {"[Sub]\nValue=3\n[]\nOther=4\n", "Other", false, 0},
        {"A=1\nA=2\n", "A", true, 2},
        {"A=1", "A", true, 1}, // no final newline
    };
    for (const ParseCase& c : cases) {
        // The path is never read here, since Parse takes the text directly.
        Plat::SettingsFile settings("unused");
        settings.Parse(c.text);
        uint32_t value = 0;
        EXPECT_EQ(settings.Get(c.name, value), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// The file is read in pieces up to its cap of a megabyte: a line that straddles two pieces
// reads whole, and what lies past the cap is not read.
TEST(SettingsTest, LoadReadsAcrossItsPiecesUpToTheCap)
{
    const fs::path path = fs::temp_directory_path() / ("settings_cap_" + std::to_string(getpid()) + ".ini");
    // Straddling=2 starts at byte 4099, just past the first 4096 bytes. The padding puts the
    // newline before Cut at byte 1048570, so Cut=3 fills the last five bytes of the megabyte and
    // its own newline lies past the cap.
    std::string text = "First=1\n" + std::string(4090, '#') + "\nStraddling=2\n";
    text += std::string((1 << 20) - text.size() - 6, '#') + "\nCut=3\nPast=4\n";
    std::ofstream(path, std::ios::binary) << text;
    Plat::SettingsFile settings(path.string());
    ASSERT_TRUE(settings.Load());
    uint32_t v = 0;
    EXPECT_TRUE(settings.Get("First", v) && v == 1);
    EXPECT_TRUE(settings.Get("Straddling", v) && v == 2);
    EXPECT_TRUE(settings.Get("Cut", v) && v == 3) << "the last line inside the cap, cut at its end";
    EXPECT_FALSE(settings.Get("Past", v));
    fs::remove(path);
}

TEST(SettingsTest, BinaryJunkAroundValidLinesLosesOnlyTheJunk)
{
    std::string text = "MusicVolume=40\n";
    for (int i = 0; i < 2000; ++i)
        text += char((i * 37) & 0xFF);
    text += "\nSfxVolume=60\n";
    Plat::SettingsFile settings("unused");
    settings.Parse(text);
    uint32_t v = 0;
    ASSERT_TRUE(settings.Get("MusicVolume", v));
    EXPECT_EQ(v, 40u);
    ASSERT_TRUE(settings.Get("SfxVolume", v));
    EXPECT_EQ(v, 60u);
}

TEST(SettingsTest, SaveKeepsUnknownValuesAndSectionsAndReadsBackTheSame)
{
    const fs::path dir = fs::temp_directory_path() / ("qv-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string path = (dir / "nested" / "settings.ini").string();
    Plat::SettingsFile out(path); // its folder does not exist yet: Save creates it
    out.Parse("Is3D=1\n[Sub\\Deep]\nX=7\n");
    out.Set("PreferredX", uint32_t(-1));
    out.Set("sub\\deep\\X", 8); // case-insensitive: replaces, does not duplicate
    ASSERT_TRUE(out.Save().ok);

    Plat::SettingsFile in(path);
    ASSERT_TRUE(in.Load());
    EXPECT_EQ(in.Count(), 3u);
    uint32_t v = 0;
    EXPECT_TRUE(in.Get("Is3D", v) && v == 1);
    EXPECT_TRUE(in.Get("Sub\\Deep\\X", v) && v == 8);
    EXPECT_TRUE(in.Get("PreferredX", v) && v == uint32_t(-1));
    // Format writes 0xFFFFFFFF back as -1.
    EXPECT_NE(in.Format().find("PreferredX=-1"), std::string::npos);

    // A file that is not there fails to load and leaves no values.
    Plat::SettingsFile missing((dir / "none.ini").string());
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.Count(), 0u);
    fs::remove_all(dir);
}

} // namespace
