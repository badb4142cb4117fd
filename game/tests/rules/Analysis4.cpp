// ANALYSIS4's question generator.
#include "game/tests/rules/Analysis4.h"

namespace Vel {
namespace {

// A colour other than `previous`, drawn again while equal; bounded like every redraw loop.
int DrawColourOtherThan(int previous, const RandSource& draw)
{
    // The first draw is taken as it is when it already differs from `previous`. With `previous` at
    // -1, which no `% kAnalysisColourCount` draw equals, the loop never runs.
    int colour = draw() % kAnalysisColourCount;
    for (int tries = 1; tries < kMaxRedraws && colour == previous; ++tries)
        colour = draw() % kAnalysisColourCount;
    // When every redraw still hit `previous`, the colour after it (wrapping past the last) is
    // taken, so the result differs from `previous` whatever the source keeps returning.
    return colour == previous ? (colour + 1) % kAnalysisColourCount : colour;
}

} // namespace

Analysis4Question NextAnalysis4Question(Analysis4State& state, Analysis4Memory& memory, const RandSource& draw)
{
    Analysis4Question q;
    q.ink = DrawColourOtherThan(state.ink, draw);
    // Stored so the next question's ink is drawn against this one.
    state.ink = q.ink;
    q.correctZone = q.ink;
    // Pre-increment numbers the first question 1, so questions 1 .. kAnalysis4AgreeingQuestions
    // show their own ink's word.
    q.number = ++state.questionsAsked;
    if (q.number <= kAnalysis4AgreeingQuestions) {
        q.word = q.ink;
    } else {
        // The memory is read and written only after the agreeing questions, so the word check
        // carries over from the previous run's last question.
        q.word = DrawColourOtherThan(memory.previousWord, draw);
        memory.previousWord = q.word;
    }
    return q;
}

std::string UpperCaseColourName(std::string_view name)
{
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}

} // namespace Vel
