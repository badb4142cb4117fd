// The table of the tests' screens, one row per test in TestId order.
#include "game/tests/TestScreens.h"

#include <array>

namespace Vel {
namespace {

using S = BoardState;

constexpr PlayScreen kMath1Plays[] = {
    {.state = S::Math1, .tick = &Math1Tick, .draw = &DrawMath1, .owl = true, .spanishBoxFont = TextFont::Menu2}};
constexpr PlayScreen kMath2Plays[] = {
    {.state = S::Math2, .tick = &Math2Tick, .draw = &DrawMath2, .owl = true, .spanishBoxFont = TextFont::Menu2}};
constexpr PlayScreen kMath3Plays[] = {
    {.state = S::Math3, .tick = &Math3Tick, .draw = &DrawMath3, .owl = false, .spanishBoxFont = TextFont::Menu2}};
constexpr PlayScreen kMath4Plays[] = {
    {.state = S::Math4, .tick = &Math4Tick, .draw = &DrawMath4, .owl = true, .spanishBoxFont = TextFont::Menu2}};

constexpr PlayScreen kLanguage1Plays[] = {
    {.state = S::Language1, .tick = &Language1Tick, .draw = &DrawLanguage1, .owl = true}};
constexpr PlayScreen kLanguage2Plays[] = {
    {.state = S::Language2, .tick = &Language2Tick, .draw = &DrawLanguage2, .owl = true}};
constexpr PlayScreen kLanguage3Plays[] = {
    {.state = S::Language3, .tick = &Language3Tick, .draw = &DrawLanguage3, .owl = true}};
constexpr PlayScreen kLanguage4Plays[] = {
    {.state = S::Language4, .tick = &Language4Tick, .draw = &DrawLanguage4, .owl = false}};

// Tests not written yet run with the common screen only: title, menu button, clock.
constexpr std::array<TestScreens, kTestCount> kTestScreens{{
    {.id = TestId::Language1, .build = &BuildLanguage1, .plays = kLanguage1Plays},
    {.id = TestId::Memory1, .menuButton = false},
    {.id = TestId::Math1, .build = &BuildMath1, .plays = kMath1Plays},
    {.id = TestId::Analysis1},
    {.id = TestId::Language2, .build = &BuildLanguage2, .plays = kLanguage2Plays},
    {.id = TestId::Memory2},
    {.id = TestId::Math2, .build = &BuildMath2, .plays = kMath2Plays},
    {.id = TestId::Analysis2},
    {.id = TestId::Language3, .build = &BuildLanguage3, .plays = kLanguage3Plays},
    {.id = TestId::Memory3},
    {.id = TestId::Math3, .build = &BuildMath3, .plays = kMath3Plays},
    {.id = TestId::Analysis3},
    {.id = TestId::Language4, .build = &BuildLanguage4, .plays = kLanguage4Plays},
    {.id = TestId::Memory4},
    {.id = TestId::Math4, .build = &BuildMath4, .plays = kMath4Plays},
    {.id = TestId::Analysis4},
}};

constexpr bool ScreensInTestIdOrder()
{
    for (int i = 0; i < kTestCount; ++i)
        if (static_cast<int>(kTestScreens[size_t(i)].id) != i)
            return false;
    return true;
}
static_assert(ScreensInTestIdOrder(), "kTestScreens must list the tests in TestId order");

// A test's builder sets its first play state, so that state must lead its play screens.
constexpr bool FirstPlayIsTheFirstState()
{
    for (const TestScreens& row : kTestScreens)
        if (!row.plays.empty() && row.plays.front().state != kTests[size_t(row.id)].firstState)
            return false;
    return true;
}
static_assert(FirstPlayIsTheFirstState(), "a test's first play screen must be its first state");

} // namespace

const TestScreens& ScreensOf(TestId id) { return kTestScreens[static_cast<size_t>(id)]; }

const PlayScreen* PlayScreenOf(BoardState state)
{
    for (const TestScreens& row : kTestScreens)
        for (const PlayScreen& p : row.plays)
            if (p.state == state)
                return &p;
    return nullptr;
}

} // namespace Vel
