// The dictionary the typed-word tests check against: words sorted by length, then byte order,
// with the index of the first word of each length.
#pragma once

#include "game/text/DataFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vel {

inline constexpr int kDictionaryCapacity = 173600;
inline constexpr int kMaxWordLength = 30;

// Index of the first entry of each length 0..kMaxWordLength of a list sorted by length, -1 for
// a length without entries.
using FirstIndexByLength = std::array<int, kMaxWordLength + 1>;

struct Dictionary {
    // All words back to back; word i is letters[starts[i], starts[i + 1]). One block instead of
    // 173,600 strings keeps the list small and its load fast.
    std::string letters;
    std::vector<uint32_t> starts{0};
    int count = 0;
    // Index of the first word of each length 0..kMaxWordLength, -1 when there is none.
    FirstIndexByLength firstIndex;
    // The indices of the words with an accented letter, ordered by length and then by their
    // unaccented capitals (empty for a list without accents).
    std::vector<int> accented;

    Dictionary() { firstIndex.fill(-1); }
};

// A run of list entries that share one length: [first, first + count).
struct LengthRun {
    int first = -1;
    int count = 0;
};

// The entries of exactly `length` in a list of `count` entries sorted by length: from the first
// of that length to the first of any longer one; count 0 for a length with none or out of range.
LengthRun RunOfLength(const FirstIndexByLength& firstIndex, int count, int length);

std::string_view WordAt(const Dictionary& dictionary, int index);
// The words of exactly `length` letters; count 0 for a length with none or out of range.
LengthRun WordsOfLength(const Dictionary& dictionary, int length);

// Binary search among the words of the word's own length. Empty words, words longer than
// kMaxWordLength and lengths without words are never found.
bool IsWord(const Dictionary& dictionary, std::string_view word);

// A typed answer (in capitals, as the answer fields store it): the word as typed, or a word that
// differs from it only in its accents ("CANCION" finds "CANCIÓN", "CANCIÓN" a plain "CANCION").
bool IsWordAnyAccent(const Dictionary& dictionary, std::string_view typed);

// One word per line. Refused with an error naming the line: a word longer than kMaxWordLength,
// a word out of order (the search relies on the order), more than kDictionaryCapacity words.
DataLoadResult LoadDictionary(Dictionary& dictionary, const std::string& path);

} // namespace Vel
