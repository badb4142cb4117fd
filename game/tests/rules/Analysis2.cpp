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

constexpr int kCrowdWidth = 715;
constexpr int kCrowdHeight = 450;
constexpr int kCrowdTop = 35;
constexpr int kRightAnswersPerStep = 3;
constexpr int kFaceFrameRadius = 14;
constexpr int kFaceBadgeInset = 6;
constexpr int kFaceBadgeRise = 8;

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

void NextAnalysis2Target(Analysis2State& state, const RandSource& draw)
{
    const int dx = kCrowdWidth / (state.columns + 1);
    const int dy = kCrowdHeight / (state.rows + 1);
    for (int r = 0; r < state.rows; ++r) {
        for (int j = 0; j < state.columns; ++j) {
            CrowdPerson& p = state.persons[size_t(r * state.columns + j)];
            p.x = dx * (j + 1);
            p.y = dy * (r + 1) + kCrowdTop;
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

int Analysis2PersonAt(const Analysis2State& state, int x, int y)
{
    for (int i = state.personCount - 1; i >= 0; --i) {
        const CrowdPerson& p = state.persons[size_t(i)];
        if (x >= p.x && x <= p.x + kCrowdFaceWidth && y >= p.y && y <= p.y + kCrowdFaceHeight)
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
    const CrowdPerson& p = state.persons[size_t(person)];
    return {.left = p.x,
            .top = p.y,
            .right = p.x + kCrowdFaceWidth,
            .bottom = p.y + kCrowdFaceHeight,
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
