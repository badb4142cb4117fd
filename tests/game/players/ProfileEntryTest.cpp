// How the player screens store a name and a birth date, and delete a player.
#include "game/players/ProfileEntry.h"

#include "tests/game/players/FixedClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Vel;

TEST(ProfileEntryTest, NamesAreStoredWithACapitalAndWithinTheFileField)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"rosa", "Rosa"},
        {"Rosa", "Rosa"},
        {"de la cruz", "De la cruz"}, // only the first character
        {"7even", "7even"},
        {"", ""},
        {"abcdefghijklmnopqrstuvwxyzabcdefghij", "Abcdefghijklmnopqrstuvwxyzabcde"}, // 31 bytes
        {"\xe9lodie", "\xc9lodie"},                   // Latin-1 small letters have their capitals too
        {"\xf8ystein", "\xd8ystein"},
        {"Ren\xe9" "e Mu\xf1oz", "Ren\xe9" "e Mu\xf1oz"},
        {"\xdf", "\xdf"}, {"\xff", "\xff"},             // no capital in Latin-1
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredName(c.typed), c.stored) << c.typed;
}

TEST(ProfileEntryTest, BirthDateFieldsReadTheirLeadingDigitsAndEmptyOnesGiveTheFirstOf1970)
{
    const struct {
        const char *month, *day, *year;
        int birthDay, birthMonth, birthYear;
    } cases[] = {
        {"", "", "", 1, 0, 1970},
        {"12", "31", "2001", 31, 11, 2001},
        {"1", "1", "1970", 1, 0, 1970},
        {"0", "0", "0", 1, 0, 1970}, // nothing the fields let through, but safe all the same
        {"7", "", "1999", 1, 6, 1999},
        {"", "15", "", 15, 0, 1970},
        {"99999999999999", "45", "12x", 31, 11, 12}, // kept within what the player file accepts
        {"", "", "99999999999999", 1, 0, 1970},      // no year the file can hold: as if none
        {"", "", "10000", 1, 0, 1970},
        {"", "", "9999", 1, 0, 9999},
        {"2", "31", "2001", 28, 1, 2001},            // within the month
        {"2", "31", "2000", 29, 1, 2000},
        {"4", "31", "", 30, 3, 1970},
    };
    for (const auto& c : cases) {
        const BirthDate d = BirthDateFromFields(c.month, c.day, c.year);
        EXPECT_EQ(d.day, c.birthDay) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(d.month, c.birthMonth) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(d.year, c.birthYear) << c.month << "/" << c.day << "/" << c.year;
    }
}

TEST(ProfileEntryTest, DateFieldsShowWhatWillBeStoredOnceThePlayerHasLeftThem)
{
    const struct {
        const char *month, *day, *year;
        const char* settled; // which fields the player has left: m, d, y
        const char *shownMonth, *shownDay, *shownYear;
    } cases[] = {
        {"2", "31", "1999", "mdy", "2", "28", "1999"},
        {"2", "31", "2000", "mdy", "2", "29", "2000"},
        {"2", "31", "1999", "md", "2", "29", "1999"}, // the year still being typed: 29 may stand
        {"2", "31", "", "md", "2", "29", ""},
        {"2", "29", "", "mdy", "2", "28", "1970"},     // a blank year left is 1970
        {"", "31", "1999", "d", "", "31", "1999"},     // the month still open: any day up to 31
        {"", "", "", "mdy", "1", "1", "1970"},
        {"0", "0", "0", "mdy", "1", "1", "0"},          // a year 0 is shown as it is, for OK to refuse
        {"07", "05", "0042", "mdy", "7", "5", "42"},
        {"11", "31", "1999", "m", "11", "31", "1999"},  // only settled fields are rewritten
        {"11", "31", "1999", "d", "11", "31", "1999"},
        {"11", "31", "1999", "md", "11", "30", "1999"},
    };
    for (const auto& c : cases) {
        const std::string settled = c.settled;
        const auto has = [&](char f) { return settled.find(f) != std::string::npos; };
        const BirthDateTexts shown =
            SettledBirthDateTexts({c.month, c.day, c.year}, has('m'), has('d'), has('y'));
        const std::string what = std::string(c.month) + "/" + c.day + "/" + c.year + " left " + c.settled;
        EXPECT_EQ(shown.month, c.shownMonth) << what;
        EXPECT_EQ(shown.day, c.shownDay) << what;
        EXPECT_EQ(shown.year, c.shownYear) << what;
    }
}

TEST(ProfileEntryTest, BirthYearsRunFrom1900ToThisYear)
{
    for (const auto& [year, accepted] : {std::pair{1899, false}, {1900, true}, {2026, true}, {2027, false}, {0, false}})
        EXPECT_EQ(BirthYearAccepted(year, 2026), accepted) << year;
    EXPECT_EQ(DaysOfBirthMonth(1, 1900), 28); // a century is no leap year ...
    EXPECT_EQ(DaysOfBirthMonth(1, 2000), 29); // ... unless it divides by 400
}

class ProfileStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int slot = 0; slot < kPlayerSlots; ++slot)
            ResetProfile(*m_players, slot, "");
    }
    void AddPlayer(int slot, const char* name)
    {
        ResetProfile(*m_players, slot, name);
        m_players->players[size_t(slot)].empty = 0;
    }
    std::string SlotName(int slot) const { return std::string(NameOf(m_players->players[size_t(slot)])); }

    FixedClock m_clock{MakeLocalTime(2026, 2, 14, 10, 0, 0)};
    std::unique_ptr<Players> m_players = std::make_unique<Players>();
};

TEST_F(ProfileStoreTest, ANewPlayerTakesTheScreenModeInUseAndIsStampedOnce)
{
    AddPlayer(0, "Anna");
    m_players->players[0].fullscreen = 0;
    m_players->currentPlayer = 0;
    EXPECT_EQ(StoreProfileEntry(*m_players, 1, "ben", {20, 4, 1990}), "Ben");
    const PlayerProfile& ben = m_players->players[1];
    EXPECT_EQ(ben.empty, 0);
    EXPECT_EQ(ben.fullscreen, 0);
    EXPECT_EQ(ben.datesSet, 1);
    EXPECT_EQ(ben.created.dayOfMonth, 14);
    EXPECT_EQ(m_players->currentPlayer, 1);

    // Stored again a day later: the creation date stays.
    m_clock.Set(MakeLocalTime(2026, 2, 15, 10, 0, 0));
    StoreProfileEntry(*m_players, 1, "Benny", {20, 4, 1990});
    EXPECT_EQ(m_players->players[1].created.dayOfMonth, 14);
}

TEST_F(ProfileStoreTest, AnEditedPlayerKeepsEverythingButNameAndBirthDate)
{
    AddPlayer(0, "Anna");
    AddPlayer(1, "Ben");
    PlayerProfile& ben = m_players->players[1];
    ben.fullscreen = 0;
    ben.voice = 0;
    ben.sfxVolume = 0.125;
    ben.stamps[3] = 1;
    ben.history[0] = {2, 14, 1, 126, 30, 2, 88};
    ben.historyCount = 1;
    ben.datesSet = 1;
    ben.created = MakeLocalTime(2025, 1, 2, 3, 4, 5);
    m_players->players[0].fullscreen = 1;
    m_players->currentPlayer = 0;
    PlayerProfile expected = ben;

    StoreProfileEntry(*m_players, 1, "benjamin", {3, 7, 1980});
    SetName(expected, "Benjamin");
    expected.birthDay = 3;
    expected.birthMonth = 7;
    expected.birthYear = 1980;
    EXPECT_TRUE(m_players->players[1] == expected);
}

TEST_F(ProfileStoreTest, DeletingKeepsTheScreenAndMovesTheMarkWithinTheList)
{
    const struct {
        int deleted;
        int selectedBefore;
        const char* left[3];
        int selectedAfter;
    } cases[] = {
        {1, 1, {"A", "C", ""}, 1}, // the second of three: the third moves into the marked row
        {2, 2, {"A", "B", ""}, 1}, // the last listed: the mark moves to the new last row
        {0, 0, {"B", "C", ""}, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        AddPlayer(0, "A");
        AddPlayer(1, "B");
        AddPlayer(2, "C");
        m_players->currentPlayer = 2;
        m_players->players[2].state = 43;
        int selected = c.selectedBefore;
        DeleteProfileKeepingScreen(*m_players, c.deleted, selected);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(SlotName(slot), c.left[slot]) << "deleted " << c.deleted;
        EXPECT_EQ(selected, c.selectedAfter) << "deleted " << c.deleted;
        EXPECT_EQ(CountProfiles(*m_players), 2);
        EXPECT_EQ(CurrentProfile(*m_players).state, 43) << "deleted " << c.deleted;
    }
}

} // namespace
