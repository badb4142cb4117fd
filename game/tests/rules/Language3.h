// LANGUAGE3's rules: eight letters from a three- and a four-letter word, the check that a typed
// word uses only those letters, and the list of words found. Pure: no drawing, no Board; random
// choices come from the source given (the game's Rand).
#pragma once

#include "game/tests/rules/Language1.h" // WordListDraw, the mark's place
#include "game/text/Dictionary.h"

#include <array>
#include <string>
#include <string_view>

namespace Vel {

inline constexpr int kLanguage3LetterCount = 8;
// The letters come from a word of each of these lengths, and one letter more.
inline constexpr int kLanguage3ShortWord = 3;
inline constexpr int kLanguage3LongWord = 4;
inline constexpr int kFoundWordSlots = 128;
// The count stops here; every later word overwrites the last slot.
inline constexpr int kFoundWordsCounted = kFoundWordSlots - 1;

using Language3Letters = std::array<char, kLanguage3LetterCount>;

struct Language3State {
    Language3Letters letters{};
    std::string display; // the letters with a space between each two (the question text)
    std::array<std::string, kFoundWordSlots> found;
    int foundCount = 0;
    // Set by a refused or repeated word; the next new word brings the owl's recap back. One flag
    // for this test alone, cleared at every start.
    bool recapPending = false;
};

// The letters of a test: a three-letter and a four-letter dictionary word, then "S" when they hold
// an "E" and "E" otherwise, shuffled by eight swaps; an empty found list and no recap pending.
// Fails, changing nothing, when the dictionary lacks words of three or of four letters.
WordListDraw StartLanguage3(Language3State& state, const Dictionary& dictionary, const RandSource& draw = Rand);

// How many words of `words` the letters spell, each letter used at most once per word.
int WordsSpelt(const Language3Letters& letters, const Dictionary& words);

// Draws for a fair test. StartLanguage3 from `common` (the common words of data/common.txt, so the
// letters come from words a player knows) again and again until the letters spell at least
// `wordsWanted` common words: full marks are then within reach of common words alone. After
// kLanguage3FairDraws draws the one that spelt the most is taken, so a poor list never stalls a start.
inline constexpr int kLanguage3FairDraws = 200;
WordListDraw StartFairLanguage3(Language3State& state, const Dictionary& common, int wordsWanted,
                                const RandSource& draw = Rand);

// Whether `typed` can be spelt with the letters, each used at most once. The empty word can.
bool UsesOnlyLetters(std::string_view typed, const Language3Letters& letters);

enum class Language3Verdict {
    NotValid, // letters it does not have, or not in the dictionary: a mistake
    Already,  // found before in this test: a cross, but no mistake
    Right,    // a new word: stored in the found list, one more right answer
};

struct Language3Answer {
    Language3Verdict verdict = Language3Verdict::NotValid;
    // "GB_T_LANGUAGE3_NOTVALID", "GB_T_LANGUAGE3_ALREADY", "OWL_INS_LANGUAGE3RECAP" after a right
    // word when a recap was pending, else nullptr (the owl keeps its text).
    const char* owlKey = nullptr;
    bool Right() const { return verdict == Language3Verdict::Right; }
    bool Mistake() const { return verdict == Language3Verdict::NotValid; }
};

// The submit button or Enter with the field's text. The letters never change; the field is
// emptied in every case.
Language3Answer SubmitLanguage3(Language3State& state, const Dictionary& dictionary, std::string_view typed);

} // namespace Vel
