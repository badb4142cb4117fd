// MATH4's question generator.
#include "game/tests/rules/Math4.h"

#include <utility>

namespace Vel {
namespace {

// The add and subtract operands that would make a second operator right: 2 ? 2 = 4 (+ and x)
// and 4 ? 2 = 2 (- and ~); (2, 4) becomes (4, 2) once the larger is put first.
bool IsAmbiguousPair(int a, int b) { return (a == 4 && b == 2) || (a == 2 && b == 4) || (a == 2 && b == 2); }

bool HasOneRightOperator(int left, int right, int result)
{
    const unsigned bits = RightOperators(left, right, result);
    return bits != 0 && (bits & (bits - 1)) == 0;
}

} // namespace

unsigned RightOperators(int left, int right, int result)
{
    // In 64 bits, so large operands cannot overflow into a false match.
    const long long l = left, r = right, c = result;
    unsigned bits = 0;
    if (l + r == c)
        bits |= 1u << int(MathOperator::Add);
    if (l - r == c)
        bits |= 1u << int(MathOperator::Subtract);
    if (l * r == c)
        bits |= 1u << int(MathOperator::Multiply);
    if (r != 0 && c * r == l)
        bits |= 1u << int(MathOperator::Divide);
    return bits;
}

Math4Question NextMath4Question(Math4State& state, const RandSource& draw)
{
    Math4Question q;
    int op = draw() % 4;
    for (int tries = 1; op == state.previousOperator && tries < kMaxRedraws; ++tries)
        op = draw() % 4;
    if (op == state.previousOperator) // out of tries: the next operator still avoids a repeat
        op = (op + 1) % 4;
    state.previousOperator = op;
    q.op = MathOperator(op);

    const int level = state.level;
    int a = 0;
    int b = 0;
    bool drawn = false;
    for (int tries = 0; tries < kMaxRedraws && !drawn; ++tries) {
        a = draw() % 12 + level + 1;
        b = draw() % 12 + level + 1;
        if (draw() % 10 > 5) {
            if (draw() % 10 > 5)
                a = draw() % 24 + 1;
            else
                b = draw() % 24 + 1;
        }
        drawn = !IsAmbiguousPair(a, b);
    }
    if (!drawn) { // out of tries: a pair no operator but the chosen one can match
        a = level + 5;
        b = level + 1;
    }

    if (q.op == MathOperator::Multiply || q.op == MathOperator::Divide) {
        // Fresh operands; 2 and 2 is the one pair that makes a second operator right
        // (2 ? 2 = 4, 4 ? 2 = 2), so the general check redraws just that.
        for (int tries = 0; tries < kMaxRedraws; ++tries) {
            a = draw() % 11 + level + 2;
            b = draw() % 11 + level + 2;
            const bool multiply = q.op == MathOperator::Multiply;
            if (multiply ? HasOneRightOperator(a, b, a * b) : HasOneRightOperator(a * b, a, b))
                break;
            if (tries + 1 == kMaxRedraws) { // out of tries: 2 x 3 and 6 ~ 2 are unambiguous
                a = level + 2;
                b = level + 3;
            }
        }
    }

    switch (q.op) {
    case MathOperator::Add:
        if (a < b)
            std::swap(a, b);
        q.left = a, q.right = b, q.result = a + b;
        break;
    case MathOperator::Subtract:
        if (a < b)
            std::swap(a, b);
        q.left = a, q.right = b, q.result = a - b;
        break;
    case MathOperator::Multiply:
        q.left = a, q.right = b, q.result = a * b;
        break;
    case MathOperator::Divide:
        q.left = a * b, q.right = a, q.result = b;
        break;
    }
    q.text = std::to_string(q.left) + " ? " + std::to_string(q.right) + " = " + std::to_string(q.result);
    q.correctZone = op;
    return q;
}

} // namespace Vel
