// MEMORY3's number: digits 0..8 in groups joined by "-", three altered look-alikes to choose
// from, and a number that grows longer with right answers. Pure: no drawing, no Board.
#pragma once

#include "game/tests/rules/Math1.h"
#include "game/tests/rules/Memory1.h"

#include <array>
#include <string>

namespace Vel {

inline constexpr int kMemory3MinDigits = 6;
inline constexpr int kMemory3MaxDigits = 12;
inline constexpr int kMemory3RightAnswersPerDigit = 5;
inline constexpr int kMemory3DigitValues = 9; // digits 0..8: a 9 is never shown
inline constexpr char kMemory3GroupMark = '-';

struct Memory3State {
    int digitCount = kMemory3MinDigits; // kMemory3MinDigits..kMemory3MaxDigits
    int streak = 0;                     // right answers since the count last grew
    std::string number;                 // the number of the current memorise screen
    bool lastCorrect = false;           // the click's verdict, scored once its mark has faded
};

// `digitCount` digits (Rand() % 9 each) in groups of four from the right, the first group
// holding the rest: 6 digits "DD-DDDD", 8 "DDDD-DDDD", 12 "DDDD-DDDD-DDDD". Below 1: "".
std::string MakeMemory3Number(int digitCount, const RandSource& draw = Rand);

// A new memorise screen: a new number of the state's digit count.
void NewMemory3Number(Memory3State& state, const RandSource& draw = Rand);

struct Memory3Question {
    std::array<std::string, kChoiceCount> boxes; // the number once and three altered copies
    int correctZone = 0;                          // the box holding the number
};

// Candidate 0 is the number; each of the next three alters one more digit of a running copy
// (a position that is not "-", a digit 0..8) until the copy differs from every candidate so
// far. The four are shuffled with four swaps. A number without a digit cannot be altered: an
// error, and `question` stays as it was.
MemoryDrawResult NextMemory3Question(const std::string& number, Memory3Question& question, const RandSource& draw = Rand);

// The after-answer step: the fifth right answer since the last step adds a digit, up to 12.
// A wrong answer changes nothing.
void ScoreMemory3(Memory3State& state, bool right);

} // namespace Vel
