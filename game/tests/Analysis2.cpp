// ANALYSIS2's persons, crowd, targets and growth.
#include "game/tests/Analysis2.h"

#include <algorithm>
#include <vector>

namespace Vel {
namespace {

// The face-part cels a person of each kind may get.
const std::vector<int> kHairCels[2] = {
    {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 16},
    {2, 6, 13, 14, 15, 17, 18, 19},
};
const std::vector<int> kEyesCels[2] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18},
    {0, 3, 9, 10, 11, 16, 17, 18},
};
const std::vector<int> kMouthCels[2] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 18},
    {12, 14, 17},
};

// Columns x rows by step; the last row holds for every later step.
constexpr std::array<CrowdSize, 12> kCrowdSizes = {{
    {2, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {7, 5}, {7, 6}, {8, 6}, {9, 6}, {9, 7}, {10, 7},
}};

// NextAnalysis2Target divides this area into columns + 1 and rows + 1 equal gaps.
constexpr int kCrowdWidth = 715;
constexpr int kCrowdHeight = 450;
constexpr int kCrowdTop = 35;
// Three right answers counted by ScoreAnalysis2 move the crowd up one step.
constexpr int kRightAnswersPerStep = 3;
// The mark sits over the middle of the face, a little below its top.
constexpr int kMarkCentreX = 43;
constexpr int kMarkDropY = 16;

int Pick(const std::vector<int>& set, const RandSource& draw) { return set[size_t(draw() % int(set.size()))]; }

} // namespace

void MakeCrowdPersons(std::span<CrowdPerson> out, const NameLists& names, const RandSource& draw)
{
    for (size_t i = 0; i < out.size(); ++i) {
        CrowdPerson& p = out[i];
        p = CrowdPerson{};
        // Kind 1 comes from one draw value in three (remainder 1); the kind chooses the first-name
        // group and the cel sets.
        p.kind = draw() % 3 == 1 ? 1 : 0;
        const auto& firstNames = p.kind == 1 ? names.groupB : names.groupA;
        // The check looks only at persons already filled in this pass, those before index i.
        const auto taken = [&](const std::string& name) {
            return std::any_of(out.begin(), out.begin() + ptrdiff_t(i),
                               [&](const CrowdPerson& earlier) { return earlier.fullName == name; });
        };
        // A name list with too few different names could never give a new one; after the bound
        // the person keeps a taken name rather than hang the test.
        for (int tries = 0; tries < kMaxRedraws; ++tries) {
            // Each try draws both a fresh first name and a fresh surname.
            const std::string& first = firstNames[size_t(draw() % kFirstNamesPerGroup)];
            p.fullName = first + " " + names.surnames[size_t(draw() % kSurnameCount)];
            if (!taken(p.fullName))
                break;
        }
        p.skin = draw() % 3;
        p.faceCel = draw() % 10;
        p.noseCel = draw() % 16;
        p.hairCel = Pick(kHairCels[p.kind], draw);
        p.eyesCel = Pick(kEyesCels[p.kind], draw);
        p.mouthCel = Pick(kMouthCels[p.kind], draw);
        // Skin 2 always gets hair colour 2 and uses no draw for it. The draws keep a fixed order,
        // so the same sequence of values gives the same crowd.
        p.hairColour = p.skin == 2 ? 2 : draw() % 3;
    }
}

CrowdSize Analysis2CrowdSize(int step)
{
    // Steps below 0 use the first size and steps past 11 use the last; for example, step 20 gives
    // 10 x 7.
    return kCrowdSizes[size_t(std::clamp(step, 0, int(kCrowdSizes.size()) - 1))];
}

void StartAnalysis2(Analysis2State& state, const NameLists& names, const RandSource& draw)
{
    // The state is reset first, so the crowd size and the asked flags start from the state's
    // defaults.
    state = Analysis2State{};
    MakeCrowdPersons(state.persons, names, draw);
    NextAnalysis2Target(state, draw);
}

void NextAnalysis2Target(Analysis2State& state, const RandSource& draw)
{
    // With 3 columns, dx = 715 / 4 = 178, so the faces sit at x = 178, 356 and 534.
    const int dx = kCrowdWidth / (state.columns + 1);
    const int dy = kCrowdHeight / (state.rows + 1);
    for (int r = 0; r < state.rows; ++r) {
        for (int j = 0; j < state.columns; ++j) {
            // Persons are placed row by row, and positions are recomputed for each target, so a
            // crowd grown by ScoreAnalysis2 spreads out.
            CrowdPerson& p = state.persons[size_t(r * state.columns + j)];
            p.x = dx * (j + 1);
            p.y = dy * (r + 1) + kCrowdTop;
        }
    }
    const auto crowdBegin = state.asked.begin();
    const auto crowdEnd = crowdBegin + state.personCount;
    // Once every person in the current crowd has been asked, all flags are cleared, so a target
    // repeats only after a full round.
    if (std::all_of(crowdBegin, crowdEnd, [](bool asked) { return asked; }))
        std::fill(state.asked.begin(), state.asked.end(), false);
    int t = draw() % state.personCount;
    for (int tries = 1; tries < kMaxRedraws && state.asked[size_t(t)]; ++tries)
        t = draw() % state.personCount;
    // If the pick is still an asked one, the first unasked person in the crowd is taken; the
    // clearing above ensures one exists.
    if (state.asked[size_t(t)])
        t = int(std::find(crowdBegin, crowdEnd, false) - crowdBegin);
    state.asked[size_t(t)] = true;
    state.target = t;
}

int Analysis2PersonAt(const Analysis2State& state, int x, int y)
{
    // The search runs from the last index down, so where faces overlap the one drawn on top wins.
    // Edges count as hits, and -1 means no face.
    for (int i = state.personCount - 1; i >= 0; --i) {
        const CrowdPerson& p = state.persons[size_t(i)];
        if (x >= p.x && x <= p.x + kCrowdFaceWidth && y >= p.y && y <= p.y + kCrowdFaceHeight)
            return i;
    }
    return -1;
}

bool AnswerAnalysis2(Analysis2State& state, int person)
{
    // The result is kept for ScoreAnalysis2, which scores it later.
    state.lastCorrect = person == state.target;
    return state.lastCorrect;
}

MarkPlace Analysis2MarkPlace(const Analysis2State& state, int person, int markWidth)
{
    const CrowdPerson& p = state.persons[size_t(person)];
    // For a 20-wide mark on a face at x = 100, the mark goes to x = 100 + 43 - 10 = 133, 16 below
    // the face's top.
    return {p.x + kMarkCentreX - markWidth / 2, p.y + kMarkDropY};
}

void ScoreAnalysis2(Analysis2State& state)
{
    // A wrong answer leaves the streak unchanged.
    if (!state.lastCorrect)
        return;
    if (++state.streak < kRightAnswersPerStep)
        return;
    state.streak = 0;
    ++state.step;
    const CrowdSize size = Analysis2CrowdSize(state.step);
    state.columns = size.columns;
    state.rows = size.rows;
    // The count is capped by the size of the persons array, so a large grid never indexes past it.
    state.personCount = std::min(size.columns * size.rows, kAnalysis2PersonCount);
}

} // namespace Vel
