// The player slots: reset, delete, the history and its day rule, saving and loading the file.
#include "game/players/Players.h"

#include "game/players/PlayerFile.h"
#include "game/core/ErrorLog.h"
#include "tests/game/players/FixedClock.h"
#include "tests/game/text/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace {

using namespace Vel;
namespace fs = std::filesystem;

// The fixed clock's starting time. The month argument counts from 0, so 11 is December: the
// damaged-file tests expect a kept name ending ".bad-20261210-093000", and a result recorded now
// carries day 10, month 11 and year 126.
const BrokenDownTime kMorning = MakeLocalTime(2026, 11, 10, 9, 30, 0);

// Each test gets its own scratch directory, a clock pinned to kMorning that the test can move, and
// a Players store on the heap. Six slots of 896,304 bytes each in the file's layout are far too
// large for the stack.
class PlayersTest : public testing::Test {
protected:
    void AddPlayer(int slot, const char* name)
    {
        // The reset leaves the slot marked empty, as the fresh slots of a first start show.
        // Clearing the flag below is what makes the slot count for CountProfiles and
        // FirstFreeProfile.
        ResetProfile(*m_players, slot, name);
        m_players->players[size_t(slot)].empty = 0;
    }
    std::string SlotName(int slot) const { return std::string(NameOf(m_players->players[size_t(slot)])); }
    std::string Bytes(const std::string& path) const { return ScratchDir::Read(path); }

    ScratchDir m_dir;
    FixedClock m_clock{kMorning};
    std::unique_ptr<Players> m_players = std::make_unique<Players>();
};

// With no user data folder yet, loading creates six reset slots and saves them at once, together
// with the window-mode byte.
TEST_F(PlayersTest, FirstStartSavesSixFreshSlotsAtOnce)
{
    ASSERT_FALSE(fs::exists(m_dir.Path() / "userdata"));
    const LoadOutcome outcome = LoadPreferences(*m_players);
    EXPECT_EQ(outcome.kind, LoadOutcome::Kind::Created);
    ASSERT_TRUE(outcome.save.ok) << outcome.save.error;
    // 8 header bytes plus 6 slots of 896,304 bytes gives 5,377,832.
    EXPECT_EQ(fs::file_size(PlayerFilePath()), 5'377'832u);
    // The mode byte is 1 because the current player, slot 0, starts in fullscreen.
    EXPECT_EQ(Bytes(WindowModeFilePath()), std::string(1, '\x01'));

    EXPECT_EQ(m_players->currentPlayer, 0);
    EXPECT_EQ(CountProfiles(*m_players), 0);
    EXPECT_EQ(FirstFreeProfile(*m_players), 0);
    for (const PlayerProfile& p : m_players->players) {
        EXPECT_EQ(NameOf(p), "");
        EXPECT_EQ(p.birthDay, 1);
        EXPECT_EQ(p.birthMonth, 0);
        EXPECT_EQ(p.birthYear, 1970);
        EXPECT_EQ(p.sfxVolume, 0.8);
        EXPECT_EQ(p.musicVolume, 0.8);
        EXPECT_EQ(p.empty, 1);
        EXPECT_EQ(p.fullscreen, 1);
        EXPECT_EQ(p.voice, 1);
        EXPECT_EQ(p.state, 0);
        EXPECT_EQ(p.datesSet, 0);
        EXPECT_EQ(p.created, kMorning);
        EXPECT_EQ(p.lastPlayed, kMorning);
        EXPECT_EQ(p.historyCount, 0);
        EXPECT_EQ(p.history[0], ResultRecord{});
        // Checking the first and the last of the 32,000 records covers both ends of the history
        // array.
        EXPECT_EQ(p.history[kHistoryCapacity - 1].testId, -1);
        for (int t = 0; t < kTestIdCount; ++t) {
            // Tests 2, 3, 5, 12 and 16 start unlocked. Test 16 is the daily exam, which is why its
            // category is not compared with t % 4.
            const bool open = t == 2 || t == 3 || t == 5 || t == 12 || t == 16;
            EXPECT_EQ(p.testAccess[size_t(t)].locked, open ? 0 : 1) << t;
            if (t < kDailyExamId) {
                EXPECT_EQ(p.testAccess[size_t(t)].category, t % 4) << t;
            }
        }
        for (uint8_t stamp : p.stamps)
            EXPECT_EQ(stamp, 0);
    }

    // The next start reads exactly that file back.
    auto again = std::make_unique<Players>();
    EXPECT_EQ(LoadPreferences(*again).kind, LoadOutcome::Kind::Loaded);
    // Comparing encodings checks every byte, padding included, rather than the fields one by one.
    EXPECT_EQ(EncodePlayerFile(*again), EncodePlayerFile(*m_players));
}

TEST_F(PlayersTest, AGoodFileLoadsBitForBit)
{
    AddPlayer(0, "Ada");
    AddPlayer(1, "Grace");
    m_players->currentPlayer = 1;
    PlayerProfile& grace = m_players->players[1];
    // "Grace" ends at byte 5, so byte 10 lies past the terminator and still has to survive the
    // load.
    grace.name[10] = 'z'; // stray bytes after the terminator are kept too
    // A volume with many decimal digits proves the double is carried exactly, with no rounding on
    // the way.
    grace.sfxVolume = 0.1234567890123;
    // This record's day 10, month 11 and year 126 are kMorning's date. With historyCount 1 it is
    // counted, so test 4 counts as played today and test 5 does not.
    grace.history[0] = {4, 10, 11, 126, 7, 2, 63};
    grace.historyCount = 1;
    // A daylight-saving flag of -1 has to pass the load's range checks unchanged.
    grace.lastPlayed.daylightSaving = -1;
    const std::vector<uint8_t> file = EncodePlayerFile(*m_players);
    m_dir.Write("userdata/pref.dat", std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));

    auto loaded = std::make_unique<Players>();
    EXPECT_EQ(LoadPreferences(*loaded).kind, LoadOutcome::Kind::Loaded);
    EXPECT_EQ(EncodePlayerFile(*loaded), file);
    EXPECT_TRUE(PlayedToday(*loaded, 4)); // the flags come from the loaded history
    EXPECT_FALSE(PlayedToday(*loaded, 5));
}

TEST_F(PlayersTest, SaveStampsTheCurrentPlayerAndWritesTheWindowMode)
{
    AddPlayer(0, "Ada");
    AddPlayer(1, "Grace");
    m_players->currentPlayer = 1;
    // The mode file follows the current player's fullscreen flag, so this 0 is expected to show up
    // as byte 0.
    m_players->players[1].fullscreen = 0;
    const BrokenDownTime later = MakeLocalTime(2026, 11, 12, 18, 5, 9);
    m_clock.Set(later);
    ASSERT_TRUE(SavePreferences(*m_players).ok);
    // Only the current player's lastPlayed is stamped with the clock; slot 0 keeps its reset time.
    EXPECT_EQ(m_players->players[1].lastPlayed, later);
    EXPECT_EQ(m_players->players[0].lastPlayed, kMorning);
    EXPECT_EQ(Bytes(WindowModeFilePath()), std::string(1, '\0'));
    const std::vector<uint8_t> expected = EncodePlayerFile(*m_players);
    EXPECT_EQ(Bytes(PlayerFilePath()), std::string(expected.begin(), expected.end()));

    // The mode file is replaced only when its byte changes (each write makes a new file).
    const auto inode = [] {
        struct stat st {};
        return ::stat(WindowModeFilePath().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto before = inode();
    ASSERT_TRUE(SavePreferences(*m_players).ok);
    EXPECT_EQ(inode(), before);
    m_players->players[1].fullscreen = 1;
    ASSERT_TRUE(SavePreferences(*m_players).ok);
    EXPECT_EQ(Bytes(WindowModeFilePath()), std::string(1, '\1'));
}

TEST_F(PlayersTest, AFailedSaveIsReportedAndToldOnce)
{
    // A plain file named "userdata" is in the way of the folder, so every save must fail.
    m_dir.Write("userdata", "a file where the folder should be");
    const SaveResult first = SavePreferences(*m_players);
    EXPECT_FALSE(first.ok);
    EXPECT_FALSE(first.error.empty());
    // The player is told about the first failure only; the second failure is still reported as not
    // ok.
    EXPECT_TRUE(first.tellPlayer);
    const SaveResult second = SavePreferences(*m_players);
    EXPECT_FALSE(second.ok);
    EXPECT_FALSE(second.tellPlayer);
}

TEST_F(PlayersTest, DeleteMovesLaterPlayersDown)
{
    for (int slot = 0; slot < 4; ++slot)
        AddPlayer(slot, std::string(1, char('A' + slot)).c_str());
    // Slot 3 gets a history record so the test can show the whole profile moves down, not just its
    // name.
    m_players->players[3].historyCount = 1;
    m_players->players[3].history[0] = {1, 2, 3, 4, 5, 6, 7};
    m_players->currentPlayer = 3;

    // Deleting slot 2 moves D from slot 3 into slot 2 and leaves slots 3 to 5 empty.
    DeleteProfile(*m_players, 2);
    EXPECT_EQ(SlotName(0), "A");
    EXPECT_EQ(SlotName(1), "B");
    EXPECT_EQ(SlotName(2), "D");
    EXPECT_EQ(m_players->players[2].history[0], (ResultRecord{1, 2, 3, 4, 5, 6, 7}));
    for (int slot = 3; slot < kPlayerSlots; ++slot) {
        EXPECT_EQ(m_players->players[size_t(slot)].empty, 1) << slot;
        EXPECT_EQ(SlotName(slot), "") << slot;
    }
    // The current player index is not changed, even though slot 3 is now empty.
    EXPECT_EQ(m_players->currentPlayer, 3); // keeps its number
    EXPECT_EQ(CountProfiles(*m_players), 3);
    EXPECT_EQ(FirstFreeProfile(*m_players), 3);

    DeleteProfile(*m_players, -1); // not a slot: nothing happens
    DeleteProfile(*m_players, 6);
    EXPECT_EQ(CountProfiles(*m_players), 3);

    // Filling every slot makes FirstFreeProfile return -1. Deleting slot 5 then has nothing to
    // move down, so slot 4 keeps "X".
    for (int slot = 3; slot < kPlayerSlots; ++slot)
        AddPlayer(slot, "X");
    EXPECT_EQ(FirstFreeProfile(*m_players), -1);
    DeleteProfile(*m_players, 5); // the last slot is only reset
    EXPECT_EQ(FirstFreeProfile(*m_players), 5);
    EXPECT_EQ(SlotName(4), "X");
}

TEST_F(PlayersTest, ResetKeepsAtMost31BytesOfTheName)
{
    // The name field is 32 bytes, so 40 bytes are cut to 31 and byte 31 holds the terminator.
    ResetProfile(*m_players, 0, std::string(40, 'n'));
    EXPECT_EQ(NameOf(m_players->players[0]), std::string(31, 'n'));
    EXPECT_EQ(m_players->players[0].name[31], '\0');
}

TEST_F(PlayersTest, LastGradeIsTheNewestCountedRecordOfTheTest)
{
    // The current player is 0 by default, so LastGrade reads this profile.
    PlayerProfile& p = m_players->players[0];
    EXPECT_EQ(LastGrade(*m_players, 4), -1);
    p.history[0] = {4, 1, 0, 126, 0, 0, 40};
    p.history[1] = {7, 2, 0, 126, 0, 0, 99};
    p.history[2] = {4, 3, 0, 126, 0, 0, 55};
    // With historyCount 3 only records 0 to 2 are searched. Test 4 is found at records 0 and 2,
    // and the newer one gives 55.
    p.history[3] = {4, 4, 0, 126, 0, 0, 10}; // outside the counted range
    p.historyCount = 3;
    EXPECT_EQ(LastGrade(*m_players, 4), 55);
    EXPECT_EQ(LastGrade(*m_players, 7), 99);
    EXPECT_EQ(LastGrade(*m_players, 5), -1);
}

TEST_F(PlayersTest, KeepsTheFirstResultOfATestPerDayAndPlayer)
{
    // The two times are a minute apart but fall on different dates, so the test checks that "a
    // day" means the local calendar date.
    const BrokenDownTime beforeMidnight = MakeLocalTime(2026, 11, 10, 23, 59, 30);
    const BrokenDownTime afterMidnight = MakeLocalTime(2026, 11, 11, 0, 0, 30);
    const struct {
        const char* name;
        BrokenDownTime secondTime;
        int secondPlayer;
        int recordsOfPlayer0;
    } cases[] = {
        {"same day, same player", beforeMidnight, 0, 1},
        {"past midnight", afterMidnight, 0, 2},
        {"another player", beforeMidnight, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_players = std::make_unique<Players>();
        AddPlayer(0, "Ada");
        AddPlayer(1, "Grace");
        m_clock.Set(beforeMidnight);
        // The flags are refreshed before any result exists. A refused second result on the same
        // day therefore shows that RecordResult marks the test as played by itself.
        RefreshPlayedToday(*m_players); // the flags as the game starts: before either result
        ASSERT_EQ(RecordResult(*m_players, {8, 10, 2, 70}).recordIndex, 0);

        // Removing the file means its reappearance shows whether the second result was saved.
        fs::remove(PlayerFilePath());
        m_clock.Set(c.secondTime);
        m_players->currentPlayer = c.secondPlayer;
        const RecordOutcome second = RecordResult(*m_players, {8, 12, 1, 80});
        // Only the same player on the same date is refused. A new date, or a different player,
        // gets a new record.
        const bool recorded = c.secondPlayer != 0 || c.recordsOfPlayer0 == 2;
        EXPECT_EQ(second.recordIndex >= 0, recorded);
        EXPECT_EQ(fs::exists(PlayerFilePath()), recorded); // saved only when recorded

        const PlayerProfile& p0 = m_players->players[0];
        EXPECT_EQ(p0.historyCount, c.recordsOfPlayer0);
        EXPECT_EQ(p0.history[0].grade, 70); // the first result of the day stays
        EXPECT_EQ(p0.history[0].day, 10);
        if (c.recordsOfPlayer0 == 2) {
            EXPECT_EQ(p0.history[1].day, 11);
            EXPECT_EQ(p0.history[1].grade, 80);
        }
        EXPECT_EQ(m_players->players[1].historyCount, c.secondPlayer == 1 ? 1 : 0);
        // By the end of every case, test 8 counts as played today for whichever player is current.
        EXPECT_TRUE(PlayedToday(*m_players, 8));
    }
}

TEST_F(PlayersTest, RecordFillsTheRecordAndChecksStampsBeforeSaving)
{
    AddPlayer(0, "Ada");
    bool savedBeforeStamps = true;
    ResultRecord seen;
    // The record's date fields come from the clock. The call's 3 and 4 land in the two fields
    // before the grade, and 61 becomes the grade.
    const RecordOutcome outcome = RecordResult(*m_players, {kDailyExamId, 3, 4, 61}, [&](const ResultRecord& r) {
        seen = r;
        // The file must not exist yet inside the callback, which proves stamps are checked before
        // the save.
        savedBeforeStamps = fs::exists(PlayerFilePath());
    });
    EXPECT_EQ(outcome.recordIndex, 0);
    EXPECT_TRUE(outcome.save.ok);
    EXPECT_EQ(seen, (ResultRecord{kDailyExamId, 10, 11, 126, 3, 4, 61}));
    EXPECT_FALSE(savedBeforeStamps);
    // Ids 17 and -1 fall outside the tests, so they give index -1 and leave historyCount at 1.
    EXPECT_EQ(RecordResult(*m_players, {17, 1, 1, 1}).recordIndex, -1); // not a test
    EXPECT_EQ(RecordResult(*m_players, {-1, 1, 1, 1}).recordIndex, -1);
    EXPECT_EQ(m_players->players[0].historyCount, 1);
}

TEST_F(PlayersTest, HistoryStopsCountingAt31999)
{
    PlayerProfile& p = m_players->players[0];
    // The count is set to 31,998, so the next result goes to index 31,998 and the count reaches
    // its limit of 31,999.
    p.historyCount = kHistoryCountLimit - 1;
    int stampChecks = 0;
    auto countStamps = [&](const ResultRecord&) { ++stampChecks; };

    EXPECT_EQ(RecordResult(*m_players, {0, 1, 0, 20}, countStamps).recordIndex, 31998);
    EXPECT_EQ(p.historyCount, 31999);
    // Once the count is at its limit, each new result is written to the last array slot, 31,999,
    // and the count does not grow.
    EXPECT_EQ(RecordResult(*m_players, {1, 1, 0, 30}, countStamps).recordIndex, 31999);
    EXPECT_EQ(p.historyCount, 31999);
    m_clock.Set(MakeLocalTime(2026, 11, 11));
    // A result on the next day replaces the one already in slot 31,999.
    EXPECT_EQ(RecordResult(*m_players, {2, 1, 0, 40}, countStamps).recordIndex, 31999); // overwrites
    EXPECT_EQ(p.historyCount, 31999);
    EXPECT_EQ(p.history[31999].testId, 2);
    EXPECT_EQ(p.history[31999].grade, 40);
    EXPECT_EQ(stampChecks, 3);          // the uncounted results still earn stamps
    // Slot 31,999 lies outside the counted range, so LastGrade skips it. Test 0's grade at 31,998
    // is still counted.
    EXPECT_EQ(LastGrade(*m_players, 2), -1); // but appear nowhere else
    EXPECT_EQ(LastGrade(*m_players, 0), 20);
}

struct DamageCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    // A short piece of text that the load's message must contain.
    const char* problem; // part of the message
    // Damaged: refused whole, fresh slots. Repaired: the slot is mended or emptied alone and
    // the player in slot 0 stays.
    LoadOutcome::Kind kind = LoadOutcome::Kind::Repaired;
};

// Writes the value little-endian; for example, -1 becomes four 0xFF bytes.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
}

// The layout's start of the given slot plus a field offset within that slot.
size_t SlotField(int slot, size_t field) { return PlayerFileLayout::SlotOffset(slot) + field; }

TEST_F(PlayersTest, ADamagedFileIsKeptAsideAndOnlyWhatIsBrokenIsLost)
{
    namespace L = PlayerFileLayout;
    // Damage to the file's size or to currentPlayer refuses the whole file. Damage inside one slot
    // is repaired in that slot alone.
    const DamageCase cases[] = {
        {"short file", [](auto& b) { b.resize(1000); }, "1000 bytes instead of 5377832", LoadOutcome::Kind::Damaged},
        {"one byte more", [](auto& b) { b.push_back(0); }, "5377833 bytes", LoadOutcome::Kind::Damaged},
        {"currentPlayer 6", [](auto& b) { PutInt(b, L::kCurrentPlayer, 6); }, "currentPlayer 6 outside 0..5",
         LoadOutcome::Kind::Damaged},
        {"currentPlayer -1", [](auto& b) { PutInt(b, L::kCurrentPlayer, -1); }, "currentPlayer -1",
         LoadOutcome::Kind::Damaged},
        {"historyCount 32000", [](auto& b) { PutInt(b, SlotField(4, L::kHistoryCount), 32000); },
         "slot 4: historyCount 32000 outside 0..31999"},
        {"historyCount -1", [](auto& b) { PutInt(b, SlotField(0, L::kHistoryCount), -1); }, "historyCount -1"},
        {"state 48", [](auto& b) { PutInt(b, SlotField(1, L::kState), 48); }, "slot 1: state 48"},
        {"name without terminator", [](auto& b) { std::memset(&b[SlotField(5, L::kName)], 'A', 32); },
         "slot 5: name without its terminator"},
        {"volume not a number",
         [](auto& b) {
             const double nan = std::numeric_limits<double>::quiet_NaN();
             std::memcpy(&b[SlotField(2, L::kSfxVolume)], &nan, 8);
         },
         "slot 2: a volume outside 0..1"},
        {"empty byte 2", [](auto& b) { b[SlotField(3, L::kEmpty)] = 2; }, "slot 3: a yes/no byte"},
        {"created month 12", [](auto& b) { PutInt(b, SlotField(0, L::kCreated + 16), 12); }, "created: month"},
        {"counted record graded 101",
         [](auto& b) {
             // Makes one counted record for test 3 on day 1, with a grade of 101 at offset +24
             // inside the record.
             PutInt(b, SlotField(0, L::kHistoryCount), 1);
             PutInt(b, SlotField(0, L::kHistory), 3);
             PutInt(b, SlotField(0, L::kHistory + 4), 1);
             PutInt(b, SlotField(0, L::kHistory + 24), 101);
         },
         "slot 0 (Ada): history record 0"},
    };
    AddPlayer(0, "Ada");
    const std::vector<uint8_t> good = EncodePlayerFile(*m_players);
    // The kept copy's name comes from the fixed clock, so every case expects the same name.
    const std::string kept = PlayerFilePath() + ".bad-20261210-093000";
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's copy is removed so that the name is free again. Otherwise the load
        // would add a "-1" suffix, as the last test shows.
        fs::remove(kept);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        const std::string damaged(bytes.begin(), bytes.end());
        m_dir.Write("userdata/pref.dat", damaged);

        auto loaded = std::make_unique<Players>();
        const LoadOutcome outcome = LoadPreferences(*loaded);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_NE(outcome.message.find(c.problem), std::string::npos) << outcome.message;
        EXPECT_EQ(outcome.keptAs, kept);
        EXPECT_EQ(Bytes(kept), damaged);
        // The error log holds exactly the message the load returns.
        EXPECT_EQ(Bytes(ErrorLogPath()), outcome.message);
        EXPECT_NE(outcome.message.find(kept), std::string::npos);
        EXPECT_EQ(loaded->currentPlayer, 0);
        EXPECT_EQ(CountProfiles(*loaded), c.kind == LoadOutcome::Kind::Damaged ? 0 : 1);
        // A refused file leaves only fresh slots. A repair keeps Ada, even when the damage was in
        // her own slot 0.
        EXPECT_EQ(NameOf(loaded->players[0]), c.kind == LoadOutcome::Kind::Damaged ? "" : "Ada");
        // What is in use was saved and loads cleanly.
        EXPECT_TRUE(outcome.save.ok);
        auto next = std::make_unique<Players>();
        // The repaired or fresh store was saved, so the next start loads it without complaint.
        EXPECT_EQ(LoadPreferences(*next).kind, LoadOutcome::Kind::Loaded);
    }
}

TEST_F(PlayersTest, AKeptFileIsNeverOverwritten)
{
    const std::string base = PlayerFilePath() + ".bad-20261210-093000";
    m_dir.Write("userdata/pref.dat.bad-20261210-093000", "kept earlier");
    m_dir.Write("userdata/pref.dat", "damaged again");
    const LoadOutcome outcome = LoadPreferences(*m_players);
    EXPECT_EQ(outcome.kind, LoadOutcome::Kind::Damaged);
    // Because the dated name is already taken, the new copy gets "-1" added and the earlier copy
    // keeps its bytes.
    EXPECT_EQ(outcome.keptAs, base + "-1");
    EXPECT_EQ(Bytes(base), "kept earlier");
    EXPECT_EQ(Bytes(base + "-1"), "damaged again");
}

} // namespace
