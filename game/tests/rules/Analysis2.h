// ANALYSIS2's face in a crowd: 70 made-up persons, a target shown alone, then a crowd of the
// first few in which the player clicks the target; the crowd grows with right answers. Pure: no
// drawing, no Board; every random choice is a draw from the source given (the game's Rand).
#pragma once

#include "game/core/RandSource.h"
#include "game/tests/rules/TickClass.h"
#include "game/tests/rules/Memory2.h"
#include "game/text/WordLists.h"

#include <array>
#include <span>
#include <string>
#include <utility>

namespace Vel {

// A made-up person: a name and the cels of the face parts, drawn at one top-left point.
// A person of the crowd: made like MEMORY2's persons, with the same draws.
using CrowdPerson = Person;

// Makes a person into every slot of `out` (MakePersons of MEMORY2), each with a full name that differs from
// the names of all earlier ones: the kind (Rand() % 3 == 1 gives 1), the first name and surname
// (both drawn again while the name is taken), skin, face, nose, then hair, eyes and mouth from
// the kind's sets, and a hair colour unless the skin decides it. Positions are left at 0.
void MakeCrowdPersons(std::span<CrowdPerson> out, const NameLists& names, const RandSource& draw = Rand);

inline constexpr int kAnalysis2PersonCount = 70;
// A face of the crowd at the small sheets' size; a crowd too large for it shows its faces smaller
// in the same proportions (CrowdFaceSize).
inline constexpr int kCrowdFaceWidth = 85;
inline constexpr int kCrowdFaceHeight = 105;
// The row of that box where the chin has ended: above it the hair, eyes, nose, mouth and chin,
// what tells one face from another; below it only the neck, the shoulders and the ends of long
// hair. The lowest chin the art draws, a full beard, ends at 89.
inline constexpr int kCrowdFaceChin = 90;

// The size the faces of a crowd are drawn at: the box of each face and its chin row, in the
// proportions of the small box.
struct CrowdFaceSize {
    int width = kCrowdFaceWidth;
    int height = kCrowdFaceHeight;
    int chin = kCrowdFaceChin;
    bool operator==(const CrowdFaceSize&) const = default;
};

// A face's clickable box on the screen, inclusive at both ends.
struct CrowdBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct CrowdSize {
    int columns = 2;
    int rows = 2;
};
// The crowd at a difficulty step: 2 x 2 at step 0, growing to 10 x 7 (all 70) from step 11 on.
CrowdSize Analysis2CrowdSize(int step);

inline constexpr int kAnalysis2NoTarget = -1;

struct Analysis2State {
    std::array<CrowdPerson, kAnalysis2PersonCount> persons;
    CrowdFaceSize face; // the faces' size in the crowd as placed
    // Persons already the target since the crowd was last gone through.
    std::array<bool, kAnalysis2PersonCount> asked{};
    int columns = 2;
    int rows = 2;
    int personCount = 4; // columns x rows: persons 0..personCount-1 form the crowd
    int streak = 0;      // right answers since the last step, 0..2
    int step = 0;
    int target = kAnalysis2NoTarget;
    bool lastCorrect = false;
};

// The start of a run: the 70 persons made once, a 2 x 2 crowd, nothing asked, then the first
// target (NextAnalysis2Target).
void StartAnalysis2(Analysis2State& state, const NameLists& names, const RandSource& draw = Rand);

// The largest face size at which a crowd of `columns` x `rows` fits its area with every face's
// hair, eyes, nose, mouth and chin in the clear: side by side the boxes do not meet, and a row
// reaches over the row above it only below that row's chins.
CrowdFaceSize Analysis2FaceSize(int columns, int rows);

// The target screen: places the crowd in its grid and chooses the next target among the crowd,
// one not yet asked (when all of them were, they all become unasked first). The grid is spread
// over the area below the header and above the footer's row, at the largest face size that fits
// (Analysis2FaceSize); where rows overlap, every other row stands half a place to the right, so
// that each face looks out between the shoulders of the two above it.
void NextAnalysis2Target(Analysis2State& state, const RandSource& draw = Rand);

// Crowd person `person`'s box as placed.
CrowdBox Analysis2FaceBox(const Analysis2State& state, int person);

// Where a player clicks crowd person `person`: the middle of its face, between the top of its
// hair and its chin, which no other face covers.
std::pair<int, int> Analysis2FaceMiddle(const Analysis2State& state, int person);

// The person a click at (x, y) lands on, or -1. Persons are drawn in index order, so where boxes
// overlap the higher index is the one seen: the topmost person is tested first.
int Analysis2PersonAt(const Analysis2State& state, int x, int y);

// A click on crowd person `person`: whether it is the target, also kept as last-correct.
bool AnswerAnalysis2(Analysis2State& state, int person);

// The outline a mark stands on for crowd person `person`: its face's box, the badge at its top
// right, over the hair rather than the face.
MarkFrame Analysis2FaceFrame(const Analysis2State& state, int person);

// Called once the mark has faded: the third right answer since the last step (wrong answers in
// between do not count against it) grows the crowd. The caller then shows the next target.
void ScoreAnalysis2(Analysis2State& state);

} // namespace Vel
