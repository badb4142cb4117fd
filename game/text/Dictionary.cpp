// Loading and searching the dictionary.
#include "game/text/Dictionary.h"

#include "game/text/Letters.h"

#include <algorithm>

namespace Vel {
namespace {

// Length first, then byte order: the order of the file.
bool InOrder(std::string_view before, std::string_view after)
{
    // Different lengths: the shorter word comes first, whatever its letters.
    if (before.size() != after.size())
        return before.size() < after.size();
    // Equal words pass, so the loader accepts a word repeated on the next line.
    return before <= after;
}

} // namespace

std::string_view WordAt(const Dictionary& dictionary, int index)
{
    if (index < 0 || index >= dictionary.count)
        return {};
    // starts holds count + 1 offsets, so index + 1 is always in range: letters "ABCAT" with starts
    // {0, 2, 5} gives word 1 as substr(2, 3), "CAT".
    const uint32_t start = dictionary.starts[size_t(index)];
    return std::string_view(dictionary.letters).substr(start, dictionary.starts[size_t(index) + 1] - start);
}

LengthRun RunOfLength(const FirstIndexByLength& firstIndex, int count, int length)
{
    // A length without words keeps -1 in firstIndex, so it yields {-1, 0}.
    if (length < 0 || length > kMaxWordLength || firstIndex[size_t(length)] < 0)
        return {};
    const int first = firstIndex[size_t(length)];
    int end = count;
    // The run ends at the first word of the next length that has words, or at count: firstIndex[3]
    // = 0, [4] = -1, [5] = 12 gives length 3 the run {0, 12}.
    for (int longer = length + 1; longer <= kMaxWordLength; ++longer) {
        if (firstIndex[size_t(longer)] >= 0) {
            end = firstIndex[size_t(longer)];
            break;
        }
    }
    return {first, end - first};
}

LengthRun WordsOfLength(const Dictionary& dictionary, int length)
{
    return RunOfLength(dictionary.firstIndex, dictionary.count, length);
}

bool IsWord(const Dictionary& dictionary, std::string_view word)
{
    // This check comes first because firstIndex has only kMaxWordLength + 1 slots.
    if (word.empty() || word.size() > size_t(kMaxWordLength))
        return false;
    const LengthRun run = WordsOfLength(dictionary, int(word.size()));
    int lo = run.first;
    // For an empty run hi is below lo, so the loop is skipped.
    int hi = run.first + run.count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        // Equal lengths, so plain byte order decides.
        const int order = WordAt(dictionary, mid).compare(word);
        if (order == 0)
            return true;
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return false;
}

DataLoadResult LoadDictionary(Dictionary& dictionary, const std::string& path)
{
    dictionary = Dictionary{};
    DataLoadResult result = ReadDataLines(path, [&dictionary](std::string& word, const DataFileReader& reader) -> std::string {
        // Checked before the word is stored, so the error names the first line beyond capacity.
        if (dictionary.count == kDictionaryCapacity)
            return reader.Describe("more than " + std::to_string(kDictionaryCapacity) + " words");
        if (word.size() > size_t(kMaxWordLength))
            return reader.Describe("word longer than " + std::to_string(kMaxWordLength) + " letters");
        if (dictionary.count > 0 && !InOrder(WordAt(dictionary, dictionary.count - 1), word))
            return reader.Describe("word out of order (the list must be sorted by length, then byte order)");
        // The length is below kMaxWordLength + 1 after the check above; an empty line is stored as
        // a word of length 0, which IsWord never finds.
        int& first = dictionary.firstIndex[word.size()];
        if (first < 0)
            first = dictionary.count;
        // Appending the letters and then their end offset keeps starts one longer than count.
        dictionary.letters += word;
        dictionary.starts.push_back(uint32_t(dictionary.letters.size()));
        ++dictionary.count;
        return "";
    });
    // The words with an accent, by their unaccented form, for answers typed without accents.
    for (int i = 0; i < dictionary.count; ++i)
        if (HasAccent(WordAt(dictionary, i)))
            dictionary.accented.push_back(i);
    // This order must match the comparator in IsWordAnyAccent, or its lower_bound misses words.
    std::sort(dictionary.accented.begin(), dictionary.accented.end(), [&dictionary](int a, int b) {
        const std::string_view wa = WordAt(dictionary, a), wb = WordAt(dictionary, b);
        if (wa.size() != wb.size())
            return wa.size() < wb.size();
        return FoldLetters(wa) < FoldLetters(wb);
    });
    return result;
}

bool IsWordAnyAccent(const Dictionary& dictionary, std::string_view typed)
{
    if (IsWord(dictionary, typed))
        return true;
    const std::string folded = FoldLetters(typed);
    // Folding typed capitals finds a plain word in the main list.
    if (folded != typed && IsWord(dictionary, folded))
        return true;
    const auto before = [&dictionary](int index, const std::string& key) {
        const std::string_view w = WordAt(dictionary, index);
        if (w.size() != key.size())
            return w.size() < key.size();
        return FoldLetters(w) < key;
    };
    const auto it = std::lower_bound(dictionary.accented.begin(), dictionary.accented.end(), folded, before);
    // The first accented word whose folded form is not below the key; an equal fold means a match,
    // so "CANCION" finds "CANCIÓN".
    return it != dictionary.accented.end() && FoldLetters(WordAt(dictionary, *it)) == folded;
}

} // namespace Vel
