// ANALYSIS1's question generator, its answer boxes and its question line.
#include "game/tests/rules/Analysis1.h"

#include "game/core/ErrorLog.h"

#include <algorithm>

namespace Vel {
namespace {

int CountLetter(const std::string& word, char letter) { return int(std::count(word.begin(), word.end(), letter)); }

} // namespace

NumberChoices DrawAnalysis1Choices(int answer, const RandSource& draw) { return DrawCountChoices(answer, draw); }

// Each value comes from `draw` in a fixed order: the nine colours, the nine words, the asked word,
// its letter, the type (with redraws), then the boxes. A source that returns the same sequence
// therefore gives the same question.
Analysis1Question NextAnalysis1Question(Analysis1State& state, std::span<const std::string> list,
                                        const RandSource& draw)
{
    if (list.empty())
        FatalError("The four-letter word list is empty; the colour-count test needs its words.");
    Analysis1Question q;
    for (Analysis1Word& word : q.words)
        word.colour = draw() % kAnalysisColourCount;
    const int size = int(list.size());
    for (int i = 0; i < kAnalysis1WordCount; ++i) {
        const auto usedBefore = [&](const std::string& text) {
            return std::any_of(q.words.begin(), q.words.begin() + i,
                               [&](const Analysis1Word& earlier) { return earlier.text == text; });
        };
        // A word equal to an earlier one is redrawn up to kMaxRedraws - 1 times. After that it is
        // kept as a repeat, so a short list never loops forever.
        const std::string* word = &list[size_t(draw() % size)];
        for (int tries = 1; tries < kMaxRedraws && usedBefore(*word); ++tries)
            word = &list[size_t(draw() % size)];
        q.words[size_t(i)].text = *word;
    }
    q.askedWord = draw() % kAnalysis1WordCount;
    const Analysis1Word& asked = q.words[size_t(q.askedWord)];
    // The letter comes from index draw() % kAnalysis1LetterSpan, so a shorter word would be read
    // past its end.
    if (asked.text.size() < size_t(kAnalysis1LetterSpan))
        FatalError("The four-letter word list holds \"" + asked.text + "\", shorter than "
                   + std::to_string(kAnalysis1LetterSpan) + " characters.");
    // Taking the letter and colour from one of the nine words means the counted set always
    // contains the asked word itself.
    q.letter = asked.text[size_t(draw() % kAnalysis1LetterSpan)];
    q.colour = asked.colour;

    int type = draw() % kAnalysis1TypeCount;
    for (int tries = 1; tries < kMaxRedraws && type == state.previousType; ++tries)
        type = draw() % kAnalysis1TypeCount;
    // If every redraw still hit the previous type, the type is stepped on by one. For example,
    // previous 2 drawn again gives (2 + 1) % 3 = 0.
    if (type == state.previousType)
        type = (type + 1) % kAnalysis1TypeCount;
    state.previousType = type;
    q.type = Analysis1Type(type);
    q.key = kAnalysis1QueryKeys[size_t(type)];

    // Example for LetterInColour with letter 'A': red words "ABBA", "CART" and "DOOR" add 2 + 1 +
    // 0 = 3. Words of other colours add nothing.
    for (const Analysis1Word& word : q.words) {
        const bool inColour = word.colour == q.colour;
        switch (q.type) {
        case Analysis1Type::LetterInColour:
            q.answer += inColour ? CountLetter(word.text, q.letter) : 0;
            break;
        case Analysis1Type::WordsInColour:
            q.answer += inColour ? 1 : 0;
            break;
        case Analysis1Type::LetterInAll:
            q.answer += CountLetter(word.text, q.letter);
            break;
        }
    }
    q.choices = DrawAnalysis1Choices(q.answer, draw);
    return q;
}

FormatResult FormatAnalysis1Question(const Analysis1Question& question, std::string_view text,
                                     std::string_view colourName)
{
    const FormatArg colour(colourName);
    // Going through unsigned char keeps a letter above 127 a non-negative int for %c.
    const FormatArg letter(int(static_cast<unsigned char>(question.letter)));
    std::vector<FormatArg> args;
    switch (question.type) {
    case Analysis1Type::LetterInColour:
        args = {colour, letter};
        break;
    case Analysis1Type::WordsInColour:
        args = {colour};
        break;
    case Analysis1Type::LetterInAll:
        args = {letter};
        break;
    }
    // The formatter refuses a conversion without its argument or of the wrong kind, but ignores
    // arguments left over; so the text must also fail once the last argument is withheld,
    // which holds exactly when it uses every argument.
    FormatResult result = SafeFormat(text, args);
    if (result.ok) {
        // Example: a type 0 text with only "%s" succeeds with {colour, letter} and again with
        // {colour}. It is therefore refused as using 1 of the 2 values.
        const std::vector<FormatArg> fewer(args.begin(), args.end() - 1);
        if (SafeFormat(text, fewer).ok) {
            result = FormatResult{};
            result.error = std::string("uses ") + std::to_string(fewer.size()) + " of the "
                + std::to_string(args.size()) + " values the question needs";
        }
    }
    // The key is prefixed here, so every error from this function names which text is wrong.
    if (!result.ok)
        result.error = std::string(question.key) + ": " + result.error;
    return result;
}

} // namespace Vel
