// MATH3's question generator.
#include "game/tests/rules/Math3.h"

#include <algorithm>
#include <string>

namespace Vel {
namespace {

template <typename Pred>
int CountIf(const std::array<int, 9>& grid, Pred pred)
{
    return int(std::count_if(grid.begin(), grid.end(), pred));
}

} // namespace

Math3Question NextMath3Question(Math3State& state, const RandSource& draw)
{
    Math3Question q;
    auto& grid = q.grid;
    for (int& cell : grid)
        cell = draw() % 12 + 1;

    int type = draw() % kMath3TypeCount;
    for (int tries = 1; type == state.previousType && tries < kMaxRedraws; ++tries)
        type = draw() % kMath3TypeCount;
    if (type == state.previousType) // out of tries: the next type still avoids a repeat
        type = (type + 1) % kMath3TypeCount;
    state.previousType = type;
    q.type = type;
    q.key = kMath3Keys[size_t(type)];

    switch (type) {
    case 0: {
        const int d = draw() % 5 + 2;
        q.parameter = d;
        q.answer = CountIf(grid, [d](int n) { return n % d == 0; });
        break;
    }
    case 1: {
        const int r = draw() % 3;
        q.parameter = r + 1;
        q.highlightedRow = r;
        q.answer = grid[size_t(r)] + grid[size_t(r + 3)] + grid[size_t(r + 6)];
        break;
    }
    case 2: {
        const int k = draw() % 3;
        q.parameter = k + 1;
        q.highlightedColumn = k;
        q.answer = grid[size_t(3 * k)] + grid[size_t(3 * k + 1)] + grid[size_t(3 * k + 2)];
        break;
    }
    case 3:
        q.answer = *std::max_element(grid.begin(), grid.end());
        break;
    case 4:
        // A grid of 1..12 would make 1 the answer far too often.
        for (int& cell : grid)
            cell = draw() % 11 + 2;
        q.answer = *std::min_element(grid.begin(), grid.end());
        break;
    case 5: {
        const int v = draw() % 8 + 2;
        q.parameter = v;
        q.answer = CountIf(grid, [v](int n) { return n < v; });
        break;
    }
    default: {
        const int v = draw() % 8 + 2;
        q.parameter = v;
        q.answer = CountIf(grid, [v](int n) { return n > v; });
        break;
    }
    }
    q.choices = DrawNumberChoices(q.answer, draw);
    return q;
}

FormatResult FormatMath3Question(const Math3Question& question, std::string_view text)
{
    FormatResult result;
    // The formatter ignores unused arguments, so a text that drops the number is caught by
    // filling it in without one: that must succeed exactly when the question has no number.
    const FormatResult bare = SafeFormat(text, std::vector<FormatArg>{});
    if (!question.parameter) {
        result = bare;
    } else if (bare.ok) {
        result.error = "takes no number, but the question needs one";
    } else {
        result = SafeFormat(text, {*question.parameter});
    }
    if (!result.ok)
        result.error = std::string(question.key) + ": " + result.error;
    return result;
}

} // namespace Vel
