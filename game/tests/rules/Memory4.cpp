// MEMORY4's deal, queries, answer boxes and growth.
#include "game/tests/rules/Memory4.h"

#include <algorithm>

namespace Vel {
namespace {

// Index cardCount - kMemory4MinCards; each row is five cells, left to right.
constexpr std::array<std::array<const char*, kMemory4Rows>, kMemory4MaxCards - kMemory4MinCards + 1> kPatterns = {{
    {".....", ".xxx.", "....."}, // 3
    {"..x..", ".xxx.", "....."}, // 4
    {"..x..", ".xxx.", "..x.."}, // 5
    {".xxx.", ".xxx.", "....."}, // 6
    {".xx..", ".xxx.", "..xx."}, // 7
    {".xxx.", ".x.x.", ".xxx."}, // 8
    {".xxx.", ".xxx.", ".xxx."}, // 9
    {".x.x.", "xxxxx", "x.x.x"}, // 10
    {".xxx.", "xxxxx", ".xxx."}, // 11
    {"xxx.x", "xx.xx", "x.xxx"}, // 12
    {"xxxx.", "xxxxx", ".xxxx"}, // 13
    {"xxxxx", "xx.xx", "xxxxx"}, // 14
    {"xxxxx", "xxxxx", "xxxxx"}, // 15
}};

// Indexed by query type, the same index as kMemory4QueryKinds, so a type's text and its counted
// kinds line up.
constexpr std::array<const char*, kMemory4QueryTypes> kQueryKeys = {
    "MEMORY4_QUERY1", "MEMORY4_QUERY2", "MEMORY4_QUERY3", "MEMORY4_QUERY4",
    "MEMORY4_QUERY5", "MEMORY4_QUERY6", "MEMORY4_QUERY7", "MEMORY4_QUERY8",
};

// Empty cells hold kMemory4NoCard and never count, even if a pair were to name that value. Each
// card counts once, since it matches at most one of the pair.
int CountOnGrid(const Memory4Grid& grid, KindPair pair)
{
    int n = 0;
    for (const auto& row : grid) {
        for (int kind : row)
            n += kind != kMemory4NoCard && (kind == pair.first || kind == pair.second) ? 1 : 0;
    }
    return n;
}

} // namespace

const std::array<const char*, kMemory4Rows>& Memory4Pattern(int cardCount)
{
    // The count is clamped, then shifted to a row index. For example, 7 cards gives row 4, ".xx.."
    // ".xxx." "..xx.", which holds 2 + 3 + 2 = 7 cards.
    return kPatterns[size_t(std::clamp(cardCount, kMemory4MinCards, kMemory4MaxCards) - kMemory4MinCards)];
}

void DealMemory4Cards(Memory4State& state, const RandSource& draw)
{
    const int n = std::clamp(state.cardCount, kMemory4MinCards, kMemory4MaxCards);
    auto& kinds = state.kinds;
    // Only the n dealt kinds are compared. Any leftover kinds from a bigger earlier deal do not
    // matter.
    const auto allSame = [&] { return std::all_of(kinds.begin(), kinds.begin() + n, [&](int k) { return k == kinds[0]; }); };
    int tries = 0;
    do {
        for (int i = 0; i < n; ++i)
            kinds[size_t(i)] = draw() % kCardKindCount;
    } while (allSame() && ++tries < kMaxRedraws);
    // The new kind differs from kinds[0], so the grid always has at least two kinds. For example,
    // if all cards are 7, the last card becomes 0.
    if (allSame()) // out of tries: the last card takes the next kind
        kinds[size_t(n - 1)] = (kinds[0] + 1) % kCardKindCount;

    state.grid = EmptyMemory4Grid();
    const auto& pattern = Memory4Pattern(n);
    int card = 0;
    for (int r = 0; r < kMemory4Rows; ++r) {
        for (int c = 0; c < kMemory4Columns; ++c) {
            // Every pattern holds exactly as many 'x' cells as its card count, so `card` ends at n
            // and reads only kinds that were dealt.
            if (pattern[size_t(r)][c] == 'x')
                state.grid[size_t(r)][size_t(c)] = kinds[size_t(card++)];
        }
    }
    state.dealtCount = n;
    // Resetting the per-grid counters here is what lets the next grid ask three fresh query types.
    state.queriesAsked = 0;
    state.usedTypes.fill(false);
}

MemoryDrawResult NextMemory4Query(Memory4State& state, Memory4Query& query, const RandSource& draw)
{
    MemoryDrawResult result;
    bool anyLeft = false;
    // This check guarantees that the loop below finds a type with cards, so it always ends.
    for (int t = 0; t < kMemory4QueryTypes; ++t)
        anyLeft = anyLeft || (!state.usedTypes[size_t(t)] && CountOnGrid(state.grid, kMemory4QueryKinds[size_t(t)]) > 0);
    if (!anyLeft) {
        result.ok = false;
        result.error = "no unused query type counts a card on this grid";
        return result;
    }

    Memory4Query q;
    do {
        int type = draw() % kMemory4QueryTypes;
        for (int tries = 1; state.usedTypes[size_t(type)] && tries < kMaxRedraws; ++tries)
            type = draw() % kMemory4QueryTypes;
        // Out of tries: the next unused type along; the check above says there is one.
        while (state.usedTypes[size_t(type)])
            type = (type + 1) % kMemory4QueryTypes;
        // The type is marked used before its count is known. A type with no cards on this grid is
        // therefore dropped for good, and each pass uses up one type.
        state.usedTypes[size_t(type)] = true;
        q.type = type;
        q.answer = CountOnGrid(state.grid, kMemory4QueryKinds[size_t(type)]);
    } while (q.answer == 0);
    q.key = kQueryKeys[size_t(q.type)];
    q.choices = DrawMemory4Choices(q.answer, draw);
    query = q;
    return result;
}

NumberChoices DrawMemory4Choices(int answer, const RandSource& draw) { return DrawCountChoices(answer, draw); }

bool ScoreMemory4(Memory4State& state, bool right)
{
    // The grown count is read only by DealMemory4Cards, so the grid on screen keeps its cards
    // until the next deal.
    if (right && ++state.streak >= kMemory4RightAnswersPerCard) {
        state.streak = 0;
        state.cardCount = std::min(state.cardCount + 1, kMemory4MaxCards);
    }
    // Every answer counts, wrong or right. The third query on a grid returns true.
    ++state.queriesAsked;
    return state.queriesAsked >= kMemory4QueriesPerGrid;
}

} // namespace Vel
