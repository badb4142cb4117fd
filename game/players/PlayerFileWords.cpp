// The player-file notices' words: each member's text key and its English wording in one table.
#include "game/players/PlayerFileWords.h"

#include "game/text/SafeFormat.h"
#include "game/text/TextTable.h"

namespace Vel {
namespace {

// Pairs a member of PlayerFileWords with its text key and English wording. MakeEnglish and
// PlayerFileWordsOf both walk kWords, so a member left out of this table is never set by either of
// them.
struct WordDef {
    std::string PlayerFileWords::*member;
    const char* key;
    const char* english;
};

constexpr WordDef kWords[] = {
    {&PlayerFileWords::header, "PFILE_H_TITLE", "PLAYER FILE"},
    {&PlayerFileWords::notSaved, "PFILE_T_NOTSAVED",
     "The players could not be saved. See error.log in the game's user data folder."},
    {&PlayerFileWords::modeNotSaved, "PFILE_T_MODENOTSAVED",
     "The players were saved, but the screen mode could not be. See error.log in the game's user data folder."},
    {&PlayerFileWords::mended, "PFILE_T_MENDED", "Some of %s saved data was damaged and has been repaired."},
    {&PlayerFileWords::owner, "PFILE_T_OWNER", "%s's"},
    {&PlayerFileWords::somePlayer, "PFILE_T_SOMEPLAYER", "a player"},
    {&PlayerFileWords::andWord, "PFILE_T_AND", "and"},
    {&PlayerFileWords::andBeforeI, "PFILE_T_ANDBEFOREI", "and"},
    {&PlayerFileWords::slotEmptied, "PFILE_T_SLOTEMPTIED", "Player slot %s was too damaged to use and is now empty."},
    {&PlayerFileWords::slotsEmptied, "PFILE_T_SLOTSEMPTIED",
     "Player slots %s were too damaged to use and are now empty."},
    {&PlayerFileWords::restSafe, "PFILE_T_RESTSAFE", "Everything else is safe."},
    {&PlayerFileWords::copyKept, "PFILE_T_COPYKEPT", "A copy of the old file is in the game's data folder."},
    {&PlayerFileWords::leftInPlace, "PFILE_T_LEFTINPLACE",
     "The old file could not be set aside, so nothing will be saved this time."},
    {&PlayerFileWords::restoredMissing, "PFILE_T_RESTOREDMISSING",
     "The player file was missing, so the players were restored from its backup, made one save earlier."},
    {&PlayerFileWords::restoredDamaged, "PFILE_T_RESTOREDDAMAGED",
     "The player file was damaged, so the players were restored from its backup, made one save earlier."},
    {&PlayerFileWords::freshLeftInPlace, "PFILE_T_FRESHLEFTINPLACE",
     "The player file is damaged and could not be set aside, so the game starts with no players and saves "
     "nothing this time."},
    {&PlayerFileWords::freshMissing, "PFILE_T_FRESHMISSING",
     "The player file was missing and its backup damaged, so the game starts with no players."},
    {&PlayerFileWords::freshDamaged, "PFILE_T_FRESHDAMAGED",
     "The player file was damaged and had no usable backup, so the game starts with no players."},
};

// Sets each member listed in kWords to its English wording through the stored member pointer.
PlayerFileWords MakeEnglish()
{
    PlayerFileWords words;
    for (const WordDef& def : kWords)
        words.*def.member = def.english;
    return words;
}

// Tests a single Latin-1 byte: 0xED and 0xCD are the accented í and Í, so multi-byte text is
// judged by its first byte only.
bool IsIVowel(unsigned char c) { return c == 'i' || c == 'I' || c == 0xED || c == 0xCD; } // í Í
bool IsVowel(unsigned char c)
{
    switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
    case 'A': case 'E': case 'I': case 'O': case 'U':
    case 0xE1: case 0xE9: case 0xED: case 0xF3: case 0xFA: // á é í ó ú
    case 0xC1: case 0xC9: case 0xCD: case 0xD3: case 0xDA: // Á É Í Ó Ú
        return true;
    default:
        return false;
    }
}

// "Isabel", "Íñigo", "Hilda": a Latin-1 word whose first sound is the vowel "i". A leading "hi"
// before another vowel ("Hierro") sounds as a consonant.
bool StartsWithISound(std::string_view word)
{
    // Skips at most one leading h. Traces: "Hilda" gives i=1, an i followed by 'l', so true;
    // "Hierro" gives an i followed by 'e', so false; "Isabel" gives i=0, so true whatever follows;
    // "H" has nothing after the h, so false.
    size_t i = 0;
    if (!word.empty() && (word[0] == 'h' || word[0] == 'H'))
        i = 1;
    if (i >= word.size() || !IsIVowel(static_cast<unsigned char>(word[i])))
        return false;
    return i == 0 || i + 1 >= word.size() || !IsVowel(static_cast<unsigned char>(word[i + 1]));
}

} // namespace

// The English words are built once, on the first call, and every later call returns the same
// object.
const PlayerFileWords& EnglishPlayerFileWords()
{
    static const PlayerFileWords words = MakeEnglish();
    return words;
}

// Starts from the English words, so any key that FindText does not find (a negative index) keeps
// its English wording and only the keys found are replaced.
PlayerFileWords PlayerFileWordsOf(const TextTable& table)
{
    PlayerFileWords words = EnglishPlayerFileWords();
    for (const WordDef& def : kWords) {
        const int index = FindText(table, def.key);
        if (index >= 0)
            words.*def.member = table.entries[size_t(index)].text;
    }
    return words;
}

// Formats the member's text with the one value. When the table's wording does not format
// (filled.ok is false), the English wording of the same member is formatted instead and its text
// is returned without checking it again.
std::string FillPlayerFileWord(const PlayerFileWords& words, const std::string PlayerFileWords::*member,
                               std::string_view value)
{
    const FormatResult filled = SafeFormat(words.*member, {FormatArg(value)});
    if (filled.ok)
        return filled.text;
    return SafeFormat(EnglishPlayerFileWords().*member, {FormatArg(value)}).text;
}

// Joins the items with commas, with no comma before the final conjunction. For example, {"Ana",
// "Beto", "Isa"} gives "Ana, Beto and Isa", using andBeforeI because "Isa" starts with the i
// sound. {"Ana", "Beto"} gives "Ana and Beto", one item is returned as it is, and an empty list
// gives "".
std::string ListOf(const PlayerFileWords& words, const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && i + 1 < items.size())
            text += ", ";
        else if (i > 0)
            text += " " + (StartsWithISound(items[i]) ? words.andBeforeI : words.andWord) + " ";
        text += items[i];
    }
    return text;
}

} // namespace Vel
