// LANGUAGE4's rules: sets of 4, 8, 12, then 16 four-letter words from the alpha4 list, to be
// clicked in list order, and what a click on a box does. Pure: no drawing, no Board; random
// choices come from the source given (the game's Rand).
#pragma once

#include "game/tests/rules/Language1.h" // WordListDraw
#include "game/text/WordLists.h"

#include <array>

namespace Vel {

inline constexpr int kLanguage4FirstSet = 4;
inline constexpr int kLanguage4SetStep = 4;
inline constexpr int kLanguage4LargestSet = 16;

struct Language4State {
    // N: the boxes of the current set; once the set is complete, already the size of the next.
    int setSize = kLanguage4FirstSet;
    std::array<int, kLanguage4LargestSet> listIndex{}; // the list word shown in box i
    std::array<int, kLanguage4LargestSet> clickOrder{}; // the boxes by increasing list index
    std::array<bool, kLanguage4LargestSet> done{};      // box i was clicked rightly (drawn apart)
    int position = 0;                                   // how many of the set are done
    int correctZone = 0;                                // the box to be clicked next
    // The set is finished; the next starts once the mark of the last click has faded.
    bool setComplete = false;
};

// Refuses an alpha4 list with fewer words than the largest set holds: the sets could not be
// drawn without repeating a word.
WordListDraw CheckLanguage4List(const Alpha4List& list);

// The next set of setSize words, all different, drawn from the whole list; box i shows word i.
// Clears set-complete and the done boxes. On a list too small for the set, nothing changes.
WordListDraw NextLanguage4Set(Language4State& state, const Alpha4List& list, const RandSource& draw = Rand);

// The state at the start of a test (a set of four, nothing complete) and its first set; the list
// is checked first (CheckLanguage4List).
WordListDraw StartLanguage4(Language4State& state, const Alpha4List& list, const RandSource& draw = Rand);

enum class Language4Click {
    Ignored, // over no box, or the set is complete and waits for its mark to fade
    Right,   // the box to be clicked next: a tick there, and it is done
    Wrong,   // any other box, a done one included: a cross there, one more mistake
};

// A left click on box `box` (the hovered box, -1 for none). While the set is complete every click
// is ignored (the caller drops it, as the other click tests do while a mark fades). The
// last right click of a set makes the next set 4 larger, up to kLanguage4LargestSet, and marks the
// set complete.
Language4Click ClickLanguage4(Language4State& state, int box);

} // namespace Vel
