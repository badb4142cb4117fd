// The table of the Board's states.
#include "game/core/BoardState.h"

#include <array>
#include <cstddef>

namespace Vel {
namespace {

constexpr uint8_t kTMF = kStepClock | kStepMenu | kStepFields;
constexpr uint8_t kTM = kStepClock | kStepMenu;
constexpr uint8_t kTF = kStepClock | kStepFields;
using M = StateMusic;
constexpr Redraw kDigest = Redraw::Digest;
constexpr Redraw kDrawing = Redraw::Drawing;
constexpr bool kOwl = true;
constexpr bool kNoOwl = false;
constexpr bool kStill = true; // stillBetweenInputs

// Play states take Escape as "open the game menu"; overlays and the player screens take it as
// "back".
const std::array<StateInfo, kBoardStateValues> kStates{{
    {"MainMenu", M::Track0, 0, false, false, kDigest, kOwl, kStill},
    {"ReportCard", M::Track1, 0, false, false, kDrawing, kOwl, kStill},
    {"Stamps", M::Unchanged, 0, false, false, kDrawing, kOwl, kStill},
    {"ChartSelect", M::Unchanged, 0, false, false, kDrawing, kNoOwl, kStill},
    {"PracticeSelect", M::Track0, 0, false, false, kDigest, kNoOwl, kStill},
    {"PlanLanguage", M::Unchanged, 0, false, false, kDigest, kNoOwl, kStill},
    {"PlanMemory", M::Unchanged, 0, false, false, kDigest, kNoOwl, kStill},
    {"PlanMath", M::Unchanged, 0, false, false, kDigest, kNoOwl, kStill},
    {"PlanAnalysis", M::Unchanged, 0, false, false, kDigest, kNoOwl, kStill},
    {"Instructions", M::Unchanged, 0, false, false, kDrawing, kOwl, kStill},
    {"ReadySetGo", M::Unchanged, 0, false, false, kDrawing},
    {"Language1", M::Silence, kTMF, true, false, kDrawing, kOwl},
    {"Language2", M::Silence, kTMF, true, false, kDrawing, kOwl},
    {"Language3", M::Silence, kTMF, true, false, kDrawing, kOwl},
    {"Language4", M::Silence, kTM, true, false, kDrawing},
    {"Memory1Memorize", M::Silence, 0, true, false, kDrawing}, // runs its own memorising clock
    {"Memory1Recall", M::Silence, kTF, true, false, kDrawing, kOwl},
    {"Memory1Review", M::Silence, 0, true, false, kDrawing},
    {"Unused18", M::Unchanged, 0, false, false, kDigest},
    {"Memory2Memorize", M::Silence, kTM, true, false, kDrawing},
    {"Memory2Recall", M::Silence, kTM, true, false, kDrawing},
    {"Memory3Memorize", M::Silence, kTM, true, false, kDrawing},
    {"Memory3Recall", M::Silence, kTM, true, false, kDrawing},
    {"Unused23", M::Unchanged, 0, false, false, kDigest},
    {"Memory4Memorize", M::Silence, kTM, true, false, kDrawing},
    {"Memory4Query", M::Silence, kTM, true, false, kDrawing, kOwl},
    {"Math1", M::Silence, kTM, true, false, kDrawing, kOwl},
    {"Math2", M::Silence, kTM, true, false, kDrawing, kOwl},
    {"Math3", M::Silence, kTM, true, false, kDrawing},
    {"Math4", M::Silence, kTM, true, false, kDrawing, kOwl},
    {"Analysis1", M::Silence, kTM, true, false, kDrawing},
    {"Unused31", M::Unchanged, 0, false, false, kDigest},
    {"Analysis2Memorize", M::Silence, kTM, true, false, kDrawing},
    {"Analysis2Answer", M::Silence, kTM, true, false, kDrawing},
    {"Analysis3", M::Silence, kTM, true, false, kDrawing},
    {"Analysis4", M::Silence, kTM, true, false, kDrawing, kOwl},
    {"TimesUp", M::Unchanged, 0, false, false, kDigest},
    {"Results", M::Track1, 0, false, false, kDrawing, kOwl, kStill},
    {"Dialog", M::Unchanged, 0, true, false, kDigest, kNoOwl, kStill},
    {"Options", M::Track2, 0, true, false, kDigest, kNoOwl, kStill},
    {"GameMenu", M::Track2, 0, true, false, kDigest, kNoOwl, kStill},
    {"Credits", M::Unchanged, 0, false, false, kDigest},
    {"ChartView", M::Unchanged, 0, false, false, kDrawing, kNoOwl, kStill},
    {"ProfileSelect", M::Track2, 0, true, true, kDigest, kNoOwl, kStill},
    {"ProfileNew", M::Track2, kStepFields, true, false, kDigest},
    {"DailyExam", M::Unchanged, 0, false, false, kDrawing, kOwl, kStill},
    {"DailyExamResults", M::Track1, 0, false, false, kDrawing, kOwl, kStill},
}};

} // namespace

const StateInfo& InfoOf(BoardState state)
{
    const int v = static_cast<int>(state);
    return kStates[size_t(IsBoardState(v) ? v : static_cast<int>(BoardState::Unused18))];
}

const char* NameOf(BoardState state) { return InfoOf(state).name; }

bool IsPlayState(BoardState state) { return InfoOf(state).music == StateMusic::Silence; }

bool IsUnusedState(BoardState state)
{
    return state == BoardState::Unused18 || state == BoardState::Unused23 || state == BoardState::Unused31
        || !IsBoardState(static_cast<int>(state));
}

} // namespace Vel
