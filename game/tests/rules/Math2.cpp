// MATH2's question generator and its growing number of shapes.
#include "game/tests/rules/Math2.h"

#include <algorithm>

namespace Vel {

Math2Question NextMath2Question(Math2State& state, const RandSource& draw)
{
    // The clamp keeps the slot loop inside the five-entry kinds array, whatever the caller stored.
    state.shapeCount = std::clamp(state.shapeCount, 1, kMath2MaxShapes);
    Math2Question q;
    q.shapeCount = state.shapeCount;
    for (int i = 0; i < state.shapeCount; ++i) {
        int& kind = state.kinds[size_t(i)];
        // Until all five kinds have been introduced, each slot takes the next one in order, 0 to
        // 4, across slots and questions, with no draw.
        if (state.kindsIntroduced < kMath2KindCount) {
            kind = state.kindsIntroduced++;
        } else {
            const int before = kind;
            int next = draw() % kMath2KindCount;
            // Redraws avoid the kind this slot showed in the last question, so a slot always shows
            // something new.
            for (int tries = 1; next == before && tries < kMaxRedraws; ++tries)
                next = draw() % kMath2KindCount;
            if (next == before) // out of tries: any other kind keeps the slot changing
                next = (before + 1) % kMath2KindCount;
            kind = next;
        }
        q.answer += kMath2KindValues[size_t(kind)];
    }
    q.kinds = state.kinds;
    q.choices = DrawNumberChoices(q.answer, draw);
    return q;
}

void ScoreMath2(Math2State& state, bool right)
{
    if (!right)
        return;
    // The sixth right answer adds one shape, up to five, and starts the count again.
    if (++state.streak >= kRightAnswersPerLevel) {
        state.streak = 0;
        if (state.shapeCount < kMath2MaxShapes)
            ++state.shapeCount;
    }
}

} // namespace Vel
