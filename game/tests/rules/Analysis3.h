// ANALYSIS3's grids of pictures in which one to three pairs are equal: the player selects the
// two cells of each pair; two cells that do not match end the grid. Pure: no drawing, no Board;
// every random choice is a draw from the source given (the game's Rand).
#pragma once

#include "game/tests/rules/Analysis2.h" // RandSource
#include "game/tests/rules/TickClass.h"

#include <array>
#include <span>

namespace Vel {

inline constexpr int kAnalysis3MaxCells = 24; // 6 x 4
inline constexpr int kAnalysis3MaxPairs = 3;
inline constexpr int kAnalysis3SlotCount = 2 * kAnalysis3MaxPairs;
// A cell's square, from its top-left; neighbouring squares share their border pixels.
inline constexpr int kAnalysis3CellSize = 95;

struct Analysis3Cell {
    int x = 0; // top-left on the screen
    int y = 0;
    int picture = 0;  // a cel of the shapes image, 0..cell count-1
    int selected = 0; // 0 or 1, also the cel of the frame while the cell is not found
    bool found = false;
};

// Slot p (p < 3) holds the first cell of pair p and slot p + 3 its second; an unused slot is at
// column and row -1 and counts as found, so a grid is over when all six are found.
struct Analysis3Slot {
    int column = -1;
    int row = -1;
    bool found = true;
};

struct Analysis3Size {
    int columns = 3;
    int rows = 2;
    int pairs = 1;
};
// The grid at a difficulty step: 3 x 2 with one pair at step 0, 6 x 4 with three from step 5 on.
Analysis3Size Analysis3GridSize(int step);

struct Analysis3State {
    int columns = 3; // 3..6
    int rows = 2;    // 2..4
    int cellCount = 6;
    int pairs = 1; // 1..3
    int streak = 0; // grids completed since the last step, 0..2
    int step = 0;
    std::array<Analysis3Cell, kAnalysis3MaxCells> cells; // row by row: row x columns + column
    std::array<Analysis3Slot, kAnalysis3SlotCount> slots;
    bool lastCorrect = false; // the last answer found a pair
    bool gridOver = false;    // all pairs found, or a mistake: clicks wait for the end of the grid
};

// The start of a run: a 3 x 2 grid with one pair, no streak, then the first grid.
void StartAnalysis3(Analysis3State& state, const RandSource& draw = Rand);

// A new grid of the state's size: distinct pictures shuffled into the cells, then each pair's
// two cells picked among the cells not yet in a pair, the second given the first's picture.
void NewAnalysis3Grid(Analysis3State& state, const RandSource& draw = Rand);

// The question line's key for the state's number of pairs: "ANALYSIS3_QUERY1" .. "_QUERY3".
const char* Analysis3QueryKey(const Analysis3State& state);

// The cell a click at (x, y) lands on, or -1: only cells not yet found count; on a shared border
// the cell further left in its row wins, and a cell in a lower row wins over the row above.
int Analysis3CellAt(const Analysis3State& state, int x, int y);

enum class Analysis3Outcome {
    None,       // beside every clickable cell: nothing happens
    Selected,   // a first cell selected: the click-on sound
    Unselected, // a selection taken back: the click-off sound, nothing counted
    PairFound,  // a right answer; the grid is over when it was the last pair
    Mistake,    // two cells that are not a pair: a wrong answer, and the grid is over
};

struct Analysis3Click {
    Analysis3Outcome outcome = Analysis3Outcome::None;
    int cell = -1; // the clicked cell, -1 with None
};

// A click at (x, y) while the grid is not over (the caller ignores clicks once it is).
Analysis3Click ClickAnalysis3(Analysis3State& state, int x, int y);

// The outline a mark stands on for `cell`: its frame, the badge across the cell's top right
// corner, where no picture reaches.
MarkFrame Analysis3CellFrame(const Analysis3State& state, int cell);

// What would have been right, shown beside a mistake's cross: the outlines of the cells of every
// pair not yet found, pair by pair, as many as `out` holds; their count.
int Analysis3PairsLeft(const Analysis3State& state, std::span<MarkFrame> out);

// Called once the mark of the grid's last answer has faded: the third grid completed since the
// last step (grids ended by a mistake in between do not count against it) makes the grid
// bigger; then a new grid.
void EndAnalysis3Grid(Analysis3State& state, const RandSource& draw = Rand);

} // namespace Vel
