// MEMORY1's shopping list: the 21 items drawn from the list, the check of a typed item, and the
// review that lights the found items one by one. Pure: no drawing, no Board.
#pragma once

#include "game/core/RandSource.h"
#include "game/text/WordLists.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Vel {

inline constexpr int kMemory1ItemCount = 21;
inline constexpr int kMemory1RecallSeconds = 120;
// The review lights the next found item once more than this many update ticks have passed.
inline constexpr int kMemory1ReviewStepTicks = 8;

// What a memory test's setup reports when its data cannot give what the draws need: `error`
// says which list is short and by how much. Nothing is drawn and nothing changed then.
struct MemoryDrawResult {
    bool ok = true;
    std::string error;
};

struct Memory1State {
    std::array<int, kMemory1ItemCount> picked{}; // indices into the shopping list, distinct texts
    std::array<bool, kMemory1ItemCount> found{};
    std::array<bool, kMemory1ItemCount> shown{}; // lit on the review
    int reviewPosition = 0;                      // 0..kMemory1ItemCount
    int reviewLastStep = 0;                      // updateCount at the last review step
    // A miss since the last new find: the next new find lets the owl repeat the recap.
    bool recapPending = false;
    // The review's continue has passed the test on (to the results or the exam): only once.
    bool handedOn = false;
};

// Draws the 21 items (Rand() % list size each, again while the item's text is empty or already
// picked) into a fresh state: nothing found, shown or pending. Needs 21 different non-empty
// items; a shorter list is an error and leaves the state as it was.
MemoryDrawResult PickMemory1Items(Memory1State& state, const ShoppingList& list, const RandSource& draw = Rand);

enum class RecallOutcome { NewFind, AlreadyFound, NotInList };

struct RecallResult {
    RecallOutcome outcome = RecallOutcome::NotInList;
    int item = -1;         // 0..20: the picked item the text matched; -1 when not in the list
    bool allFound = false; // the find completed the list: the recall ends at once
    // What the owl says, or nullptr: the miss messages, and the recap again after a miss.
    const char* owlKey = nullptr;
};

// The typed text against the picked items, byte for byte. A new find sets its found byte; a
// repeat or a miss sets recap-pending. The caller counts: correct for a new find, a mistake
// only for a text that is not in the list.
RecallResult SubmitMemory1Item(Memory1State& state, const ShoppingList& list, std::string_view typed);

int FoundCount(const Memory1State& state);

// The review starts with nothing lit.
void StartMemory1Review(Memory1State& state, int now);

// One update tick of the review: when the step time has passed, lights the next found item
// and returns its index (play the beep); nullopt when nothing was lit at this tick.
std::optional<int> StepMemory1Review(Memory1State& state, int now);

} // namespace Vel
