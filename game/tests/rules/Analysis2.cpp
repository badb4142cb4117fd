// ANALYSIS2's persons, crowd, targets and growth.
#include "game/tests/rules/Analysis2.h"

#include "game/core/ErrorLog.h"

#include <algorithm>
#include <vector>

namespace Vel {
namespace {

// Columns x rows by step; the last row holds for every later step.
constexpr std::array<CrowdSize, 12> kCrowdSizes = {{
    {2, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {7, 5}, {7, 6}, {8, 6}, {9, 6}, {9, 7}, {10, 7},
}};

// The crowd's area: below the header, above the footer's row, as far in from the sides as the
// footer's buttons.
constexpr int kCrowdLeft = 8;
constexpr int kCrowdTop = 72;
constexpr int kCrowdRight = 792;  // exclusive
constexpr int kCrowdBottom = 540; // exclusive
constexpr int kCrowdAreaWidth = kCrowdRight - kCrowdLeft;
constexpr int kCrowdAreaHeight = kCrowdBottom - kCrowdTop;
// Faces no smaller than this, however large a crowd the table asks for.
constexpr int kSmallestFaceHeight = 40;
// Side by side, faces keep a few pixels apart; rows that need not overlap keep this much of a
// face's height apart at most, and columns half a face's width, so a small crowd stays together.
constexpr int kSideGap = 4;
constexpr int kMaxRowGapPercent = 30;
constexpr int kMaxColumnGapPercent = 50;
constexpr int kRightAnswersPerStep = 3;
constexpr int kFaceFrameRadius = 14;
constexpr int kFaceBadgeInset = 6;
constexpr int kFaceBadgeRise = 8;

// The small box scaled to `height`: the width rounded to the nearest pixel, the chin row rounded
// up so that nothing of the face lies below it.
CrowdFaceSize ScaledFace(int height)
{
    return {.width = (height * kCrowdFaceWidth + kCrowdFaceHeight / 2) / kCrowdFaceHeight,
            .height = height,
            .chin = (height * kCrowdFaceChin + kCrowdFaceHeight - 1) / kCrowdFaceHeight};
}

// Boxes are inclusive, so a face takes one pixel more than its size each way.
int Span(int size) { return size + 1; }

// Whether `rows` rows of `face` must overlap to fit the area's height.
bool RowsOverlap(const CrowdFaceSize& face, int rows) { return rows * Span(face.height) > kCrowdAreaHeight; }

// Where the rows and columns of a crowd stand: the distance between them, the shift of every
// other row and the top-left corner of the first face.
struct CrowdGrid {
    int dx = 0;
    int dy = 0;
    int shift = 0;
    int left = 0;
    int top = 0;
};

CrowdGrid GridFor(const CrowdFaceSize& face, int columns, int rows)
{
    CrowdGrid grid;
    const bool overlap = rows > 1 && RowsOverlap(face, rows);
    const int maxDx = Span(face.width) + face.width * kMaxColumnGapPercent / 100;
    const int maxDy = Span(face.height) + face.height * kMaxRowGapPercent / 100;
    // With every other row shifted by half a place, the crowd is half a place wider.
    if (columns > 1)
        grid.dx = std::min(maxDx, 2 * (kCrowdAreaWidth - Span(face.width)) / (2 * columns - (overlap ? 1 : 2)));
    if (rows > 1)
        grid.dy = std::min(maxDy, (kCrowdAreaHeight - Span(face.height)) / (rows - 1));
    if (overlap)
        grid.shift = (columns > 1 ? grid.dx : Span(face.width) + kSideGap) / 2;
    const int width = (columns - 1) * grid.dx + grid.shift + Span(face.width);
    const int height = (rows - 1) * grid.dy + Span(face.height);
    grid.left = kCrowdLeft + (kCrowdAreaWidth - width) / 2;
    grid.top = kCrowdTop + (kCrowdAreaHeight - height) / 2;
    return grid;
}

bool Fits(const CrowdFaceSize& face, int columns, int rows)
{
    const bool overlap = rows > 1 && RowsOverlap(face, rows);
    const int dx = Span(face.width) + kSideGap;
    const int width = (columns - 1) * dx + (overlap ? dx / 2 : 0) + Span(face.width);
    const int height = (rows - 1) * face.chin + Span(face.height);
    return width <= kCrowdAreaWidth && height <= kCrowdAreaHeight;
}

} // namespace

void MakeCrowdPersons(std::span<CrowdPerson> out, const NameLists& names, const RandSource& draw)
{
    // The start-up check refuses name lists too short for the crowd; should one slip through,
    // the crowd keeps blank persons rather than stop the test.
    const MemoryDrawResult made = MakePersons(out, names, draw);
    if (!made.ok)
        WriteErrorLog("The crowd could not be made: " + made.error);
}

CrowdSize Analysis2CrowdSize(int step)
{
    return kCrowdSizes[size_t(std::clamp(step, 0, int(kCrowdSizes.size()) - 1))];
}

void StartAnalysis2(Analysis2State& state, const NameLists& names, const RandSource& draw)
{
    state = Analysis2State{};
    MakeCrowdPersons(state.persons, names, draw);
    NextAnalysis2Target(state, draw);
}

CrowdFaceSize Analysis2FaceSize(int columns, int rows)
{
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    int height = kCrowdFaceHeight;
    while (height > kSmallestFaceHeight && !Fits(ScaledFace(height), columns, rows))
        --height;
    return ScaledFace(height);
}

void NextAnalysis2Target(Analysis2State& state, const RandSource& draw)
{
    state.face = Analysis2FaceSize(state.columns, state.rows);
    const CrowdGrid grid = GridFor(state.face, state.columns, state.rows);
    for (int r = 0; r < state.rows; ++r) {
        for (int j = 0; j < state.columns; ++j) {
            CrowdPerson& p = state.persons[size_t(r * state.columns + j)];
            p.x = grid.left + j * grid.dx + (r % 2 == 1 ? grid.shift : 0);
            p.y = grid.top + r * grid.dy;
        }
    }
    const auto crowdBegin = state.asked.begin();
    const auto crowdEnd = crowdBegin + state.personCount;
    if (std::all_of(crowdBegin, crowdEnd, [](bool asked) { return asked; }))
        std::fill(state.asked.begin(), state.asked.end(), false);
    int t = draw() % state.personCount;
    for (int tries = 1; tries < kMaxRedraws && state.asked[size_t(t)]; ++tries)
        t = draw() % state.personCount;
    if (state.asked[size_t(t)])
        t = int(std::find(crowdBegin, crowdEnd, false) - crowdBegin);
    state.asked[size_t(t)] = true;
    state.target = t;
}

CrowdBox Analysis2FaceBox(const Analysis2State& state, int person)
{
    const CrowdPerson& p = state.persons[size_t(person)];
    return {p.x, p.y, p.x + state.face.width, p.y + state.face.height};
}

std::pair<int, int> Analysis2FaceMiddle(const Analysis2State& state, int person)
{
    const CrowdPerson& p = state.persons[size_t(person)];
    return {p.x + state.face.width / 2, p.y + state.face.chin / 2};
}

int Analysis2PersonAt(const Analysis2State& state, int x, int y)
{
    for (int i = state.personCount - 1; i >= 0; --i) {
        const CrowdBox box = Analysis2FaceBox(state, i);
        if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom)
            return i;
    }
    return -1;
}

bool AnswerAnalysis2(Analysis2State& state, int person)
{
    state.lastCorrect = person == state.target;
    return state.lastCorrect;
}

MarkFrame Analysis2FaceFrame(const Analysis2State& state, int person)
{
    const CrowdBox box = Analysis2FaceBox(state, person);
    return {.left = box.left,
            .top = box.top,
            .right = box.right,
            .bottom = box.bottom,
            .radius = kFaceFrameRadius,
            .badgeInset = kFaceBadgeInset,
            .badgeRise = kFaceBadgeRise};
}

void ScoreAnalysis2(Analysis2State& state)
{
    if (!state.lastCorrect)
        return;
    if (++state.streak < kRightAnswersPerStep)
        return;
    state.streak = 0;
    ++state.step;
    const CrowdSize size = Analysis2CrowdSize(state.step);
    state.columns = size.columns;
    state.rows = size.rows;
    state.personCount = std::min(size.columns * size.rows, kAnalysis2PersonCount);
}

} // namespace Vel
