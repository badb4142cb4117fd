// Bad player files: each checked field at its limit is sound and one past it is damage naming
// the field; damage in one slot is mended or emptied there alone while the other players load
// as they were; what is not a player file is refused whole; and every damaged file is kept
// byte for byte.
#include "game/players/PlayerFile.h"
#include "game/players/Players.h"
#include "game/core/ErrorLog.h"
#include "game/text/TextTable.h"
#include "tests/game/players/FixedClock.h"
#include "tests/game/text/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sys/stat.h>

namespace {

using namespace Vel;
namespace L = PlayerFileLayout;

const BrokenDownTime kNow = MakeLocalTime(2026, 11, 10, 9, 30, 0);

// Builds the smallest sound file used as a base: every slot is reset with an empty name, and only
// slot 1 holds a player, Ada, with one history record. The fixed clock makes the dates that the
// resets write the same on every run, so the encoded bytes never change between runs.
std::vector<uint8_t> GoodFile()
{
    FixedClock clock(kNow);
    auto players = std::make_unique<Players>();
    for (int slot = 0; slot < kPlayerSlots; ++slot)
        ResetProfile(*players, slot, "");
    ResetProfile(*players, 1, "Ada");
    players->players[1].empty = 0;
    players->players[1].history[0] = {2, 10, 11, 126, 12, 3, 80};
    players->players[1].historyCount = 1;
    return EncodePlayerFile(*players);
}

// Writes the value's low 32 bits little-endian, low byte first. Negative values pass through
// uint64_t as two's complement, so -1 writes FF FF FF FF and the decoder reads back exactly -1.
void PutI32(std::vector<uint8_t>& b, size_t at, int64_t value)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(uint64_t(value) >> (8 * i));
}

// Copies the double's raw 8 bytes in host byte order, so NaN and the infinities reach the decoder
// unchanged.
void PutF64(std::vector<uint8_t>& b, size_t at, double value) { std::memcpy(&b[at], &value, 8); }

// Slot 1 holds the player, so a check that only looked at slot 0 would miss these.
size_t Field(size_t offset) { return L::SlotOffset(1) + offset; }

// Decodes with the strict DecodePlayerFile, which mends nothing. Each case writes its limit and
// then its past value into a fresh copy of the good file. The limit must load; the past value must
// be refused with the field's name in the problem text.
TEST(BadFileTest, EachCheckedFieldLoadsAtItsLimitAndIsRefusedOnePast)
{
    enum Width { I32, U8, F64 };
    struct Case {
        // Matched as a substring of the problem text, so several cases can share one label, as
        // "yes/no" and "volume" do.
        const char* field; // also part of the refusal
        size_t at;
        Width width;
        double limit; // the last value that loads
        double past;  // the first that is refused
    };
    // Base offsets of the two time stamps and of the first history record inside slot 1. The cases
    // add a field offset to these, such as +8 for the hours of a time stamp.
    const size_t created = Field(L::kCreated);
    const size_t lastPlayed = Field(L::kLastPlayed);
    const size_t record = Field(L::kHistory);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The pairs test both ends of each range. Months run 0..11 and days 1..31; for yes/no bytes,
    // any value above 1 is damage. NaN and infinity are refused as volumes even though no ordered
    // limit excludes them. The historyCount pair is 1 against -1 because the good file holds
    // exactly one record.
    const Case cases[] = {
        {"currentPlayer", L::kCurrentPlayer, I32, 5, 6},
        {"currentPlayer", L::kCurrentPlayer, I32, 0, -1},
        {"birthDay", Field(L::kBirthDay), I32, 31, 32},
        {"birthDay", Field(L::kBirthDay), I32, 1, 0},
        {"birthMonth", Field(L::kBirthMonth), I32, 11, 12},
        {"birthMonth", Field(L::kBirthMonth), I32, 0, -1},
        {"birthYear", Field(L::kBirthYear), I32, 9999, 10000},
        {"birthYear", Field(L::kBirthYear), I32, 0, -1},
        {"created: seconds", created + 0, I32, 60, 61},
        {"created: minutes", created + 4, I32, 59, 60},
        {"created: hours", created + 8, I32, 23, 24},
        {"created: day of month", created + 12, I32, 31, 32},
        {"created: month", created + 16, I32, 11, 12},
        {"created: day of week", created + 24, I32, 6, 7},
        {"created: day of year", created + 28, I32, 365, 366},
        {"lastPlayed: day of month", lastPlayed + 12, I32, 1, 0},
        {"lastPlayed: hours", lastPlayed + 8, I32, 0, -1},
        {"yes/no", Field(L::kDatesSet), U8, 1, 2},
        {"yes/no", Field(L::kEmpty), U8, 1, 2},
        {"yes/no", Field(L::kFullscreen), U8, 1, 255},
        {"yes/no", Field(L::kVoice), U8, 1, 2},
        {"locked", Field(L::kTestAccess + 16 * L::kTestAccessSize + 4), U8, 1, 2},
        {"stamp", Field(L::kStamps + 9), U8, 1, 2},
        {"volume", Field(L::kSfxVolume), F64, 1.0, std::nextafter(1.0, 2.0)},
        {"volume", Field(L::kMusicVolume), F64, 0.0, -0.001},
        {"volume", Field(L::kMusicVolume), F64, 0.0, nan},
        {"volume", Field(L::kSfxVolume), F64, 0.0, std::numeric_limits<double>::infinity()},
        {"state", Field(L::kState), I32, 47, 48},
        {"state", Field(L::kState), I32, 0, -1},
        {"historyCount", Field(L::kHistoryCount), I32, 1, -1},
        {"history record 0", record + 0, I32, 16, 17},
        {"history record 0", record + 0, I32, 0, -1},
        {"history record 0", record + 4, I32, 31, 32},
        {"history record 0", record + 8, I32, 11, 12},
        {"history record 0", record + 16, I32, 0, -1},
        {"history record 0", record + 20, I32, 0, -1},
        {"history record 0", record + 24, I32, 100, 101},
    };
    // The unaltered file must load first, or every later refusal would prove nothing.
    const std::vector<uint8_t> good = GoodFile();
    // One Players object is reused for every decode; each case starts from a fresh copy of the
    // bytes, not from a fresh store.
    auto players = std::make_unique<Players>();
    std::string problem;
    ASSERT_TRUE(DecodePlayerFile(good.data(), good.size(), *players, problem)) << problem;
    for (const Case& c : cases) {
        // to_string prints the past value, so a NaN case shows as "nan" in a failure trace.
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.past));
        // Limit and past values go through the same write path, so a failure can only come from
        // the value itself.
        for (const double value : {c.limit, c.past}) {
            std::vector<uint8_t> bytes = good;
            // I32 values are cast through int64_t so that negative limits such as -1 keep their
            // sign before PutI32 truncates them to 32 bits.
            if (c.width == I32)
                PutI32(bytes, c.at, int64_t(value));
            else if (c.width == U8)
                bytes[c.at] = uint8_t(value);
            else
                PutF64(bytes, c.at, value);
            // Cleared so the substring check below only sees text from this decode.
            problem.clear();
            const bool loaded = DecodePlayerFile(bytes.data(), bytes.size(), *players, problem);
            if (value == c.limit) {
                EXPECT_TRUE(loaded) << problem;
            } else {
                EXPECT_FALSE(loaded);
                EXPECT_NE(problem.find(c.field), std::string::npos) << problem;
            }
        }
    }
    // The history count at its limit loads too; records past the count are never checked.
    std::vector<uint8_t> full = good;
    // Raises the count to its limit and fills every counted record with a valid test id and day 1.
    // Day 0 would be refused, since days start at 1.
    PutI32(full, Field(L::kHistoryCount), kHistoryCountLimit);
    for (int i = 0; i < kHistoryCountLimit; ++i) {
        PutI32(full, record + size_t(i) * L::kResultRecordSize, i % kTestIdCount);
        PutI32(full, record + size_t(i) * L::kResultRecordSize + 4, 1); // day 1
    }
    // The slot just past the count gets an id of 99, far out of range. The file must still load,
    // which shows that records beyond the count are never read.
    PutI32(full, record + size_t(kHistoryCountLimit) * L::kResultRecordSize, 99); // uncounted
    EXPECT_TRUE(DecodePlayerFile(full.data(), full.size(), *players, problem)) << problem;
    // One more than the limit is refused even though every record it would take in is valid.
    PutI32(full, Field(L::kHistoryCount), kHistoryCountLimit + 1);
    EXPECT_FALSE(DecodePlayerFile(full.data(), full.size(), *players, problem));
}

// Each way the main file can be unusable must end in Restored from the backup. The damaged bytes
// must be kept under the time-stamped name and the backup left untouched.
TEST(BadFileTest, EveryKindOfDamagedFileIsKeptAndTheBackupTakesOver)
{
    ScratchDir dir;
    FixedClock clock(kNow);
    const std::vector<uint8_t> good = GoodFile();
    const std::string backup(good.begin(), good.end());
    // A fixed seed makes the "random" cases the same bytes on every run.
    std::mt19937 random(20261210);
    auto randomBytes = [&](size_t size) {
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = char(random());
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cases cover lengths of zero, one, one short, one over, and far too large, plus
    // right-sized noise, odd-sized noise and plain text. The 10u << 20 case is 10,485,760 zero
    // bytes.
    const Case cases[] = {
        {"0 bytes", ""},
        {"1 byte", "\x01"},
        {"size minus one", backup.substr(0, backup.size() - 1)},
        {"size plus one", backup + '\0'},
        {"10 MiB", std::string(10u << 20, '\0')},
        {"random bytes of the right size", randomBytes(kPlayerFileSize)},
        {"random bytes", randomBytes(4099)},
        {"a text file", "currentPlayer=0\nname=Ada\n"},
    };
    // The suffix is the fixed clock's time, so every case expects the same kept name. Months run
    // 0..11 in BrokenDownTime, and the name shows month 11 as 12.
    const std::string kept = PlayerFilePath() + ".bad-20261210-093000";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole folder is wiped between cases. Otherwise the previous case's kept file would
        // already occupy the same time-stamped name.
        std::filesystem::remove_all(dir.Path() / "userdata");
        dir.Write("userdata/pref.dat", c.bytes);
        dir.Write("userdata/pref.dat.bak", backup);

        auto players = std::make_unique<Players>();
        const LoadOutcome outcome = LoadPreferences(*players);
        EXPECT_EQ(outcome.kind, LoadOutcome::Kind::Restored) << outcome.message;
        EXPECT_EQ(NameOf(players->players[1]), "Ada");
        EXPECT_EQ(outcome.keptAs, kept);
        // Compared as whole strings, so even the 0-byte case must leave an empty kept file rather
        // than none.
        EXPECT_TRUE(ScratchDir::Read(kept) == c.bytes) << "the damaged file changed";
        EXPECT_TRUE(ScratchDir::Read(PlayerBackupPath()) == backup);
        // The restored players are saved again, and that save must succeed.
        EXPECT_TRUE(outcome.save.ok) << outcome.save.error;
    }

    // Neither a folder nor a pipe in the file's place stops the start (a pipe would block a
    // plain open); both are moved aside like any damaged file.
    for (const bool pipe : {false, true}) {
        // Only the backup is written here; the main path is then taken by a folder or by a FIFO
        // made with mkfifo.
        std::filesystem::remove_all(dir.Path() / "userdata");
        dir.Write("userdata/pref.dat.bak", backup);
        if (pipe)
            ASSERT_EQ(::mkfifo(PlayerFilePath().c_str(), 0644), 0);
        else
            std::filesystem::create_directory(PlayerFilePath());
        auto players = std::make_unique<Players>();
        const LoadOutcome outcome = LoadPreferences(*players);
        EXPECT_EQ(outcome.kind, LoadOutcome::Kind::Restored) << outcome.message;
        // The message must name the cause, not just report a size or read failure.
        EXPECT_NE(outcome.message.find("not a plain file"), std::string::npos) << outcome.message;
        // The kept entry keeps its type, so the folder or pipe was moved aside rather than copied
        // or read.
        EXPECT_EQ(std::filesystem::status(kept).type(),
                  pipe ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
    }
}

// Six players; slot 3 (Dan) has four results, then unused records.
std::unique_ptr<Players> SixPlayers()
{
    // The fixed clock gives each reset the same created and last-played stamps, so profiles built
    // here compare equal to profiles rebuilt under the same clock.
    FixedClock clock(kNow);
    auto players = std::make_unique<Players>();
    const char* names[kPlayerSlots] = {"Ada", "Bob", "Cleo", "Dan", "Eve", "Fay"};
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        ResetProfile(*players, slot, names[slot]);
        PlayerProfile& p = players->players[size_t(slot)];
        p.empty = 0;
        p.datesSet = 1;
        p.birthDay = 10 + slot;
        p.birthYear = 1950 + slot;
        // Each player gets one record whose first field is the slot number, so the six slots
        // differ and a mix-up between slots fails the equality checks.
        p.history[0] = {slot, 2, 3, 126, 10 + slot, 1, 60 + slot};
        p.historyCount = 1;
    }
    // Dan differs from the defaults in fullscreen and effects volume, so a mend that reset the
    // whole slot would fail the comparison instead of passing by chance.
    players->currentPlayer = 3;
    PlayerProfile& dan = players->players[3];
    dan.fullscreen = 0;
    dan.sfxVolume = 0.3;
    dan.history[1] = {5, 3, 3, 126, 7, 2, 55};
    dan.history[2] = {16, 4, 3, 126, 0, 0, 71};
    dan.history[3] = {2, 5, 3, 126, 20, 0, 98};
    // Records 4 onwards stay as the reset left them; these unused records are what later tests
    // rely on to recover a count.
    dan.historyCount = 4;
    return players;
}

// Dan is in slot 3, the slot that the mending tests damage.
size_t DanField(size_t offset) { return L::SlotOffset(3) + offset; }

// Checks that damage in one slot changed no other slot and did not change the file-wide current
// player. Profiles are compared with operator== as whole values.
void ExpectOthersAsTheyWere(const Players& loaded, const Players& original, int damagedSlot)
{
    EXPECT_EQ(loaded.currentPlayer, original.currentPlayer);
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        if (slot != damagedSlot) {
            EXPECT_TRUE(loaded.players[size_t(slot)] == original.players[size_t(slot)]) << "slot " << slot;
        }
    }
}

// The damage function alters a copy of the file's bytes. The mended function alters a copy of
// Dan's original profile into the state expected after loading.
struct SlotDamage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    // Dan's record as it should be after the repair, worked out from the rule for that field.
    std::function<void(PlayerProfile&)> mended;
};

// Uses ReadPlayerFile, the mending reader. One out-of-range field in Dan's slot must give back a
// usable file. Dan's slot is marked Repaired with one fault, and every other slot is Sound.
TEST(BadFileTest, OneBadFieldInASlotCostsOnlyThatField)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each helper returns a damage function that writes at an offset inside Dan's slot, so the
    // cases below list only the field and the value.
    const auto i32 = [](size_t at, int64_t v) { return [at, v](std::vector<uint8_t>& b) { PutI32(b, DanField(at), v); }; };
    const auto u8 = [](size_t at, uint8_t v) { return [at, v](std::vector<uint8_t>& b) { b[DanField(at)] = v; }; };
    const auto f64 = [](size_t at, double v) { return [at, v](std::vector<uint8_t>& b) { PutF64(b, DanField(at), v); }; };
    // The expected mends follow a few rules. Numbers past a limit clamp to the nearer end: a
    // birthYear of 1,000,000 becomes 9999 and a birthDay of 0 becomes 1. A yes/no byte above 1
    // becomes 1. An owlSpeed, an effects volume that is not a number, and a state out of range go
    // to their defaults. Volumes out of range, including minus infinity, clamp to 0.0 or 1.0.
    const SlotDamage cases[] = {
        {"birthYear 1,000,000", i32(L::kBirthYear, 1'000'000), [](PlayerProfile& p) { p.birthYear = 9999; }},
        {"birthYear -5", i32(L::kBirthYear, -5), [](PlayerProfile& p) { p.birthYear = 0; }},
        {"birthDay 0", i32(L::kBirthDay, 0), [](PlayerProfile& p) { p.birthDay = 1; }},
        {"birthDay 40", i32(L::kBirthDay, 40), [](PlayerProfile& p) { p.birthDay = 31; }},
        {"birthMonth 12", i32(L::kBirthMonth, 12), [](PlayerProfile& p) { p.birthMonth = 11; }},
        {"created hours 24", i32(L::kCreated + 8, 24), [](PlayerProfile& p) { p.created.hours = 23; }},
        {"lastPlayed day of year -1", i32(L::kLastPlayed + 28, -1), [](PlayerProfile& p) { p.lastPlayed.dayOfYear = 0; }},
        {"datesSet 7", u8(L::kDatesSet, 7), [](PlayerProfile& p) { p.datesSet = 1; }},
        {"fullscreen 255", u8(L::kFullscreen, 255), [](PlayerProfile& p) { p.fullscreen = 1; }},
        {"voice 2", u8(L::kVoice, 2), [](PlayerProfile& p) { p.voice = 1; }},
        {"owlSpeed 3", u8(L::kOwlSpeed, 3), [](PlayerProfile& p) { p.owlSpeed = kOwlSpeedNormal; }},
        {"test 4 locked 9", u8(L::kTestAccess + 4 * L::kTestAccessSize + 4, 9),
         [](PlayerProfile& p) { p.testAccess[4].locked = 1; }},
        {"stamp 3 holds 200", u8(L::kStamps + 2, 200), [](PlayerProfile& p) { p.stamps[2] = 1; }},
        {"sfxVolume not a number", f64(L::kSfxVolume, nan), [](PlayerProfile& p) { p.sfxVolume = 0.8; }},
        {"musicVolume 1.5", f64(L::kMusicVolume, 1.5), [](PlayerProfile& p) { p.musicVolume = 1.0; }},
        {"musicVolume minus infinity", f64(L::kMusicVolume, -inf), [](PlayerProfile& p) { p.musicVolume = 0.0; }},
        {"state 48", i32(L::kState, 48), [](PlayerProfile& p) { p.state = 0; }},
        {"state -3", i32(L::kState, -3), [](PlayerProfile& p) { p.state = 0; }},
        {"name without its terminator", [](std::vector<uint8_t>& b) { std::memset(&b[DanField(L::kName)], 'Z', 32); },
         [](PlayerProfile& p) { SetName(p, std::string(31, 'Z')); }},
        {"record 1 graded 900", i32(L::kHistory + 1 * L::kResultRecordSize + 24, 900),
         [](PlayerProfile& p) {
             // Record 1 is dropped and records 2 and 3 move up one place, so the count falls from
             // 4 to 3 and the last place is cleared to a default record.
             p.history[1] = {16, 4, 3, 126, 0, 0, 71};
             p.history[2] = {2, 5, 3, 126, 20, 0, 98};
             p.history[3] = ResultRecord{};
             p.historyCount = 3;
         }},
        {"record 3 with month 12", i32(L::kHistory + 3 * L::kResultRecordSize + 8, 12),
         [](PlayerProfile& p) {
             // The last record in use is bad, so nothing moves up; it is cleared and the count
             // drops to 3.
             p.history[3] = ResultRecord{};
             p.historyCount = 3;
         }},
        // The four records in use are followed by unused ones: that is where the count ended.
        {"historyCount 1,000,000", i32(L::kHistoryCount, 1'000'000), [](PlayerProfile&) {}},
        {"historyCount -7", i32(L::kHistoryCount, -7), [](PlayerProfile&) {}},
    };
    // The original store is kept so each case can be compared with it after damage and repair.
    const auto original = SixPlayers();
    const std::vector<uint8_t> good = EncodePlayerFile(*original);
    auto loaded = std::make_unique<Players>();
    for (const SlotDamage& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy of the good bytes, so no damage carries over to the
        // next case.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        const PlayerFileCheck check = ReadPlayerFile(bytes.data(), bytes.size(), *loaded);
        ASSERT_TRUE(check.usable) << check.problem;
        ExpectOthersAsTheyWere(*loaded, *original, 3);
        // The expected profile starts as Dan's original and takes only the one mend the case
        // describes.
        PlayerProfile expected = original->players[3];
        c.mended(expected);
        EXPECT_TRUE(loaded->players[3] == expected);
        const SlotRepair& dan = check.slots[3];
        EXPECT_EQ(dan.kind, SlotRepair::Kind::Repaired);
        EXPECT_TRUE(dan.heldPlayer);
        EXPECT_EQ(dan.faults.size(), 1u) << check.Describe();
        // With no terminator, the repair report cannot give Dan's name, so it reports an empty
        // name. The profile itself keeps the first 31 'Z' characters.
        EXPECT_EQ(dan.name, std::string(c.name) == "name without its terminator" ? "" : "Dan");
        for (int slot = 0; slot < kPlayerSlots; ++slot) {
            if (slot != 3) {
                EXPECT_EQ(check.slots[size_t(slot)].kind, SlotRepair::Kind::Sound);
            }
        }

        // The mended store saves as a sound file: nothing is mended again at the next start.
        const std::vector<uint8_t> saved = EncodePlayerFile(*loaded);
        std::string problem;
        EXPECT_TRUE(DecodePlayerFile(saved.data(), saved.size(), *loaded, problem)) << problem;
    }
}

// A slot judged beyond repair is reset to an empty profile and marked Emptied. The other five
// players must stay exactly as they were.
TEST(BadFileTest, ASlotTooDamagedToTrustIsEmptiedAlone)
{
    std::mt19937 random(31);
    // Four faults in one slot are enough to empty it; the end of this test shows that three faults
    // are still mended.
    const SlotDamage cases[] = {
        {"empty byte 2", [](std::vector<uint8_t>& b) { b[DanField(L::kEmpty)] = 2; }, nullptr},
        {"four fields broken at once",
         [](std::vector<uint8_t>& b) {
             PutI32(b, DanField(L::kBirthDay), 0);
             PutI32(b, DanField(L::kBirthMonth), 12);
             PutI32(b, DanField(L::kState), 99);
             b[DanField(L::kVoice)] = 5;
         },
         nullptr},
        {"history count and most records garbage",
         [](std::vector<uint8_t>& b) {
             PutI32(b, DanField(L::kHistoryCount), 1'000'000);
             std::memset(&b[DanField(L::kHistory)], 0x7F, 10 * L::kResultRecordSize);
         },
         nullptr},
        {"the whole slot random bytes",
         [&random](std::vector<uint8_t>& b) {
             for (size_t i = 0; i < L::kProfileSize; ++i)
                 b[L::SlotOffset(3) + i] = uint8_t(random());
         },
         nullptr},
    };
    const auto original = SixPlayers();
    const std::vector<uint8_t> good = EncodePlayerFile(*original);
    // Builds the profile a reset produces under the same fixed clock, so its time stamps match
    // those the reader writes while the clock at 366 is in effect.
    auto fresh = std::make_unique<Players>();
    {
        FixedClock clock(kNow);
        ResetProfile(*fresh, 3, "");
    }
    auto loaded = std::make_unique<Players>();
    for (const SlotDamage& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        // The clock must be set before ReadPlayerFile, since emptying the slot resets it and
        // stamps the current time.
        FixedClock clock(kNow);
        const PlayerFileCheck check = ReadPlayerFile(bytes.data(), bytes.size(), *loaded);
        ASSERT_TRUE(check.usable) << check.problem;
        EXPECT_EQ(check.slots[3].kind, SlotRepair::Kind::Emptied) << check.Describe();
        EXPECT_TRUE(check.slots[3].heldPlayer);
        // A reset leaves the daily exam's category as it was; nothing reads it.
        PlayerProfile expected = fresh->players[3];
        // The reset leaves this category as the damaged bytes had it, so the expected profile
        // copies the loaded value before the whole profiles are compared.
        expected.testAccess[kDailyExamId].category = loaded->players[3].testAccess[kDailyExamId].category;
        EXPECT_TRUE(loaded->players[3] == expected);
        ExpectOthersAsTheyWere(*loaded, *original, 3);
        // Five of the six slots still hold a player.
        EXPECT_EQ(CountProfiles(*loaded), 5);
    }

    // Three broken fields are still mended one by one: the limit is more than three.
    std::vector<uint8_t> three = good;
    PutI32(three, DanField(L::kBirthDay), 0);
    PutI32(three, DanField(L::kBirthMonth), 12);
    PutI32(three, DanField(L::kState), 99);
    const PlayerFileCheck check = ReadPlayerFile(three.data(), three.size(), *loaded);
    EXPECT_EQ(check.slots[3].kind, SlotRepair::Kind::Repaired);
    EXPECT_EQ(NameOf(loaded->players[3]), "Dan");
    // Dan's name and all four history records survive the mend.
    EXPECT_EQ(loaded->players[3].historyCount, 4);
}

// Some damage refuses the whole file rather than mending slots. This covers right-sized noise,
// three or more emptied slots, a fault in every slot, a current player out of range and a wrong
// size. The check must report the reason.
TEST(BadFileTest, WhatIsNotAPlayerFileIsStillRefusedWhole)
{
    std::mt19937 random(7);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* problem; // part of the refusal
    };
    // An empty byte of 2 is outside the yes/no range; it is used here as damage that empties a
    // slot on its own.
    const auto emptyByte = [](std::vector<int> slots) {
        return [slots](std::vector<uint8_t>& b) {
            for (const int slot : slots)
                b[L::SlotOffset(slot) + L::kEmpty] = 2;
        };
    };
    const Case cases[] = {
        // currentPlayer made valid, so the slots themselves have to give the file away.
        {"random bytes of the right size",
         [&random](std::vector<uint8_t>& b) {
             for (uint8_t& byte : b)
                 byte = uint8_t(random());
             // Sets a current player within range, so the refusal must come from the slots rather
             // than from the header field.
             PutI32(b, L::kCurrentPlayer, 2);
         },
         "too damaged to trust"},
        {"three slots too damaged", emptyByte({0, 2, 5}), "3 of the 6 slots are too damaged"},
        {"a fault in every slot",
         [](std::vector<uint8_t>& b) {
             for (int slot = 0; slot < kPlayerSlots; ++slot)
                 PutI32(b, L::SlotOffset(slot) + L::kState, 50);
         },
         "no slot is free of damage"},
        {"currentPlayer 7", [](std::vector<uint8_t>& b) { PutI32(b, L::kCurrentPlayer, 7); }, "currentPlayer 7 outside 0..5"},
        {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }, "5377831 bytes instead of 5377832"},
    };
    // Each case damages a fresh copy of these bytes; the loaded store is reused.
    const std::vector<uint8_t> good = EncodePlayerFile(*SixPlayers());
    auto loaded = std::make_unique<Players>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        const PlayerFileCheck check = ReadPlayerFile(bytes.data(), bytes.size(), *loaded);
        EXPECT_FALSE(check.usable);
        EXPECT_NE(check.problem.find(c.problem), std::string::npos) << check.problem;
    }
    // Two slots beyond repair are emptied and the other four players kept.
    std::vector<uint8_t> two = good;
    emptyByte({1, 4})(two);
    const PlayerFileCheck check = ReadPlayerFile(two.data(), two.size(), *loaded);
    ASSERT_TRUE(check.usable) << check.problem;
    EXPECT_EQ(CountProfiles(*loaded), 4);
    EXPECT_EQ(NameOf(loaded->players[3]), "Dan");
}

// Through the load: the file as it was is kept byte for byte before the mended players are
// saved over it, the player is told whose data it was in plain words, the details go to the
// log, and the next start finds a sound file with nothing more to keep.
TEST(BadFileTest, AMendedFileIsKeptAsideAndThePlayerToldWhoseDataItWas)
{
    // The players field gives the expected count after loading: 6 when slots are only mended, 5
    // when one slot is emptied.
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        int players;        // after the load
        const char* notice; // part of what the player is told; "" for no notice at all
        const char* logged; // part of the error log
    };
    // The notice counts slots from 1 while the log counts from 0. Dan, at index 3, is "slot 4" to
    // the player and "slot 3" in the log. When the name itself is broken, the notice speaks of "a
    // player".
    const Case cases[] = {
        {"birthYear 1,000,000", [](auto& b) { PutI32(b, DanField(L::kBirthYear), 1'000'000); }, 6,
         "Some of Dan's saved data was damaged and has been repaired.",
         "slot 3 (Dan): birthYear 1000000 outside 0..9999, set to 9999"},
        {"a result graded 900", [](auto& b) { PutI32(b, DanField(L::kHistory + 24), 900); }, 6,
         "Some of Dan's saved data", "history record 0 out of range, dropped; 3 kept"},
        {"name without its terminator", [](auto& b) { std::memset(&b[DanField(L::kName)], 'Z', 32); }, 6,
         "Some of a player's saved data", "name without its terminator"},
        {"two players mended", [](auto& b) {
             PutI32(b, DanField(L::kState), 77);
             PutI32(b, L::SlotOffset(0) + L::kBirthMonth, 40);
         }, 6, "Some of Ada's and Dan's saved data", "slot 0 (Ada): birthMonth 40"},
        {"a slot emptied", [](auto& b) { b[DanField(L::kEmpty)] = 9; }, 5,
         "Player slot 4 (Dan) was too damaged to use and is now empty.", "the slot was emptied"},
    };
    // Fixed clock, so the kept name below is the same in every case and in the load that follows.
    ScratchDir dir;
    FixedClock clock(kNow);
    const auto original = SixPlayers();
    const std::vector<uint8_t> good = EncodePlayerFile(*original);
    const std::string kept = PlayerFilePath() + ".bad-20261210-093000";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path() / "userdata");
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        const std::string damaged(bytes.begin(), bytes.end());
        // No backup is written, so the damaged file itself must be read, mended and kept.
        dir.Write("userdata/pref.dat", damaged);

        auto players = std::make_unique<Players>();
        const LoadOutcome outcome = LoadPreferences(*players);
        EXPECT_EQ(outcome.kind, LoadOutcome::Kind::Repaired) << outcome.message;
        EXPECT_EQ(CountProfiles(*players), c.players);
        // Bob and Fay are never damaged here, so both must come back unchanged in every case.
        EXPECT_EQ(NameOf(players->players[1]), "Bob");
        EXPECT_TRUE(players->players[5] == original->players[5]);
        EXPECT_EQ(outcome.keptAs, kept);
        // The kept file must hold the bytes as they were before the mend, even though the mended
        // players have since been saved over the main file.
        EXPECT_TRUE(ScratchDir::Read(kept) == damaged) << "the file as it was changed";
        EXPECT_NE(outcome.notice.find(c.notice), std::string::npos) << outcome.notice;
        EXPECT_NE(outcome.notice.find("A copy of the old file is in the game's data folder."), std::string::npos)
            << outcome.notice;
        // The player is told only where the copy lies in words; the file name itself appears only
        // in the log.
        EXPECT_EQ(outcome.notice.find("pref.dat"), std::string::npos) << "no file names for the player";
        const std::string log = ScratchDir::Read(ErrorLogPath());
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_NE(log.find(kept), std::string::npos) << log;
        EXPECT_TRUE(outcome.save.ok) << outcome.save.error;

        // A second load on a fresh store reads the file the first load saved.
        auto next = std::make_unique<Players>();
        const LoadOutcome again = LoadPreferences(*next);
        EXPECT_EQ(again.kind, LoadOutcome::Kind::Loaded) << again.message;
        EXPECT_EQ(again.notice, "");
        // Exactly one kept file shows that the second start found nothing more to set aside.
        int keptFiles = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "userdata"))
            keptFiles += entry.path().filename().string().find(".bad-") != std::string::npos ? 1 : 0;
        EXPECT_EQ(keptFiles, 1);
    }

    // Damage in a slot that holds no player is mended and logged, but costs no one anything
    // worth a notice.
    std::filesystem::remove_all(dir.Path() / "userdata");
    std::vector<uint8_t> oneplayer = GoodFile();
    // Slot 4 of the one-player file is empty, so its damage is logged with no name and the notice
    // stays blank, yet the file is still kept.
    PutI32(oneplayer, L::SlotOffset(4) + L::kState, 99);
    dir.Write("userdata/pref.dat", std::string(oneplayer.begin(), oneplayer.end()));
    auto players = std::make_unique<Players>();
    const LoadOutcome outcome = LoadPreferences(*players);
    EXPECT_EQ(outcome.kind, LoadOutcome::Kind::Repaired);
    EXPECT_EQ(outcome.notice, "");
    EXPECT_EQ(NameOf(players->players[1]), "Ada");
    EXPECT_NE(ScratchDir::Read(ErrorLogPath()).find("slot 4: state 99"), std::string::npos);
    EXPECT_EQ(outcome.keptAs, kept);
}

// The same notice in the words of the language in use: the whole of it, two players mended and
// two slots emptied, from each language's own text table.
TEST(BadFileTest, TheNoticeOfAMendedFileIsToldInTheLanguageInUse)
{
    // The expected notice in each language is compared whole, byte for byte.
    struct Case {
        const char* folder;
        const char* notice;
    };
    const Case cases[] = {
        {"data/",
         "Some of Ada's and Dan's saved data was damaged and has been repaired. Player slots 3 (Cleo) and 6 (Fay) "
         "were too damaged to use and are now empty. Everything else is safe. A copy of the old file is in the "
         "game's data folder."},
        {"data_spanish/",
         "Algunos datos guardados de Ada y Dan estaban da\xF1" "ados y ya se han reparado. Los puestos de jugador 3 "
         "(Cleo) y 6 (Fay) estaban demasiado da\xF1" "ados para usarlos y ahora est\xE1n vac\xEDos. Todo lo "
         "dem\xE1s est\xE1 a salvo. Hay una copia del archivo antiguo en la carpeta de datos del juego."},
    };
    ScratchDir dir;
    FixedClock clock(kNow);
    // Two slots are mended, 0 (Ada) and 3 (Dan), and two are emptied, 2 (Cleo) and 5 (Fay). The
    // emptied slots appear as 3 and 6 in the notice because it counts from 1.
    std::vector<uint8_t> bytes = EncodePlayerFile(*SixPlayers());
    PutI32(bytes, L::SlotOffset(0) + L::kBirthMonth, 40);
    PutI32(bytes, DanField(L::kState), 77);
    bytes[L::SlotOffset(2) + L::kEmpty] = 2;
    bytes[L::SlotOffset(5) + L::kEmpty] = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        auto table = std::make_unique<TextTable>();
        // Each language's table is read from the source tree; a table that fails to open would
        // leave no words to compare.
        const DataLoadResult texts = LoadTextTable(*table, std::string(QV_SOURCE_DIR) + "/" + c.folder + "resource.txt");
        ASSERT_TRUE(texts.ok && texts.opened) << texts.error;
        // Each language starts from a fresh folder holding the same damaged file, so both loads
        // see the same damage.
        std::filesystem::remove_all(dir.Path() / "userdata");
        dir.Write("userdata/pref.dat", std::string(bytes.begin(), bytes.end()));
        auto players = std::make_unique<Players>();
        // The words passed here are the only difference between the two loads.
        const LoadOutcome outcome = LoadPreferences(*players, PlayerFileWordsOf(*table));
        ASSERT_EQ(outcome.kind, LoadOutcome::Kind::Repaired) << outcome.message;
        EXPECT_EQ(outcome.notice, c.notice);
    }
}

} // namespace
