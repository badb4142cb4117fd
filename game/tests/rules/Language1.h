// LANGUAGE1's rules: a start and an end letter taken from a six-letter dictionary word, no pair
// asked twice within 99, and the verdict on a typed word. Also what every LANGUAGE test's draw
// from a word list reports. Pure: no drawing, no Board; random choices come from the source given.
#pragma once

#include "game/core/RandSource.h"
#include "game/text/Dictionary.h"

#include <array>
#include <string>
#include <string_view>

namespace Vel {

// What a draw from a word list reports. A list too small for the test gives ok false and an error
// naming the list and what it lacks, for the caller to log; the state's question is then left as
// it was. No draw ever waits on a list that cannot satisfy it.
struct WordListDraw {
    bool ok = true;
    std::string error;
};

inline constexpr int kLanguage1WordLength = 6; // the letters come from a word of this length
inline constexpr int kLanguage1MinAnswer = 5;  // shorter answers are refused before any lookup
inline constexpr int kLetterPairSlots = 100;
// Slots 0 .. count - 1 are compared; the count stops here and every later pair overwrites this
// slot, which is never compared. So no pair comes back within 99 new pairs.
inline constexpr int kLetterPairsCompared = kLetterPairSlots - 1;
// LANGUAGE1 and LANGUAGE3 show their mark at one place: at the start of the answer field, just
// above its box. Typing goes on while the mark fades, so it must not stand on the typed letters
// (the field's text starts at x 72 on baseline 460, its box at y 426).
inline constexpr int kTypedAnswerMarkX = 72;
inline constexpr int kTypedAnswerMarkY = 360;

struct LetterPair {
    char start = 0;
    char end = 0;
    bool operator==(const LetterPair&) const = default;
};

struct Language1State {
    LetterPair letters;
    std::string word; // the word the letters were taken from (the question text; not shown)
    std::array<LetterPair, kLetterPairSlots> history{};
    int historyCount = 0;
    // The owl is showing a remark on a refused answer; the next new letters replace it with the
    // recap, so the remark never stands beside letters it was not about.
    bool remarkShown = false;
};

// The opening letters of a test, with an empty history: the opening pair is not remembered, so
// a later pair may equal it. Fails when the dictionary has no six-letter words.
WordListDraw StartLanguage1(Language1State& state, const Dictionary& dictionary, const RandSource& draw = Rand);

// New letters after a right word or a skip: six-letter words are drawn until one gives a pair that
// is not among the compared history slots; the pair is then remembered. Should the draws keep
// hitting remembered pairs, the first six-letter word in list order with a fresh pair is taken;
// when every pair the list can give is remembered, the history starts again empty.
WordListDraw NewLanguage1Letters(Language1State& state, const Dictionary& dictionary, const RandSource& draw = Rand);

// The checks in the order they apply; the first that fails decides.
enum class Language1Verdict {
    Skip,         // the skip button, or an empty answer
    TooShort,     // fewer than kLanguage1MinAnswer characters
    WrongLetters, // does not start with the start letter or end with the end letter
    NotAWord,     // the right letters, but not in the dictionary
    Right,
};

Language1Verdict JudgeLanguage1Word(const Language1State& state, const Dictionary& dictionary, std::string_view typed);

// What the owl says about a refused answer: "GB_T_LANGUAGE1_MUSTBE5CHARS", "GB_T_LANGUAGE1_NOTVALID",
// "GB_T_LANGUAGE1_NOTAWORD"; nullptr for a right word or a skip.
const char* Language1OwlKey(Language1Verdict verdict);

// The outcome of a submit or a skip. Everything but Right is a mistake: a cross, the failure sound
// and one more mistake; Right is a tick, the success sound and one more right answer. Only Right
// and Skip change the letters. The answer field is emptied in every case.
struct Language1Answer {
    Language1Verdict verdict = Language1Verdict::Skip;
    bool right = false;
    // The remark on a refused answer; after a right word or a skip that follow one, the recap
    // "OWL_INS_LANGUAGE1RECAP"; else nullptr (the owl keeps its text).
    const char* owlKey = nullptr;
    WordListDraw letters; // the draw of the new letters (ok when the letters were kept)
};

// The submit button or Enter with the field's text.
Language1Answer SubmitLanguage1(Language1State& state, const Dictionary& dictionary, std::string_view typed,
                                const RandSource& draw = Rand);
// The skip button.
Language1Answer SkipLanguage1(Language1State& state, const Dictionary& dictionary, const RandSource& draw = Rand);

} // namespace Vel
