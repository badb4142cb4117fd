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
constexpr Redraw kEvery = Redraw::EveryTick;
constexpr bool kOwl = true;

// Play states take Escape as "open the game menu"; overlays and the player screens take it as
// "back". Screens not built yet are repainted every tick, the safe choice until they are.
const std::array<StateInfo, kBoardStateValues> kStates{{
    {"MainMenu", M::Track0, 0, false, false, kDigest, kOwl},
    {"ReportCard", M::Track1, 0, false, false, kEvery, kOwl},
    {"Stamps", M::Unchanged, 0, false, false, kEvery, kOwl},
    {"ChartSelect", M::Unchanged, 0, false, false, kEvery},
    {"PracticeSelect", M::Track0, 0, false, false, kDigest},
    {"PlanLanguage", M::Unchanged, 0, false, false, kDigest},
    {"PlanMemory", M::Unchanged, 0, false, false, kDigest},
    {"PlanMath", M::Unchanged, 0, false, false, kDigest},
    {"PlanAnalysis", M::Unchanged, 0, false, false, kDigest},
    {"Instructions", M::Unchanged, 0, false, false, kEvery, kOwl},
    {"ReadySetGo", M::Unchanged, 0, false, false, kEvery},
    {"Language1", M::Silence, kTMF, true, false, kEvery, kOwl},
    {"Language2", M::Silence, kTMF, true, false, kEvery, kOwl},
    {"Language3", M::Silence, kTMF, true, false, kEvery, kOwl},
    {"Language4", M::Silence, kTM, true, false, kEvery},
    {"Memory1Memorize", M::Silence, 0, true, false, kEvery}, // runs its own memorising clock
    {"Memory1Recall", M::Silence, kTF, true, false, kEvery, kOwl},
    {"Memory1Review", M::Silence, 0, true, false, kEvery},
    {"Unused18", M::Unchanged, 0, false, false, kDigest},
    {"Memory2Memorize", M::Silence, kTM, true, false, kEvery},
    {"Memory2Recall", M::Silence, kTM, true, false, kEvery},
    {"Memory3Memorize", M::Silence, kTM, true, false, kEvery},
    {"Memory3Recall", M::Silence, kTM, true, false, kEvery},
    {"Unused23", M::Unchanged, 0, false, false, kDigest},
    {"Memory4Memorize", M::Silence, kTM, true, false, kEvery},
    {"Memory4Query", M::Silence, kTM, true, false, kEvery, kOwl},
    {"Math1", M::Silence, kTM, true, false, kEvery, kOwl},
    {"Math2", M::Silence, kTM, true, false, kEvery, kOwl},
    {"Math3", M::Silence, kTM, true, false, kEvery},
    {"Math4", M::Silence, kTM, true, false, kEvery, kOwl},
    {"Analysis1", M::Silence, kTM, true, false, kEvery},
    {"Unused31", M::Unchanged, 0, false, false, kDigest},
    {"Analysis2Memorize", M::Silence, kTM, true, false, kEvery},
    {"Analysis2Answer", M::Silence, kTM, true, false, kEvery},
    {"Analysis3", M::Silence, kTM, true, false, kEvery},
    {"Analysis4", M::Silence, kTM, true, false, kEvery, kOwl},
    {"TimesUp", M::Unchanged, 0, false, false, kDigest},
    {"Results", M::Track1, 0, false, false, kEvery, kOwl},
    {"Dialog", M::Unchanged, 0, true, false, kDigest},
    {"Options", M::Track2, 0, true, false, kDigest},
    {"GameMenu", M::Track2, 0, true, false, kDigest},
    {"Credits", M::Unchanged, 0, false, false, kDigest},
    {"ChartView", M::Unchanged, 0, false, false, kEvery},
    {"ProfileSelect", M::Track2, 0, true, true, kDigest},
    {"ProfileNew", M::Track2, kStepFields, true, false, kDigest},
    {"DailyExam", M::Unchanged, 0, false, false, kEvery, kOwl},
    {"DailyExamResults", M::Track1, 0, false, false, kEvery, kOwl},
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
