// MEMORY4's cards: 3 to 15 cards laid out in a 5 x 3 grid, three "how many" queries per grid
// about colours or shapes, and one card more after every sixth right answer. Pure: no drawing.
#pragma once

#include "game/tests/rules/Math1.h"
#include "game/tests/rules/Memory1.h"

#include <array>

namespace Vel {

inline constexpr int kMemory4MinCards = 3;
inline constexpr int kMemory4MaxCards = 15;
inline constexpr int kMemory4Columns = 5;
inline constexpr int kMemory4Rows = 3;
inline constexpr int kMemory4NoCard = -1;
inline constexpr int kMemory4QueriesPerGrid = 3;
inline constexpr int kMemory4RightAnswersPerCard = 6;
// A card kind is a colour and a shape at once, which is why each kind counts in one colour
// query and one shape query: 0 red square, 1 green star, 2 blue circle, 3 yellow triangle,
// 4 red circle, 5 green triangle, 6 blue square, 7 yellow star (the cel of the shapes image).
inline constexpr int kCardKindCount = 8;
inline constexpr int kMemory4QueryTypes = 8;

// The two kinds each query type counts; its text is the key "MEMORY4_QUERY<type + 1>".
struct KindPair {
    int first;
    int second;
};
inline constexpr std::array<KindPair, kMemory4QueryTypes> kMemory4QueryKinds = {{
    {0, 4}, {1, 5}, {2, 6}, {3, 7}, // red, green, blue, yellow
    {0, 6}, {1, 7}, {3, 5}, {2, 4}, // squares, stars, triangles, circles
}};

using Memory4Grid = std::array<std::array<int, kMemory4Columns>, kMemory4Rows>; // [row][column]

constexpr Memory4Grid EmptyMemory4Grid()
{
    Memory4Grid grid{};
    for (auto& row : grid)
        row.fill(kMemory4NoCard);
    return grid;
}

struct Memory4State {
    // The count of the next deal. It grows in the middle of a grid's queries, but the queries
    // count the cards of the grid on screen, never a card that was not dealt.
    int cardCount = kMemory4MinCards;
    int streak = 0;                  // right answers since the count last grew, 0..5
    int dealtCount = 0;              // the cards on the grid now
    std::array<int, kMemory4MaxCards> kinds{}; // cards 0..dealtCount-1, in reading order
    Memory4Grid grid = EmptyMemory4Grid(); // a card kind or kMemory4NoCard per cell
    int queriesAsked = 0;            // answered on this grid
    std::array<bool, kMemory4QueryTypes> usedTypes{}; // asked or dropped on this grid
    bool lastCorrect = false; // the click's verdict, scored once its mark has faded
};

// The layout of `cardCount` cards (3..15, clamped): 'x' a card, '.' an empty cell, by row.
const std::array<const char*, kMemory4Rows>& Memory4Pattern(int cardCount);

// A new memorise screen: cardCount kinds (Rand() % 8 each, all drawn again while they are all
// the same), laid into the count's pattern in reading order; no query asked, no type used.
void DealMemory4Cards(Memory4State& state, const RandSource& draw = Rand);

struct Memory4Query {
    int type = 0;         // 0..7
    const char* key = ""; // "MEMORY4_QUERY1" .. "MEMORY4_QUERY8"; the text is shown unchanged
    int answer = 0;       // the cards on the grid of the type's two kinds; never 0
    NumberChoices choices;
};

// A type not used on this grid (Rand() % 8, drawn again while used), marked used; a type whose
// answer would be 0 is dropped and another drawn. Then the four boxes. Three queries always
// exist on a grid of two kinds or more; when no unused type has cards (a fourth query, or a
// grid of a single kind), an error, and `query` stays as it was.
MemoryDrawResult NextMemory4Query(Memory4State& state, Memory4Query& query, const RandSource& draw = Rand);

// The boxes of a question: the counting tests' rule (DrawCountChoices in Math1.h).
NumberChoices DrawMemory4Choices(int answer, const RandSource& draw = Rand);

// The after-answer step. A right answer counts towards the next card (it takes effect at the
// next deal); then the query is counted. True when the grid has had its three queries and
// a new memorise screen is due.
bool ScoreMemory4(Memory4State& state, bool right);

} // namespace Vel
