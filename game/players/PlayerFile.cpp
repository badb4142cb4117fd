// The player file codec.
#include "game/players/PlayerFile.h"

#include "game/players/Players.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Vel {
namespace {

namespace L = PlayerFileLayout;

// Writes at file offsets into a buffer that holds the part of the file from `base` on.
class Writer {
public:
    Writer(std::vector<uint8_t>& bytes, size_t base) : m_bytes(bytes), m_base(base) {}

    void U8(size_t at, uint8_t value) { m_bytes[at - m_base] = value; }
    void Raw(size_t at, const void* from, size_t size) { std::memcpy(&m_bytes[at - m_base], from, size); }
    void I32(size_t at, int32_t value) { U32(at, uint32_t(value)); }
    void U32(size_t at, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            U8(at + size_t(i), uint8_t(value >> (8 * i)));
    }
    void F64(size_t at, double value)
    {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        for (int i = 0; i < 8; ++i)
            U8(at + size_t(i), uint8_t(bits >> (8 * i)));
    }
    void Time(size_t at, const BrokenDownTime& t)
    {
        const int32_t fields[kBrokenDownTimeFields] = {t.seconds, t.minutes, t.hours, t.dayOfMonth, t.month,
                                                       t.yearsSince1900, t.dayOfWeek, t.dayOfYear, t.daylightSaving};
        for (int i = 0; i < kBrokenDownTimeFields; ++i)
            I32(at + 4 * size_t(i), fields[i]);
    }

    // A field of the profile's list (ProfileFields) written where it stands.
    void Field(size_t at, uint8_t value) { U8(at, value); }
    void Field(size_t at, char value) { U8(at, uint8_t(value)); }
    void Field(size_t at, int32_t value) { I32(at, value); }
    void Field(size_t at, double value) { F64(at, value); }
    void Field(size_t at, const BrokenDownTime& t) { Time(at, t); }

private:
    std::vector<uint8_t>& m_bytes;
    size_t m_base;
};

// Reads at file offsets from a buffer that holds the part of the file from `base` on.
class Reader {
public:
    Reader(const uint8_t* bytes, size_t base) : m_bytes(bytes), m_base(base) {}

    uint8_t U8(size_t at) const { return m_bytes[at - m_base]; }
    void Raw(size_t at, void* to, size_t size) const { std::memcpy(to, m_bytes + (at - m_base), size); }
    int32_t I32(size_t at) const
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(U8(at + size_t(i))) << (8 * i);
        return int32_t(value);
    }
    double F64(size_t at) const
    {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= uint64_t(U8(at + size_t(i))) << (8 * i);
        return std::bit_cast<double>(bits);
    }
    BrokenDownTime Time(size_t at) const
    {
        BrokenDownTime t;
        int32_t* fields[kBrokenDownTimeFields] = {&t.seconds, &t.minutes, &t.hours, &t.dayOfMonth, &t.month,
                                                  &t.yearsSince1900, &t.dayOfWeek, &t.dayOfYear, &t.daylightSaving};
        for (int i = 0; i < kBrokenDownTimeFields; ++i)
            *fields[i] = I32(at + 4 * size_t(i));
        return t;
    }

    // A field of the profile's list (ProfileFields) read from where it stands.
    void Field(size_t at, uint8_t& value) const { value = U8(at); }
    void Field(size_t at, char& value) const { value = char(U8(at)); }
    void Field(size_t at, int32_t& value) const { value = I32(at); }
    void Field(size_t at, double& value) const { value = F64(at); }
    void Field(size_t at, BrokenDownTime& t) const { t = Time(at); }

private:
    const uint8_t* m_bytes;
    size_t m_base;
};

// The history is five sixths of the file. Where the machine's byte order is the file's, the
// records in memory are the file's bytes already, and are copied whole instead of field by
// field (a save spent most of its time there).
constexpr bool kRecordsAsInFile = std::endian::native == std::endian::little
                                  && sizeof(ResultRecord) == L::kResultRecordSize
                                  && std::is_trivially_copyable_v<ResultRecord>
                                  && offsetof(ResultRecord, testId) == 0 && offsetof(ResultRecord, day) == 4
                                  && offsetof(ResultRecord, month) == 8 && offsetof(ResultRecord, year) == 12
                                  && offsetof(ResultRecord, correct) == 16 && offsetof(ResultRecord, mistakes) == 20
                                  && offsetof(ResultRecord, grade) == 24;

// Every field of a profile at its place in the file: one list for the writer (a const profile)
// and the reader, so that what is saved and what is loaded cannot drift apart.
template <class Codec, class Profile>
void ProfileFields(Codec& c, size_t base, Profile& p)
{
    for (size_t i = 0; i < p.name.size(); ++i)
        c.Field(base + L::kName + i, p.name[i]);
    c.Field(base + L::kBirthDay, p.birthDay);
    c.Field(base + L::kBirthMonth, p.birthMonth);
    c.Field(base + L::kBirthYear, p.birthYear);
    c.Field(base + L::kCreated, p.created);
    c.Field(base + L::kDatesSet, p.datesSet);
    c.Field(base + L::kLastPlayed, p.lastPlayed);
    for (size_t t = 0; t < p.testAccess.size(); ++t) {
        const size_t at = base + L::kTestAccess + t * L::kTestAccessSize;
        c.Field(at, p.testAccess[t].category);
        c.Field(at + 4, p.testAccess[t].locked);
    }
    c.Field(base + L::kEmpty, p.empty);
    c.Field(base + L::kSfxVolume, p.sfxVolume);
    c.Field(base + L::kMusicVolume, p.musicVolume);
    c.Field(base + L::kFullscreen, p.fullscreen);
    c.Field(base + L::kVoice, p.voice);
    c.Field(base + L::kState, p.state);
    for (size_t s = 0; s < p.stamps.size(); ++s)
        c.Field(base + L::kStamps + s, p.stamps[s]);
    // A plain if: the field-by-field branch is compiled here too, where it never runs.
    if (kRecordsAsInFile) {
        c.Raw(base + L::kHistory, p.history.data(), sizeof p.history);
    } else {
        for (size_t r = 0; r < p.history.size(); ++r) {
            auto& rec = p.history[r];
            const size_t at = base + L::kHistory + r * L::kResultRecordSize;
            c.Field(at + 0, rec.testId);
            c.Field(at + 4, rec.day);
            c.Field(at + 8, rec.month);
            c.Field(at + 12, rec.year);
            c.Field(at + 16, rec.correct);
            c.Field(at + 20, rec.mistakes);
            c.Field(at + 24, rec.grade);
        }
    }
    c.Field(base + L::kHistoryCount, p.historyCount);
}

void EncodeProfile(Writer& w, size_t base, const PlayerProfile& p) { ProfileFields(w, base, p); }

void DecodeProfile(const Reader& r, size_t base, PlayerProfile& p) { ProfileFields(r, base, p); }

bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : (value > high ? high : value); }

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Gathers the faults of one slot, each with what was done about it.
class Faults {
public:
    explicit Faults(SlotRepair& repair) : m_repair(repair) {}

    void Add(std::string fault) { m_repair.faults.push_back(std::move(fault)); }
    int Count() const { return int(m_repair.faults.size()); }

    // An int32 field clamped into low..high.
    void ClampInt(const char* field, int32_t& value, int32_t low, int32_t high)
    {
        if (InRange(value, low, high))
            return;
        const int32_t mended = Clamp(value, low, high);
        Add(std::string(field) + " " + std::to_string(value) + " outside " + std::to_string(low) + ".."
            + std::to_string(high) + ", set to " + std::to_string(mended));
        value = mended;
    }

    // A yes/no byte: any value but 0 reads as yes, which is what every test of it in the game does.
    void Flag(const std::string& field, const char* kind, uint8_t& value)
    {
        if (value <= 1)
            return;
        Add(std::string(kind) + " byte holds " + std::to_string(value) + " (" + field + "), set to 1");
        value = 1;
    }

    // A volume clamped into 0..1; not a number has no nearest value and gets the reset value.
    void Volume(const char* field, double& value)
    {
        if (value >= 0.0 && value <= 1.0)
            return;
        const double mended = std::isnan(value) ? kResetVolume : (value < 0.0 ? 0.0 : 1.0);
        Add("a volume outside 0..1 (" + std::string(field) + " " + Number(value) + "), set to " + Number(mended));
        value = mended;
    }

    // The whole of a broken-down time counts as one field: it is written whole.
    void Time(const char* field, BrokenDownTime& t)
    {
        const struct {
            const char* name;
            int32_t* value;
            int32_t low;
            int32_t high;
        } parts[] = {{"seconds", &t.seconds, 0, 60},     {"minutes", &t.minutes, 0, 59},
                     {"hours", &t.hours, 0, 23},         {"day of month", &t.dayOfMonth, 1, 31},
                     {"month", &t.month, 0, 11},         {"day of week", &t.dayOfWeek, 0, 6},
                     {"day of year", &t.dayOfYear, 0, 365}};
        std::string broken;
        for (const auto& part : parts) {
            if (InRange(*part.value, part.low, part.high))
                continue;
            broken += std::string(broken.empty() ? "" : ", ") + part.name + " " + std::to_string(*part.value);
            *part.value = Clamp(*part.value, part.low, part.high);
        }
        if (!broken.empty())
            Add(std::string(field) + ": " + broken + " out of range, clamped");
    }

    static constexpr double kResetVolume = 0.8;

private:
    SlotRepair& m_repair;
};

bool IsSoundRecord(const ResultRecord& r)
{
    return InRange(r.testId, 0, kTestIdCount - 1) && InRange(r.day, 1, 31) && InRange(r.month, 0, 11)
           && InRange(r.grade, 0, 100) && r.correct >= 0 && r.mistakes >= 0;
}

// A name the notice may show: terminated, and only printable bytes before the terminator.
std::string ShowableName(const PlayerProfile& p)
{
    if (std::memchr(p.name.data(), '\0', p.name.size()) == nullptr)
        return {};
    const std::string_view name = NameOf(p);
    for (const char c : name)
        if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7F)
            return {};
    return std::string(name);
}

// Mends the history: the counted records out of range are dropped and the others moved up in
// their order. False when the history is not worth mending: its count is out of range and
// most of the records it could count are out of range too.
bool RepairHistory(PlayerProfile& p, Faults& faults)
{
    int count = p.historyCount;
    const bool countBroken = !InRange(count, 0, kHistoryCountLimit);
    if (countBroken) {
        // The records in use are followed by unused ones (all that a reset leaves), so the
        // first unused record marks where the count should have ended.
        count = 0;
        while (count < kHistoryCountLimit && !(p.history[size_t(count)] == ResultRecord{}))
            ++count;
        faults.Add("historyCount " + std::to_string(p.historyCount) + " outside 0.." + std::to_string(kHistoryCountLimit)
                   + ", " + std::to_string(count) + " records up to the first unused one counted");
    }
    int kept = 0;
    int firstDropped = -1;
    for (int i = 0; i < count; ++i) {
        const ResultRecord& r = p.history[size_t(i)];
        if (IsSoundRecord(r)) {
            p.history[size_t(kept++)] = r;
        } else if (firstDropped < 0) {
            firstDropped = i;
        }
    }
    const int dropped = count - kept;
    if (countBroken && dropped > kept)
        return false;
    // The places the kept records moved out of hold unused records, as after a reset.
    for (int i = kept; i < count; ++i)
        p.history[size_t(i)] = ResultRecord{};
    if (dropped > 0)
        faults.Add("history record " + std::to_string(firstDropped)
                   + (dropped > 1 ? " and " + std::to_string(dropped - 1) + " others" : std::string())
                   + " out of range, dropped; " + std::to_string(kept) + " kept");
    p.historyCount = kept;
    return true;
}

// Checks one slot against the ranges the game itself writes and mends it, or empties it when
// it is too damaged to trust.
SlotRepair RepairSlot(Players& players, int slot)
{
    PlayerProfile& p = players.players[size_t(slot)];
    SlotRepair repair;
    repair.heldPlayer = p.empty != 1;
    repair.name = ShowableName(p);
    Faults faults(repair);
    bool trusted = true;

    if (p.empty > 1) {
        faults.Add("a yes/no byte holds " + std::to_string(p.empty) + " (empty), so nothing in the slot can be trusted");
        trusted = false;
    } else {
        if (std::memchr(p.name.data(), '\0', p.name.size()) == nullptr) {
            faults.Add("name without its terminator, cut to " + std::to_string(kPlayerNameSize - 1) + " bytes");
            p.name.back() = '\0';
        }
        faults.ClampInt("birthDay", p.birthDay, 1, 31);
        faults.ClampInt("birthMonth", p.birthMonth, 0, 11);
        faults.ClampInt("birthYear", p.birthYear, 0, 9999);
        faults.Time("created", p.created);
        faults.Time("lastPlayed", p.lastPlayed);
        faults.Flag("datesSet", "a yes/no", p.datesSet);
        faults.Flag("fullscreen", "a yes/no", p.fullscreen);
        faults.Flag("voice", "a yes/no", p.voice);
        std::string locks;
        for (size_t t = 0; t < p.testAccess.size(); ++t)
            if (p.testAccess[t].locked > 1) {
                locks += (locks.empty() ? "" : ", ") + std::to_string(t);
                p.testAccess[t].locked = 1;
            }
        if (!locks.empty())
            faults.Add("a test's locked byte holds another value (tests " + locks + "), set to 1");
        std::string stamps;
        for (size_t s = 0; s < p.stamps.size(); ++s)
            if (p.stamps[s] > 1) {
                stamps += (stamps.empty() ? "" : ", ") + std::to_string(s + 1);
                p.stamps[s] = 1;
            }
        if (!stamps.empty())
            faults.Add("a stamp byte holds another value (stamps " + stamps + "), set to 1");
        faults.Volume("sfxVolume", p.sfxVolume);
        faults.Volume("musicVolume", p.musicVolume);
        if (!InRange(p.state, 0, kBoardStateCount - 1)) {
            faults.Add("state " + std::to_string(p.state) + " outside 0.." + std::to_string(kBoardStateCount - 1)
                       + ", set to 0");
            p.state = 0;
        }
        if (!RepairHistory(p, faults)) {
            faults.Add("most of the history is out of range as well as its count");
            trusted = false;
        } else if (faults.Count() > kMaxRepairsPerSlot) {
            faults.Add(std::to_string(faults.Count()) + " fields broken at once");
            trusted = false;
        }
    }
    if (!trusted) {
        ResetProfile(players, slot, "");
        repair.kind = SlotRepair::Kind::Emptied;
    } else if (faults.Count() > 0) {
        repair.kind = SlotRepair::Kind::Repaired;
    }
    return repair;
}

PlayerFileCheck Refused(std::string problem)
{
    PlayerFileCheck check;
    check.problem = std::move(problem);
    return check;
}

// The first fault of the first slot that was not sound.
std::string FirstFault(const PlayerFileCheck& check)
{
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        const SlotRepair& repair = check.slots[size_t(slot)];
        if (!repair.faults.empty())
            return "slot " + std::to_string(slot) + ": " + repair.faults.front();
    }
    return {};
}

} // namespace

bool EncodePlayerFile(const Players& players, const std::function<bool(const uint8_t*, size_t)>& piece)
{
    std::vector<uint8_t> bytes(L::kFirstSlot, 0);
    Writer(bytes, 0).I32(L::kCurrentPlayer, players.currentPlayer);
    if (!piece(bytes.data(), bytes.size()))
        return false;
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        bytes.assign(L::kProfileSize, 0);
        Writer w(bytes, L::SlotOffset(slot));
        EncodeProfile(w, L::SlotOffset(slot), players.players[size_t(slot)]);
        if (!piece(bytes.data(), bytes.size()))
            return false;
    }
    return true;
}

std::vector<uint8_t> EncodePlayerFile(const Players& players)
{
    std::vector<uint8_t> file;
    file.reserve(kPlayerFileSize);
    EncodePlayerFile(players, [&](const uint8_t* bytes, size_t size) {
        file.insert(file.end(), bytes, bytes + size);
        return true;
    });
    return file;
}

bool PlayerFileCheck::Changed() const
{
    for (const SlotRepair& repair : slots)
        if (repair.kind != SlotRepair::Kind::Sound)
            return true;
    return false;
}

std::string PlayerFileCheck::Describe() const
{
    std::string text;
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        const SlotRepair& repair = slots[size_t(slot)];
        if (repair.kind == SlotRepair::Kind::Sound)
            continue;
        if (!text.empty())
            text += '\n';
        text += "slot " + std::to_string(slot);
        if (!repair.name.empty())
            text += " (" + repair.name + ")";
        text += ": ";
        for (size_t i = 0; i < repair.faults.size(); ++i)
            text += (i == 0 ? "" : "; ") + repair.faults[i];
        text += repair.kind == SlotRepair::Kind::Emptied ? "; the slot was emptied." : "; the rest of the slot was kept.";
    }
    return text;
}

PlayerFileCheck ReadPlayerFile(const std::function<bool(uint8_t*, size_t)>& piece, Players& players)
{
    std::vector<uint8_t> bytes(L::kFirstSlot);
    if (!piece(bytes.data(), bytes.size()))
        return Refused("the file could not be read whole");
    players.currentPlayer = Reader(bytes.data(), 0).I32(L::kCurrentPlayer);
    if (!InRange(players.currentPlayer, 0, kPlayerSlots - 1))
        return Refused("currentPlayer " + std::to_string(players.currentPlayer) + " outside 0.."
                       + std::to_string(kPlayerSlots - 1));
    PlayerFileCheck check;
    bytes.resize(L::kProfileSize);
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        if (!piece(bytes.data(), bytes.size()))
            return Refused("the file could not be read whole");
        DecodeProfile(Reader(bytes.data(), L::SlotOffset(slot)), L::SlotOffset(slot), players.players[size_t(slot)]);
        check.slots[size_t(slot)] = RepairSlot(players, slot);
    }
    int emptied = 0;
    int sound = 0;
    for (const SlotRepair& repair : check.slots) {
        emptied += repair.kind == SlotRepair::Kind::Emptied ? 1 : 0;
        sound += repair.kind == SlotRepair::Kind::Sound ? 1 : 0;
    }
    if (emptied >= kEmptiedSlotsRefusingFile)
        return Refused(std::to_string(emptied) + " of the " + std::to_string(kPlayerSlots)
                       + " slots are too damaged to trust (" + FirstFault(check) + ")");
    if (sound == 0)
        return Refused("no slot is free of damage (" + FirstFault(check) + ")");
    check.usable = true;
    return check;
}

PlayerFileCheck ReadPlayerFile(const uint8_t* bytes, size_t size, Players& players)
{
    if (size != kPlayerFileSize)
        return Refused("the file has " + std::to_string(size) + " bytes instead of " + std::to_string(kPlayerFileSize));
    size_t at = 0;
    return ReadPlayerFile(
        [&](uint8_t* out, size_t n) {
            std::copy(bytes + at, bytes + at + n, out);
            at += n;
            return true;
        },
        players);
}

namespace {

bool Strict(const PlayerFileCheck& check, std::string& problem)
{
    if (!check.usable) {
        problem = check.problem;
        return false;
    }
    problem = FirstFault(check);
    return problem.empty();
}

} // namespace

bool DecodePlayerFile(const std::function<bool(uint8_t*, size_t)>& piece, Players& players, std::string& problem)
{
    return Strict(ReadPlayerFile(piece, players), problem);
}

bool DecodePlayerFile(const uint8_t* bytes, size_t size, Players& players, std::string& problem)
{
    return Strict(ReadPlayerFile(bytes, size, players), problem);
}

} // namespace Vel
