// MATH1's question generator and the shared answer boxes and level steps.
#include "game/tests/rules/Math1.h"

#include <algorithm>
#include <utility>

namespace Vel {
namespace {

// The lowest positive value that is neither the answer nor among `taken`: the fallback of a
// redraw loop that ran out of tries.
int FirstFreeWrongValue(int answer, const int* taken, int takenCount)
{
    for (int g = 1;; ++g) {
        if (g != answer && std::find(taken, taken + takenCount, g) == taken + takenCount)
            return g;
    }
}

// A first draw of a wrong value that came out at 0 or below, mended the way of a kind of
// choices; any draws it makes count among the tries.
using MendDraw = int (*)(int g, int answer, const RandSource& draw, int& tries);

// The four boxes: the correct one drawn first, then a wrong value for every box, each within nine
// of the answer, positive and different from the answer and the boxes before it.
NumberChoices DrawChoices(int answer, const RandSource& draw, MendDraw mend)
{
    NumberChoices choices;
    auto& values = choices.values;
    choices.correctZone = draw() % kChoiceCount;
    for (int i = 0; i < kChoiceCount; ++i) {
        // The value that lands in the correct box counts as taken as well, although the answer
        // replaces it at the end: the draws depend on it.
        const auto isTaken = [&](int g) {
            return g == answer || std::find(values.begin(), values.begin() + i, g) != values.begin() + i;
        };
        int g = 0;
        bool found = false;
        for (int tries = 0; tries < kMaxRedraws && !found;) {
            // Two separate statements: the first draw is taken away, the second added.
            const int down = draw() % 10;
            const int up = draw() % 10;
            g = answer - down + up;
            ++tries;
            if (g <= 0)
                g = mend(g, answer, draw, tries);
            found = g > 0 && !isTaken(g);
        }
        values[size_t(i)] = found ? g : FirstFreeWrongValue(answer, values.data(), i);
    }
    values[size_t(choices.correctZone)] = answer;
    return choices;
}

// Sums and products: draws above the answer until one is positive.
int RedrawAboveAnswer(int g, int answer, const RandSource& draw, int& tries)
{
    while (g <= 0 && tries < kMaxRedraws) {
        g = draw() % 10 + answer;
        ++tries;
    }
    return g;
}

// Counts: any of 1..9, in the same try.
int DrawSmallCount(int, int, const RandSource& draw, int&) { return draw() % 9 + 1; }

} // namespace

NumberChoices DrawNumberChoices(int answer, const RandSource& draw)
{
    return DrawChoices(answer, draw, &RedrawAboveAnswer);
}

NumberChoices DrawCountChoices(int answer, const RandSource& draw) { return DrawChoices(answer, draw, &DrawSmallCount); }

std::string ChoiceText(int value) { return std::to_string(value); }

void ScoreMathLevel(MathLevel& level, bool right)
{
    if (!right)
        return;
    if (++level.streak >= kRightAnswersPerLevel) {
        level.level += kLevelStep;
        level.streak = 0;
    }
}

Math1Question NextMath1Question(const Math1State& state, const RandSource& draw)
{
    Math1Question q;
    q.op = MathOperator(draw() % 3);
    const int level = state.level;
    if (q.op == MathOperator::Multiply) {
        q.a = draw() % 12 + 2;
        q.b = draw() % 12 + 2;
        // Only from level 6 on is there a draw for the wider products.
        if (level > 4 && draw() % 10 > 5) {
            q.a = draw() % 18 + 2;
            q.b = draw() % 18 + 2;
        }
    } else {
        q.a = draw() % 12 + level + 1;
        q.b = draw() % 12 + level + 1;
        if (draw() % 10 > 5) {
            if (draw() % 10 > 5)
                q.a = draw() % 24 + level + 1;
            else
                q.b = draw() % 24 + level + 1;
        }
        // The larger first, so a difference is never negative.
        if (q.a < q.b)
            std::swap(q.a, q.b);
    }
    const std::string a = std::to_string(q.a);
    const std::string b = std::to_string(q.b);
    switch (q.op) {
    case MathOperator::Add:
        q.answer = q.a + q.b;
        q.text = a + " + " + b + " = ?";
        break;
    case MathOperator::Subtract:
        q.answer = q.a - q.b;
        q.text = a + " - " + b + " = ?";
        break;
    default:
        q.answer = q.a * q.b;
        q.text = a + " x " + b + " = ?";
        break;
    }
    q.choices = DrawNumberChoices(q.answer, draw);
    return q;
}

} // namespace Vel
