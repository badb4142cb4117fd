// ANALYSIS3's grids, clicks and growth.
#include "game/tests/rules/Analysis3.h"

#include <algorithm>
#include <utility>

namespace Vel {
namespace {

// One entry per difficulty step. Analysis3GridSize clamps the step, so every step past the last
// entry keeps the last grid.
constexpr std::array<Analysis3Size, 6> kGridSizes = {{
    {3, 2, 1}, {3, 3, 1}, {4, 3, 2}, {5, 3, 2}, {5, 4, 2}, {6, 4, 3},
}};
// Indexed by the number of pairs minus one (see Analysis3QueryKey).
constexpr std::array<const char*, kAnalysis3MaxPairs> kQueryKeys = {
    "ANALYSIS3_QUERY1", "ANALYSIS3_QUERY2", "ANALYSIS3_QUERY3"};

// The grid is centred on this point.
constexpr int kGridCentreX = 400;
constexpr int kGridCentreY = 320;
// A wrong grid does not reset the streak (EndAnalysis3Grid only counts right ones), so any three
// right grids since the last step raise it.
constexpr int kGridsPerStep = 3;
// A cell's frame is painted 3 pixels in from its square, rounded by 14 and outlined up to 1.75
// either side; its picture keeps 13 pixels clear of the square's edges. The badge sits across
// the frame's top right corner, over the gaps between the frames, so that it covers no picture.
constexpr int kCellFrameInset = 1;
constexpr int kCellFrameBottom = 3; // the frame's shadow below it
constexpr int kCellFrameRadius = 16;
constexpr int kCellBadgeInset = -10;
constexpr int kCellBadgeRise = 16;

// A linear search over all pair slots. It returns -1 when no slot holds this column and row.
int SlotOf(const Analysis3State& state, int column, int row)
{
    for (int k = 0; k < kAnalysis3SlotCount; ++k) {
        if (state.slots[size_t(k)].column == column && state.slots[size_t(k)].row == row)
            return k;
    }
    return -1;
}

// The second cell of pair p lives at slot p + kAnalysis3MaxPairs. With three pairs, slot 1 pairs
// with 4 and slot 4 with 1.
int PartnerSlot(int k) { return k < kAnalysis3MaxPairs ? k + kAnalysis3MaxPairs : k - kAnalysis3MaxPairs; }

// A cell not yet in a pair slot, into slot k. Always exists: at most five slots are taken and a
// grid has at least six cells.
void PickSlotCell(Analysis3State& state, int k, const RandSource& draw)
{
    int column = draw() % state.columns;
    int row = draw() % state.rows;
    for (int tries = 1; tries < kMaxRedraws && SlotOf(state, column, row) >= 0; ++tries) {
        column = draw() % state.columns;
        row = draw() % state.rows;
    }
    // After the random tries fail, the grid is scanned in reading order and the first free cell is
    // taken.
    for (int c = 0; c < state.cellCount && SlotOf(state, column, row) >= 0; ++c) {
        column = c % state.columns;
        row = c / state.columns;
    }
    state.slots[size_t(k)] = {column, row, false};
}

Analysis3Cell& CellAt(Analysis3State& state, const Analysis3Slot& slot)
{
    return state.cells[size_t(slot.row * state.columns + slot.column)];
}

} // namespace

Analysis3Size Analysis3GridSize(int step)
{
    return kGridSizes[size_t(std::clamp(step, 0, int(kGridSizes.size()) - 1))];
}

void StartAnalysis3(Analysis3State& state, const RandSource& draw)
{
    state = Analysis3State{};
    NewAnalysis3Grid(state, draw);
}

void NewAnalysis3Grid(Analysis3State& state, const RandSource& draw)
{
    std::array<int, kAnalysis3MaxCells> pictures{};
    for (int i = 0; i < state.cellCount; ++i)
        pictures[size_t(i)] = i;
    // Each position is swapped with a random one, so the cells start with distinct pictures
    // 0..cellCount-1.
    for (int p = 0; p < state.cellCount; ++p)
        std::swap(pictures[size_t(draw() % state.cellCount)], pictures[size_t(p)]);

    const int x0 = kGridCentreX - state.columns * kAnalysis3CellSize / 2;
    const int y0 = kGridCentreY - state.rows * kAnalysis3CellSize / 2;
    // Clearing the whole array leaves cells beyond cellCount zeroed when the grid shrinks in size.
    state.cells = {};
    for (int r = 0; r < state.rows; ++r) {
        for (int j = 0; j < state.columns; ++j) {
            const int i = r * state.columns + j;
            state.cells[size_t(i)] = {x0 + kAnalysis3CellSize * j, y0 + kAnalysis3CellSize * r, pictures[size_t(i)], 0, false};
        }
    }
    // Slots are reset before picking so that cells from the previous grid do not count as taken.
    state.slots.fill(Analysis3Slot{});
    for (int p = 0; p < state.pairs; ++p) {
        PickSlotCell(state, p, draw);
        PickSlotCell(state, p + kAnalysis3MaxPairs, draw);
        // The second cell takes its partner's picture. That cell's own picture then appears
        // nowhere, so only the pair's two cells share one.
        CellAt(state, state.slots[size_t(p + kAnalysis3MaxPairs)]).picture = CellAt(state, state.slots[size_t(p)]).picture;
    }
}

const char* Analysis3QueryKey(const Analysis3State& state)
{
    // The pair count is clamped to 1..kAnalysis3MaxPairs before indexing.
    return kQueryKeys[size_t(std::clamp(state.pairs, 1, kAnalysis3MaxPairs) - 1)];
}

int Analysis3CellAt(const Analysis3State& state, int x, int y)
{
    // Rows from the bottom up, each from the left: the first hit is the one the rule keeps.
    for (int r = state.rows - 1; r >= 0; --r) {
        // Boxes include both edges, so a click on a shared edge hits two cells. The lower row wins
        // a horizontal edge and the left cell a vertical one. Found cells are skipped.
        for (int j = 0; j < state.columns; ++j) {
            const int i = r * state.columns + j;
            const Analysis3Cell& cell = state.cells[size_t(i)];
            if (!cell.found && x >= cell.x && x <= cell.x + kAnalysis3CellSize && y >= cell.y
                && y <= cell.y + kAnalysis3CellSize)
                return i;
        }
    }
    return -1;
}

Analysis3Click ClickAnalysis3(Analysis3State& state, int x, int y)
{
    Analysis3Click click;
    click.cell = Analysis3CellAt(state, x, y);
    if (click.cell < 0)
        return click;
    Analysis3Cell& cell = state.cells[size_t(click.cell)];
    // A click toggles the selection, so a second click on the same cell unselects it.
    cell.selected = 1 - cell.selected;

    const int slot = SlotOf(state, click.cell % state.columns, click.cell / state.columns);
    if (slot >= 0) {
        Analysis3Slot& mine = state.slots[size_t(slot)];
        Analysis3Slot& partner = state.slots[size_t(PartnerSlot(slot))];
        Analysis3Cell& other = CellAt(state, partner);
        // The pair counts as found once both cells are selected, and both are locked as found.
        if (other.selected) {
            cell.found = other.found = true;
            mine.found = partner.found = true;
            state.lastCorrect = true;
            state.gridOver = std::all_of(state.slots.begin(), state.slots.end(),
                                         [](const Analysis3Slot& s) { return s.found; });
            click.outcome = Analysis3Outcome::PairFound;
            return click;
        }
    }
    // Two or more selected cells that are not a found pair mean a mismatch. The grid ends as
    // wrong.
    const int open = int(std::count_if(state.cells.begin(), state.cells.begin() + state.cellCount,
                                       [](const Analysis3Cell& c) { return c.selected && !c.found; }));
    if (open >= 2) {
        state.lastCorrect = false;
        state.gridOver = true;
        click.outcome = Analysis3Outcome::Mistake;
    } else {
        click.outcome = cell.selected ? Analysis3Outcome::Selected : Analysis3Outcome::Unselected;
    }
    return click;
}

MarkFrame Analysis3CellFrame(const Analysis3State& state, int cell)
{
    const Analysis3Cell& c = state.cells[size_t(cell)];
    // The bottom is inset further than the other sides so the frame leaves room for its shadow.
    return {.left = c.x + kCellFrameInset,
            .top = c.y + kCellFrameInset,
            .right = c.x + kAnalysis3CellSize - kCellFrameInset,
            .bottom = c.y + kAnalysis3CellSize - kCellFrameBottom,
            .radius = kCellFrameRadius,
            .badgeInset = kCellBadgeInset,
            .badgeRise = kCellBadgeRise};
}

int Analysis3PairsLeft(const Analysis3State& state, std::span<MarkFrame> out)
{
    size_t n = 0;
    for (int p = 0; p < kAnalysis3MaxPairs; ++p) {
        const Analysis3Slot& first = state.slots[size_t(p)];
        const Analysis3Slot& second = state.slots[size_t(PartnerSlot(p))];
        // Pairs already found and slots without a cell are skipped.
        if (first.found || first.column < 0 || second.column < 0)
            continue;
        // Both cells' frames are written while `out` has room. The count returned is what was
        // written, so it is capped at out's size.
        for (const Analysis3Slot* slot : {&first, &second})
            if (n < out.size())
                out[n++] = Analysis3CellFrame(state, slot->row * state.columns + slot->column);
    }
    return int(n);
}

void EndAnalysis3Grid(Analysis3State& state, const RandSource& draw)
{
    // The && means a wrong grid leaves the streak as it is. Every third right grid moves up one
    // step and resizes the grid.
    if (state.lastCorrect && ++state.streak >= kGridsPerStep) {
        state.streak = 0;
        ++state.step;
        const Analysis3Size size = Analysis3GridSize(state.step);
        state.columns = size.columns;
        state.rows = size.rows;
        state.pairs = size.pairs;
        state.cellCount = size.columns * size.rows;
    }
    state.gridOver = false;
    // The next grid is always built, at the new size when the step rose.
    NewAnalysis3Grid(state, draw);
}

} // namespace Vel
