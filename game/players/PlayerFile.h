// The byte layout of the player file ("userdata/pref.dat") and the one codec that writes and
// reads it, field by field at fixed offsets, little-endian, whatever the compiler does with the
// structs. The layout is the file format: changing an offset breaks every saved game.
#pragma once

#include "game/players/PlayerProfile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vel {

struct Players;

namespace PlayerFileLayout {
// The file: currentPlayer, 4 bytes of zero padding, then the six slots.
inline constexpr size_t kCurrentPlayer = 0;
inline constexpr size_t kFirstSlot = 8;
inline constexpr size_t kProfileSize = 896'304;

// Within a slot. Padding between fields is written as zero and ignored on reading.
inline constexpr size_t kName = 0;
inline constexpr size_t kBirthDay = 32;
inline constexpr size_t kBirthMonth = 36;
inline constexpr size_t kBirthYear = 40;
inline constexpr size_t kCreated = 44; // nine int32
inline constexpr size_t kDatesSet = 80;
inline constexpr size_t kLastPlayed = 84; // nine int32
inline constexpr size_t kTestAccess = 120;
inline constexpr size_t kTestAccessSize = 8; // int32 category, uint8 locked, 3 padding
inline constexpr size_t kEmpty = 256;
inline constexpr size_t kSfxVolume = 264;
inline constexpr size_t kMusicVolume = 272;
inline constexpr size_t kFullscreen = 280;
inline constexpr size_t kVoice = 281;
// Was padding: files from before the option hold zero here, the normal speed.
inline constexpr size_t kOwlSpeed = 282;
inline constexpr size_t kState = 284;
inline constexpr size_t kStamps = 288;
inline constexpr size_t kHistory = 300;
inline constexpr size_t kResultRecordSize = 28; // seven int32
inline constexpr size_t kHistoryCount = 896'300;

inline constexpr size_t SlotOffset(int slot) { return kFirstSlot + size_t(slot) * kProfileSize; }
} // namespace PlayerFileLayout

inline constexpr size_t kPlayerFileSize = 5'377'832;
static_assert(PlayerFileLayout::SlotOffset(kPlayerSlots) == kPlayerFileSize);
static_assert(PlayerFileLayout::kHistory + kHistoryCapacity * PlayerFileLayout::kResultRecordSize
              == PlayerFileLayout::kHistoryCount);

// The whole file image of currentPlayer and the six slots.
std::vector<uint8_t> EncodePlayerFile(const Players& players);
// The same bytes handed to `piece` in order, at most one slot at a time, so a save never holds
// a second copy of every player; stops with false as soon as `piece` returns false.
bool EncodePlayerFile(const Players& players, const std::function<bool(const uint8_t*, size_t)>& piece);

// What loading made of one slot.
struct SlotRepair {
    enum class Kind {
        Sound,    // every field in range: used as it was
        Repaired, // a few fields out of range, each mended on its own (see ReadPlayerFile)
        Emptied,  // too damaged to trust: reset to a fresh empty slot
    };
    Kind kind = Kind::Sound;
    // The slot held a player, or may have (its `empty` byte was not 1). Damage in a slot that
    // was empty touches no one's progress.
    bool heldPlayer = false;
    // The name as read when it can be shown (terminated, printable); empty otherwise.
    std::string name;
    // What was wrong and what was done about it, one entry per field, for the error log.
    std::vector<std::string> faults;
};

// What loading made of a whole file.
struct PlayerFileCheck {
    // False when the file is refused whole (`problem` says why); the players are then
    // unspecified and the caller falls back to the backup or to fresh slots.
    bool usable = false;
    std::string problem;
    std::array<SlotRepair, kPlayerSlots> slots;

    bool Changed() const; // some slot was repaired or emptied
    // "slot 3 (Ada): birthYear 1000000 outside 0..9999, set to 9999; the rest of the slot was
    // kept." for every slot that was not sound, one line each.
    std::string Describe() const;
};

// More broken fields than this in one slot and the rest of it is not trusted either: the slot
// is emptied instead of mended.
inline constexpr int kMaxRepairsPerSlot = 3;
// This many slots too damaged to trust (half of them) and the file is refused whole: it is
// most likely not a player file at all, and the backup is the better copy.
inline constexpr int kEmptiedSlotsRefusingFile = 3;

// Reads a file image into players.currentPlayer and players.players, mending each slot on its
// own. A slot whose fields are all in range is used as it is. In a slot with a field out of
// range, each such field is mended without guessing: a date clamped into its range, a history
// record out of range dropped (the others kept in order), a volume clamped (not a number: the
// reset value 0.8), a yes/no, locked or stamp byte other than 0 and 1 read as 1 (as any
// non-zero byte reads as yes), a `state` outside the table 0 (the main menu), a name without
// its terminator cut to 31 bytes. A slot is emptied (ResetProfile) when its `empty` byte is
// neither 0 nor 1, when more than kMaxRepairsPerSlot of its fields are broken, or when its
// historyCount is out of range and most of the records it would count are out of range too.
// The file is refused whole when it has the wrong size, cannot be read, has a currentPlayer
// outside 0..5, has kEmptiedSlotsRefusingFile or more slots emptied, or has no sound slot at
// all: random bytes are refused, never turned into six "repaired" players.
PlayerFileCheck ReadPlayerFile(const uint8_t* bytes, size_t size, Players& players);
// The same from a file read in order: `piece` fills the buffer it is given with the next bytes
// (the header, then one slot at a time) or returns false, which refuses the file. So a load
// never holds a second copy of every player.
PlayerFileCheck ReadPlayerFile(const std::function<bool(uint8_t*, size_t)>& piece, Players& players);

// The strict reading: true only when the file is sound as it is, with nothing to mend. On any
// damage (wrong size, a value outside its range) returns false with `problem` saying what and
// where (the first fault found); the content of `players` is then unspecified.
bool DecodePlayerFile(const uint8_t* bytes, size_t size, Players& players, std::string& problem);
bool DecodePlayerFile(const std::function<bool(uint8_t*, size_t)>& piece, Players& players, std::string& problem);

} // namespace Vel
