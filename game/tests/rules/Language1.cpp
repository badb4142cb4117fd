// LANGUAGE1's letters, their history and the verdict on a typed word.
#include "game/tests/rules/Language1.h"

#include "game/text/Letters.h"

#include <algorithm>

namespace Vel {
namespace {

// Needs a non-empty word; every caller passes a word from the run of kLanguage1WordLength letters.
LetterPair PairOf(std::string_view word) { return {word.front(), word.back()}; }

bool Remembered(const Language1State& state, LetterPair pair)
{
    // Only slots below min(historyCount, kLetterPairsCompared) are searched. The overwrite slot at
    // index kLetterPairsCompared is never among them.
    const auto end = state.history.begin() + std::min(state.historyCount, kLetterPairsCompared);
    return std::find(state.history.begin(), end, pair) != end;
}

void Remember(Language1State& state, LetterPair pair)
{
    // With historyCount 0 .. 98 the pair goes to slot historyCount and the count rises. At 99 the
    // count stops, and every later pair lands in slot 99, which is never compared.
    state.history[size_t(state.historyCount)] = pair;
    if (state.historyCount < kLetterPairsCompared)
        ++state.historyCount;
}

WordListDraw NoSixLetterWords()
{
    return {false, "the dictionary has no words of " + std::to_string(kLanguage1WordLength) +
                       " letters, so LANGUAGE1 has no letters to ask"};
}

void TakeLetters(Language1State& state, std::string_view word)
{
    state.word = std::string(word);
    state.letters = PairOf(word);
}

} // namespace

WordListDraw StartLanguage1(Language1State& state, const Dictionary& dictionary, const RandSource& draw)
{
    const LengthRun run = WordsOfLength(dictionary, kLanguage1WordLength);
    if (run.count == 0)
        return NoSixLetterWords();
    // `% run.count + run.first` maps any draw into the run of six-letter words. For example, first
    // 120, count 50 and draw 173 give 23 + 120 = word 143.
    TakeLetters(state, WordAt(dictionary, draw() % run.count + run.first));
    // The history is emptied here and the opening pair is not remembered.
    state.history.fill(LetterPair{});
    state.historyCount = 0;
    return {};
}

WordListDraw NewLanguage1Letters(Language1State& state, const Dictionary& dictionary, const RandSource& draw)
{
    const LengthRun run = WordsOfLength(dictionary, kLanguage1WordLength);
    if (run.count == 0)
        return NoSixLetterWords();
    std::string_view word;
    bool fresh = false;
    // At most kMaxRedraws draws; `word` keeps the last one drawn even when its pair is remembered.
    for (int tries = 0; tries < kMaxRedraws && !fresh; ++tries) {
        word = WordAt(dictionary, draw() % run.count + run.first);
        fresh = !Remembered(state, PairOf(word));
    }
    // A small list can run out of pairs; the original rule would then draw forever.
    for (int i = run.first; i < run.first + run.count && !fresh; ++i) {
        if (!Remembered(state, PairOf(WordAt(dictionary, i)))) {
            word = WordAt(dictionary, i);
            fresh = true;
        }
    }
    // Resetting the count makes Remember put the last drawn pair in slot 0. From then on only that
    // pair is compared.
    if (!fresh)
        state.historyCount = 0; // every pair has been asked: start over with the last one drawn
    TakeLetters(state, word);
    Remember(state, state.letters);
    return {};
}

Language1Verdict JudgeLanguage1Word(const Language1State& state, const Dictionary& dictionary, std::string_view typed)
{
    if (typed.empty())
        return Language1Verdict::Skip;
    if (typed.size() < size_t(kLanguage1MinAnswer))
        return Language1Verdict::TooShort;
    // Letters and words are compared without their accents: a typed answer may leave them out.
    if (FoldLetter(typed.front()) != FoldLetter(state.letters.start)
        || FoldLetter(typed.back()) != FoldLetter(state.letters.end))
        return Language1Verdict::WrongLetters;
    if (!IsWordAnyAccent(dictionary, typed))
        return Language1Verdict::NotAWord;
    return Language1Verdict::Right;
}

const char* Language1OwlKey(Language1Verdict verdict)
{
    switch (verdict) {
    case Language1Verdict::TooShort:
        return "GB_T_LANGUAGE1_MUSTBE5CHARS";
    case Language1Verdict::WrongLetters:
        return "GB_T_LANGUAGE1_NOTVALID";
    case Language1Verdict::NotAWord:
        return "GB_T_LANGUAGE1_NOTAWORD";
    case Language1Verdict::Skip:
    case Language1Verdict::Right:
        // Skip and Right both fall out of the switch to nullptr, which SubmitLanguage1 reads as
        // "draw new letters".
        break;
    }
    return nullptr;
}

Language1Answer SubmitLanguage1(Language1State& state, const Dictionary& dictionary, std::string_view typed,
                                const RandSource& draw)
{
    Language1Answer answer;
    answer.verdict = JudgeLanguage1Word(state, dictionary, typed);
    answer.right = answer.verdict == Language1Verdict::Right;
    answer.owlKey = Language1OwlKey(answer.verdict);
    // A refused answer keeps the letters: no draw is made, and `answer.letters` stays at its
    // default ok.
    if (answer.owlKey) {
        state.remarkShown = true;
        return answer;
    }
    // When the draw fails, NewLanguage1Letters returns before TakeLetters, so the old letters stay
    // and the failure is reported here.
    answer.letters = NewLanguage1Letters(state, dictionary, draw);
    // The recap replaces a remark only once, on the first right answer or skip after it.
    if (state.remarkShown) {
        state.remarkShown = false;
        answer.owlKey = "OWL_INS_LANGUAGE1RECAP";
    }
    return answer;
}

Language1Answer SkipLanguage1(Language1State& state, const Dictionary& dictionary, const RandSource& draw)
{
    // An empty answer makes JudgeLanguage1Word return Skip, so a skip follows exactly the submit
    // path for Skip.
    return SubmitLanguage1(state, dictionary, {}, draw);
}

} // namespace Vel
