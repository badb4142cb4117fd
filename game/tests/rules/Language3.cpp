// LANGUAGE3's letters, the letter check and the found list.
#include "game/tests/rules/Language3.h"

#include "game/text/Letters.h"

#include <algorithm>
#include <utility>

namespace Vel {
namespace {

constexpr int kShortWordLength = kLanguage3ShortWord;
constexpr int kLongWordLength = kLanguage3LongWord;

WordListDraw MissingLength(int length)
{
    return {false, "the dictionary has no words of " + std::to_string(length) +
                       " letters, so LANGUAGE3 has no letters to give"};
}

} // namespace

WordListDraw StartLanguage3(Language3State& state, const Dictionary& dictionary, const RandSource& draw)
{
    const LengthRun shortRun = WordsOfLength(dictionary, kShortWordLength);
    const LengthRun longRun = WordsOfLength(dictionary, kLongWordLength);
    // Both lengths must have words, since the letters are built from one word of each.
    if (shortRun.count == 0)
        return MissingLength(kShortWordLength);
    if (longRun.count == 0)
        return MissingLength(kLongWordLength);

    // Each word is drawn as `% count + first` within its length's run, so it has exactly
    // kShortWordLength or kLongWordLength letters to copy.
    const std::string_view shortWord = WordAt(dictionary, draw() % shortRun.count + shortRun.first);
    const std::string_view longWord = WordAt(dictionary, draw() % longRun.count + longRun.first);
    Language3Letters letters{};
    std::copy(shortWord.begin(), shortWord.end(), letters.begin());
    std::copy(longWord.begin(), longWord.end(), letters.begin() + kShortWordLength);
    const auto drawn = letters.begin() + kShortWordLength + kLongWordLength;
    // The last slot is the extra letter. It is 'S' when an exact 'E' is among the copied letters
    // and 'E' otherwise; the comparison is not folded.
    letters.back() = std::find(letters.begin(), drawn, 'E') != drawn ? 'S' : 'E';
    // Each position p in turn is swapped with a drawn position over all kLanguage3LetterCount
    // letters, the extra one included.
    for (int p = 0; p < kLanguage3LetterCount; ++p)
        std::swap(letters[size_t(draw() % kLanguage3LetterCount)], letters[size_t(p)]);

    state.letters = letters;
    state.display.clear();
    // The shown line is the letters separated by single spaces, for example "A B C" for three
    // letters.
    for (int i = 0; i < kLanguage3LetterCount; ++i) {
        if (i > 0)
            state.display += ' ';
        state.display += letters[size_t(i)];
    }
    // A new set of letters empties the found list, its count and any pending recap.
    state.found.fill(std::string());
    state.foundCount = 0;
    state.recapPending = false;
    return {};
}

int WordsSpelt(const Language3Letters& letters, const Dictionary& words)
{
    int spelt = 0;
    // Dictionary words of every length from 1 to kLanguage3LetterCount are tested, each letter
    // used at most once. A length with no words gives an empty run and adds nothing.
    for (int length = 1; length <= kLanguage3LetterCount; ++length) {
        const LengthRun run = WordsOfLength(words, length);
        for (int i = run.first; i < run.first + run.count; ++i)
            spelt += UsesOnlyLetters(WordAt(words, i), letters) ? 1 : 0;
    }
    return spelt;
}

WordListDraw StartFairLanguage3(Language3State& state, const Dictionary& common, int wordsWanted,
                                const RandSource& draw)
{
    Language3State best;
    int bestSpelt = -1;
    // The loop stops early once a draw spells wordsWanted words. Otherwise it takes
    // kLanguage3FairDraws draws.
    for (int attempt = 0; attempt < kLanguage3FairDraws && bestSpelt < wordsWanted; ++attempt) {
        Language3State drawn;
        const WordListDraw result = StartLanguage3(drawn, common, draw);
        // A failed draw returns at once, and `state` is not assigned.
        if (!result.ok)
            return result;
        const int spelt = WordsSpelt(drawn.letters, common);
        // Strict `>` keeps the earlier draw on a tie. The first successful draw always replaces
        // `best`, since its count of 0 or more beats -1.
        if (spelt > bestSpelt) {
            bestSpelt = spelt;
            best = std::move(drawn);
        }
    }
    state = std::move(best);
    return {};
}

bool UsesOnlyLetters(std::string_view typed, const Language3Letters& letters)
{
    // Each letter can be taken once. A typed character claims the first unused letter that folds
    // equal to it, so "EE" against letters with a single E fails on the second E. An empty word
    // passes.
    std::array<bool, kLanguage3LetterCount> used{};
    for (char c : typed) {
        bool taken = false;
        for (int i = 0; i < kLanguage3LetterCount && !taken; ++i) {
            if (!used[size_t(i)] && FoldLetter(letters[size_t(i)]) == FoldLetter(c))
                used[size_t(i)] = taken = true;
        }
        if (!taken)
            return false;
    }
    return true;
}

Language3Answer SubmitLanguage3(Language3State& state, const Dictionary& dictionary, std::string_view typed)
{
    Language3Answer answer;
    // A word that cannot be built from the letters or is not in the dictionary is refused before
    // the found list is searched.
    if (!UsesOnlyLetters(typed, state.letters) || !IsWordAnyAccent(dictionary, typed)) {
        answer.verdict = Language3Verdict::NotValid;
        answer.owlKey = "GB_T_LANGUAGE3_NOTVALID";
        state.recapPending = true;
        return answer;
    }
    // Every slot is compared, the overwritten last one included; empty slots never match a word.
    // A word typed again with other accents is the same word.
    const std::string folded = FoldLetters(typed);
    const auto same = [&folded](const std::string& found) { return !found.empty() && FoldLetters(found) == folded; };
    if (std::find_if(state.found.begin(), state.found.end(), same) != state.found.end()) {
        answer.verdict = Language3Verdict::Already;
        answer.owlKey = "GB_T_LANGUAGE3_ALREADY";
        state.recapPending = true;
        return answer;
    }
    // The word is stored as typed, with its accents. The slot index is foundCount, which stops at
    // kFoundWordsCounted, so every later word overwrites that last slot.
    state.found[size_t(state.foundCount)] = std::string(typed);
    if (state.foundCount < kFoundWordsCounted)
        ++state.foundCount;
    answer.verdict = Language3Verdict::Right;
    // The recap is given once, on the first accepted word after a refusal; the refusal itself set
    // recapPending.
    if (state.recapPending) {
        state.recapPending = false;
        answer.owlKey = "OWL_INS_LANGUAGE3RECAP";
    }
    return answer;
}

} // namespace Vel
