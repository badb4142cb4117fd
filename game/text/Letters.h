// The letters of the game's alphabet, Latin-1: upper case, and the comparisons that forgive a
// missing or different accent, as a typed answer may.
#pragma once

#include <string>
#include <string_view>

namespace Vel {

// The capital of a Latin-1 letter ('a' -> 'A', 'ñ' -> 'Ñ', 'é' -> 'É'); anything else as it is
// ('ß' and 'ÿ' have no capital in Latin-1).
char UpperLatin1(char c);
// A letter as a typed answer is compared: with its accent dropped and its case kept ('É' gives
// 'E', 'é' gives 'e'; the answer fields store capitals already). Ñ stays Ñ: it is a letter of
// its own, not an N with an accent.
char FoldLetter(char c);
std::string FoldLetters(std::string_view text);
// Whether a Latin-1 capital word has a letter FoldLetter changes.
bool HasAccent(std::string_view word);

// Spanish alphabetical order, case aside: accents are ignored, Ñ comes after N and before O; words equal
// but for their accents are ordered by their bytes, so the order is total. <0, 0, >0.
int CompareSpanish(std::string_view a, std::string_view b);

} // namespace Vel
