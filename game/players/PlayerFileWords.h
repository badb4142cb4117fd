// The words of the notices about the player file: their header, the sentences told after a load
// that mended or replaced the file, and those told when a save fails. They come from the text
// table of the language in use; the English wording kept here serves only when that table could
// not be read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vel {

struct TextTable;

struct PlayerFileWords {
    std::string header;
    std::string notSaved;     // no player's progress was written
    std::string modeNotSaved; // the players were written, the window-mode byte was not
    // The repair told slot by slot. "%s" in `mended` is the list of `owner`s; "%s" in `owner`
    // is one player's name, and `somePlayer` stands for a slot whose name was lost.
    std::string mended;
    std::string owner;
    std::string somePlayer;
    // Between the last two of a list. `andBeforeI` is used before a word that starts with the
    // sound of "i" (the Spanish "y" becomes "e" there); a language without such a rule gives
    // the same word twice.
    std::string andWord;
    std::string andBeforeI;
    std::string slotEmptied;  // "%s": the slot's number, with its player's name
    std::string slotsEmptied; // "%s": the list of slots
    std::string restSafe;
    std::string copyKept;
    std::string leftInPlace;
    std::string restoredMissing;
    std::string restoredDamaged;
    std::string freshLeftInPlace;
    std::string freshMissing;
    std::string freshDamaged;
};

// The wording in code, English.
const PlayerFileWords& EnglishPlayerFileWords();
// The words of `table`; a key the table lacks (an empty table lacks all) keeps its English.
PlayerFileWords PlayerFileWordsOf(const TextTable& table);

// The text `member` of `words`, which holds one "%s", filled with `value`; a text the formatter
// refuses gives the English sentence instead of a broken one.
std::string FillPlayerFileWord(const PlayerFileWords& words, const std::string PlayerFileWords::*member,
                               std::string_view value);

// "Ada", "Ada and Bob", "Ada, Bob and Cy", joined by `words`' own "and".
std::string ListOf(const PlayerFileWords& words, const std::vector<std::string>& items);

} // namespace Vel
