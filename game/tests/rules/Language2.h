// LANGUAGE2's rules: the spelling entry asked at each level, the four spellings in shuffled boxes,
// and the level that rises with every sixth right answer. Pure: no drawing, no Board; random
// choices come from the source given (the game's Rand).
#pragma once

#include "game/tests/rules/Language1.h" // WordListDraw
#include "game/text/SpellingTable.h"

#include <array>
#include <string>

namespace Vel {

// The level is the length of the correct spelling asked for.
inline constexpr int kLanguage2FirstLevel = 7;
inline constexpr int kLanguage2LastLevel = 14;
inline constexpr int kLanguage2RightPerLevel = 6;
inline constexpr int kLanguage2RecentEntries = 6;
inline constexpr int kNoRecentEntry = -1;
// A level with no more entries than are remembered could leave none to ask.
inline constexpr int kLanguage2MinEntriesPerLevel = kLanguage2RecentEntries + 1;

struct Language2State {
    int level = kLanguage2FirstLevel;
    int streak = 0; // right answers since the level last rose, 0..5
    // The entries asked since the memory was last cleared, in the order asked; kNoRecentEntry
    // for a free slot. Once all six are taken, further entries are not recorded.
    std::array<int, kLanguage2RecentEntries> recent = {kNoRecentEntry, kNoRecentEntry, kNoRecentEntry,
                                                       kNoRecentEntry, kNoRecentEntry, kNoRecentEntry};
    bool lastCorrect = false; // the last click was on the correct box
};

struct Language2Question {
    int entry = -1;                          // index into the spelling list
    std::array<std::string, 4> boxes;        // box j shows boxes[j]
    int correctZone = 0;                     // the box showing the entry's correct spelling
};

// Refuses a spelling list that lacks kLanguage2MinEntriesPerLevel entries of some length
// kLanguage2FirstLevel .. kLanguage2LastLevel, naming the first such length; the test could not
// run through its levels with it.
WordListDraw CheckLanguage2List(const SpellingTable& table);

// The next question at the state's level: an entry whose correct spelling has exactly `level`
// letters and that is not among the recent entries (then recorded in the first free slot), its
// four spellings shuffled by four swaps, and the box of the correct one. On a list that cannot
// give one, `question` is left as it was and the state is not changed.
WordListDraw NextLanguage2Question(Language2State& state, const SpellingTable& table, Language2Question& question,
                                   const RandSource& draw = Rand);

// The state at the start of a test (level 7, no streak, no recent entries) and its first question;
// the list is checked first (CheckLanguage2List).
WordListDraw StartLanguage2(Language2State& state, const SpellingTable& table, Language2Question& question,
                            const RandSource& draw = Rand);

// At a click on a box: remembers whether it was the correct one.
inline void RecordLanguage2Click(Language2State& state, bool right) { state.lastCorrect = right; }

// After the mark of an answer has faded, before the next question: a right answer adds to the
// streak, and the sixth raises the level (up to kLanguage2LastLevel) and clears the recent
// entries, at the last level as well. A wrong answer changes neither the streak nor the level.
void AfterLanguage2Answer(Language2State& state);

} // namespace Vel
