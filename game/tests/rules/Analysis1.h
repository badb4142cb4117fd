// ANALYSIS1's questions: nine four-letter words in four colours and one of three questions that
// count letters or colours among them; plus the colours the ink-colour test shares. Pure: no
// drawing, no Board; every random choice is a draw from the source given (the game's Rand).
#pragma once

#include "game/core/AnswerPalette.h"
#include "game/tests/rules/Math1.h"
#include "game/text/SafeFormat.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Vel {

// The colours words are drawn in, by index: the word inks of the answer palette, where they are
// kept apart for colour-blind players too. The name key names the colour as drawn (index 2 is
// drawn pink although its key says blue: the name text, not the key, is what the player reads).
struct AnalysisColour {
    const char* nameKey;
    int r, g, b;
};
inline constexpr int kAnalysisColourCount = int(kWordInks.size());
inline constexpr std::array<AnalysisColour, kAnalysisColourCount> kAnalysisColours = {{
    {kWordInks[0].name, kWordInks[0].rgb.r, kWordInks[0].rgb.g, kWordInks[0].rgb.b},
    {kWordInks[1].name, kWordInks[1].rgb.r, kWordInks[1].rgb.g, kWordInks[1].rgb.b},
    {kWordInks[2].name, kWordInks[2].rgb.r, kWordInks[2].rgb.g, kWordInks[2].rgb.b},
    {kWordInks[3].name, kWordInks[3].rgb.r, kWordInks[3].rgb.g, kWordInks[3].rgb.b},
}};

inline constexpr int kAnalysis1WordCount = 9;
inline constexpr int kAnalysis1TypeCount = 3;
// The question line's text key of each type.
inline constexpr std::array<const char*, kAnalysis1TypeCount> kAnalysis1QueryKeys = {
    "ANALYSIS1_QUERY1", "ANALYSIS1_QUERY2", "ANALYSIS1_QUERY3"};
// The letter asked about is one of the first this many characters of its word.
inline constexpr int kAnalysis1LetterSpan = 4;

// The question type never repeats. The previous type lasts for the whole program run, across
// runs of the test, so the owner keeps one of these for good.
struct Analysis1State {
    int previousType = -1; // 0..2; -1 before the first question of the program
};

struct Analysis1Word {
    std::string text;
    int colour = 0; // index into kAnalysisColours
};

enum class Analysis1Type : int {
    LetterInColour = 0, // how often the letter occurs in the words of the colour
    WordsInColour = 1,  // how many words have the colour
    LetterInAll = 2,    // how often the letter occurs in all nine words
};

struct Analysis1Question {
    // In reading order: three to a row, left to right, top to bottom.
    std::array<Analysis1Word, kAnalysis1WordCount> words;
    int askedWord = 0; // the word the letter and the colour are taken from
    int colour = 0;    // that word's colour, the one the question names
    char letter = 'A';
    Analysis1Type type = Analysis1Type::LetterInColour;
    const char* key = ""; // "ANALYSIS1_QUERY1" .. "ANALYSIS1_QUERY3"
    int answer = 0;       // at least 1: the asked word holds the letter and the colour
    NumberChoices choices;
};

// Colours, then nine different words from `list` (a word equal to an earlier one is drawn
// again), the asked word and its letter, a type other than the state's previous one (remembered
// in the state), the answer and the boxes. `list` must not be empty and every word must have at
// least kAnalysis1LetterSpan characters (the loader refuses shorter ones); anything else is a
// fatal data error. A list of fewer than nine different words repeats words rather than hang.
Analysis1Question NextAnalysis1Question(Analysis1State& state, std::span<const std::string> list,
                                        const RandSource& draw = Rand);

// The boxes of a question: the counting tests' rule (DrawCountChoices in Math1.h).
NumberChoices DrawAnalysis1Choices(int answer, const RandSource& draw = Rand);

// The question line: `text` (the text of the question's key) filled in with `colourName` (the
// text of the colour's name key) and the letter, as the type needs them: type 0 "%s" then "%c",
// type 1 one "%s", type 2 one "%c". A text with any other conversions, fewer included, is an
// error naming the key, so a reworded text can never read an argument that was not passed nor
// silently drop the one the answer depends on.
FormatResult FormatAnalysis1Question(const Analysis1Question& question, std::string_view text,
                                     std::string_view colourName);

} // namespace Vel
