// The table of the Board's states.
#include "game/core/BoardState.h"

#include <array>
#include <cstddef>

namespace Vel {
namespace {

// All three common steps, used by Language1 to Language3.
constexpr uint8_t kTMF = kStepClock | kStepMenu | kStepFields;
// Clock and in-test menu without the text fields step, used by most tests.
constexpr uint8_t kTM = kStepClock | kStepMenu;
// Clock and text fields only. Memory1Recall, its only user, leaves out the common in-test menu and
// Escape step.
constexpr uint8_t kTF = kStepClock | kStepFields;
using M = StateMusic;
// Short name for the rows that draw from more than the frame digest.
constexpr Redraw kDrawing = Redraw::Drawing;

// Play states take Escape as "open the game menu"; overlays and the player screens take it as
// "back".
const std::array<StateInfo, kBoardStateValues> kStates{{
    {.name = "MainMenu", .music = M::Track0, .showsOwl = true, .stillBetweenInputs = true},
    {.name = "ReportCard", .music = M::Track1, .redraw = kDrawing, .showsOwl = true, .stillBetweenInputs = true},
    {.name = "Stamps", .redraw = kDrawing, .showsOwl = true, .stillBetweenInputs = true},
    {.name = "ChartSelect", .redraw = kDrawing, .stillBetweenInputs = true},
    {.name = "PracticeSelect", .music = M::Track0, .stillBetweenInputs = true},
    {.name = "PlanLanguage", .redraw = kDrawing, .stillBetweenInputs = true}, // the plans read locks and played-today flags
    {.name = "PlanMemory", .redraw = kDrawing, .stillBetweenInputs = true},
    {.name = "PlanMath", .redraw = kDrawing, .stillBetweenInputs = true},
    {.name = "PlanAnalysis", .redraw = kDrawing, .stillBetweenInputs = true},
    {.name = "Instructions", .redraw = kDrawing, .showsOwl = true, .stillBetweenInputs = true},
    {.name = "ReadySetGo", .redraw = kDrawing},
    {.name = "Language1", .music = M::Silence, .steps = kTMF, .escapeIsCommand = true, .redraw = kDrawing,
     .showsOwl = true},
    {.name = "Language2", .music = M::Silence, .steps = kTMF, .escapeIsCommand = true, .redraw = kDrawing,
     .showsOwl = true},
    {.name = "Language3", .music = M::Silence, .steps = kTMF, .escapeIsCommand = true, .redraw = kDrawing,
     .showsOwl = true},
    {.name = "Language4", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Memory1Memorize", .music = M::Silence, .escapeIsCommand = true, .redraw = kDrawing}, // runs its own memorising clock
    {.name = "Memory1Recall", .music = M::Silence, .steps = kTF, .escapeIsCommand = true, .redraw = kDrawing,
     .showsOwl = true},
    {.name = "Memory1Review", .music = M::Silence, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Unused18"},
    {.name = "Memory2Memorize", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Memory2Recall", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Memory3Memorize", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Memory3Recall", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Unused23"},
    {.name = "Memory4Memorize", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Memory4Query", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing,
     .showsOwl = true},
    {.name = "Math1", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing, .showsOwl = true},
    {.name = "Math2", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing, .showsOwl = true},
    {.name = "Math3", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Math4", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing, .showsOwl = true},
    {.name = "Analysis1", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Unused31"},
    {.name = "Analysis2Memorize", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Analysis2Answer", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Analysis3", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing},
    {.name = "Analysis4", .music = M::Silence, .steps = kTM, .escapeIsCommand = true, .redraw = kDrawing,
     .showsOwl = true},
    {.name = "TimesUp"},
    {.name = "Results", .music = M::Track1, .redraw = kDrawing, .showsOwl = true, .stillBetweenInputs = true},
    {.name = "Dialog", .escapeIsCommand = true, .stillBetweenInputs = true, .freezesBelow = true},
    {.name = "Options", .music = M::Track2, .escapeIsCommand = true, .stillBetweenInputs = true},
    {.name = "GameMenu", .music = M::Track2, .escapeIsCommand = true, .stillBetweenInputs = true,
     .freezesBelow = true},
    {.name = "Credits"},
    {.name = "ChartView", .redraw = kDrawing, .stillBetweenInputs = true},
    {.name = "ProfileSelect", .music = M::Track2, .escapeIsCommand = true, .enterIsCommand = true,
     .stillBetweenInputs = true},
    {.name = "ProfileNew", .music = M::Track2, .steps = kStepFields, .escapeIsCommand = true},
    {.name = "DailyExam", .redraw = kDrawing, .showsOwl = true, .stillBetweenInputs = true},
    {.name = "DailyExamResults", .music = M::Track1, .redraw = kDrawing, .showsOwl = true, .stillBetweenInputs = true},
    {.name = "Calendar", .redraw = kDrawing, .stillBetweenInputs = true},
}};

} // namespace

// The array is indexed by the state's value, so row i must stay the row of state i. Unlike the
// screen table, nothing checks that order at compile time.
const StateInfo& InfoOf(BoardState state)
{
    const int v = static_cast<int>(state);
    // An out-of-range value is read as Unused18, whose row has only a name. It therefore gets
    // Unchanged music, no steps, Digest redraw and every flag false. For example, 48 reads row 18
    // and is named "Unused18".
    return kStates[size_t(IsBoardState(v) ? v : static_cast<int>(BoardState::Unused18))];
}

// Every row sets a name, so this never returns null; out-of-range values give "Unused18".
const char* NameOf(BoardState state) { return InfoOf(state).name; }

// A state counts as a play state only through its music. Every row with Silence qualifies,
// Memory1Review included even though it runs no common steps, while TimesUp, with Unchanged music,
// does not. Changing a row's music therefore changes whether it counts as play.
bool IsPlayState(BoardState state) { return InfoOf(state).music == StateMusic::Silence; }

bool IsUnusedState(BoardState state)
{
    // The three gaps in the numbering, plus any value outside the enum's range, which InfoOf also
    // maps to the Unused18 row.
    return state == BoardState::Unused18 || state == BoardState::Unused23 || state == BoardState::Unused31
        || !IsBoardState(static_cast<int>(state));
}

} // namespace Vel
