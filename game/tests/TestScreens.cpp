// The table of the tests' screens, one row per test in TestId order.
#include "game/tests/TestScreens.h"

#include <array>

namespace Vel {
namespace {

using S = BoardState;

// Each test's play states, in the order the test passes through them. The first entry must be the
// test's first state, which the check below enforces. The MATH screens keep Menu2 for the Spanish
// boxes and let the number keys pick answers.
constexpr PlayScreen kMath1Plays[] = {
    {.state = S::Math1, .tick = &Math1Tick, .draw = &DrawMath1, .spanishBoxFont = TextFont::Menu2,
     .keys = KeyTargetKind::Choices}};
constexpr PlayScreen kMath2Plays[] = {
    {.state = S::Math2, .tick = &Math2Tick, .draw = &DrawMath2, .spanishBoxFont = TextFont::Menu2,
     .keys = KeyTargetKind::Choices}};
constexpr PlayScreen kMath3Plays[] = {
    {.state = S::Math3, .tick = &Math3Tick, .draw = &DrawMath3, .spanishBoxFont = TextFont::Menu2,
     .keys = KeyTargetKind::Choices}};
constexpr PlayScreen kMath4Plays[] = {
    {.state = S::Math4, .tick = &Math4Tick, .draw = &DrawMath4, .spanishBoxFont = TextFont::Menu2,
     .keys = KeyTargetKind::Choices}};
constexpr PlayScreen kAnalysis1Plays[] = {
    {.state = S::Analysis1, .tick = &Analysis1Tick, .draw = &DrawAnalysis1, .spanishBoxFont = TextFont::Menu2,
     .keys = KeyTargetKind::Choices}};
// ANALYSIS2 has two states: the target screen has no keyboard targets, and the crowd screen lets
// the focus walk its faces.
constexpr PlayScreen kAnalysis2Plays[] = {
    {.state = S::Analysis2Memorize, .tick = &Analysis2TargetTick, .draw = &DrawAnalysis2Target},
    {.state = S::Analysis2Answer, .tick = &Analysis2CrowdTick, .draw = &DrawAnalysis2Crowd,
     .keys = KeyTargetKind::Faces}};
constexpr PlayScreen kAnalysis3Plays[] = {
    {.state = S::Analysis3, .tick = &Analysis3Tick, .draw = &DrawAnalysis3, .keys = KeyTargetKind::Cells}};
constexpr PlayScreen kAnalysis4Plays[] = {
    {.state = S::Analysis4, .tick = &Analysis4Tick, .draw = &DrawAnalysis4, .keys = KeyTargetKind::Choices}};

// LANGUAGE1 and LANGUAGE3 keep every default: no keyboard targets beyond the buttons, and the
// Menu3 box font.
constexpr PlayScreen kLanguage1Plays[] = {
    {.state = S::Language1, .tick = &Language1Tick, .draw = &DrawLanguage1}};
constexpr PlayScreen kLanguage2Plays[] = {
    {.state = S::Language2, .tick = &Language2Tick, .draw = &DrawLanguage2, .keys = KeyTargetKind::Choices}};
constexpr PlayScreen kLanguage3Plays[] = {
    {.state = S::Language3, .tick = &Language3Tick, .draw = &DrawLanguage3}};
constexpr PlayScreen kLanguage4Plays[] = {
    {.state = S::Language4, .tick = &Language4Tick, .draw = &DrawLanguage4, .keys = KeyTargetKind::Boxes}};

// Each MEMORY test has a memorising state and then a recall or question state. Only the question
// states that show answer boxes list Choices.
constexpr PlayScreen kMemory1Plays[] = {
    {.state = S::Memory1Memorize, .tick = &Memory1MemorizeTick, .draw = &DrawMemory1Memorize},
    {.state = S::Memory1Recall, .tick = &Memory1RecallTick, .draw = &DrawMemory1Recall}};
constexpr PlayScreen kMemory2Plays[] = {
    {.state = S::Memory2Memorize, .tick = &Memory2MemorizeTick, .draw = &DrawMemory2Memorize},
    {.state = S::Memory2Recall, .tick = &Memory2QuestionTick, .draw = &DrawMemory2Question,
     .keys = KeyTargetKind::Choices}};
constexpr PlayScreen kMemory3Plays[] = {
    {.state = S::Memory3Memorize, .tick = &Memory3MemorizeTick, .draw = &DrawMemory3Memorize},
    {.state = S::Memory3Recall, .tick = &Memory3QuestionTick, .draw = &DrawMemory3Question,
     .keys = KeyTargetKind::Choices}};
// MEMORY4's query uses Menu2 for the Spanish boxes, as the MATH screens do.
constexpr PlayScreen kMemory4Plays[] = {
    {.state = S::Memory4Memorize, .tick = &Memory4MemorizeTick, .draw = &DrawMemory4Memorize},
    {.state = S::Memory4Query, .tick = &Memory4QueryTick, .draw = &DrawMemory4Query,
     .spanishBoxFont = TextFont::Menu2, .keys = KeyTargetKind::Choices}};

// Every test's row: its builder and play states, and where it differs from the common screen.
constexpr std::array<TestScreens, kTestCount> kTestScreens{{
    {.id = TestId::Language1, .build = &BuildLanguage1, .plays = kLanguage1Plays},
    {.id = TestId::Memory1, .menuButton = false, .build = &BuildMemory1, .plays = kMemory1Plays,
     .afterTimesUp = &StartMemory1ReviewScreen},
    {.id = TestId::Math1, .build = &BuildMath1, .plays = kMath1Plays},
    {.id = TestId::Analysis1, .build = &BuildAnalysis1, .plays = kAnalysis1Plays},
    {.id = TestId::Language2, .build = &BuildLanguage2, .plays = kLanguage2Plays},
    {.id = TestId::Memory2, .build = &BuildMemory2, .plays = kMemory2Plays, .faces = {.large = true}},
    {.id = TestId::Math2, .build = &BuildMath2, .plays = kMath2Plays},
    {.id = TestId::Analysis2, .build = &BuildAnalysis2, .plays = kAnalysis2Plays,
     .faces = {.large = true, .small = true}},
    {.id = TestId::Language3, .build = &BuildLanguage3, .plays = kLanguage3Plays},
    {.id = TestId::Memory3, .build = &BuildMemory3, .plays = kMemory3Plays},
    {.id = TestId::Math3, .build = &BuildMath3, .plays = kMath3Plays},
    {.id = TestId::Analysis3, .build = &BuildAnalysis3, .plays = kAnalysis3Plays},
    {.id = TestId::Language4, .build = &BuildLanguage4, .plays = kLanguage4Plays},
    {.id = TestId::Memory4, .build = &BuildMemory4, .plays = kMemory4Plays},
    {.id = TestId::Math4, .build = &BuildMath4, .plays = kMath4Plays},
    {.id = TestId::Analysis4, .build = &BuildAnalysis4, .plays = kAnalysis4Plays},
}};

// ScreensOf indexes the table by the id's value, so row i must hold id i. If the first two rows
// were swapped, row 0 would hold id 1, this would return false and the build would fail.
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
    // Rows with no play states are skipped. Otherwise BuildTestScreen's SetState(def.firstState)
    // must land on a state that PlayScreenOf finds, or the first screen would have no tick or
    // drawing.
    for (const TestScreens& row : kTestScreens)
        if (!row.plays.empty() && row.plays.front().state != kTests[size_t(row.id)].firstState)
            return false;
    return true;
}
static_assert(FirstPlayIsTheFirstState(), "a test's first play screen must be its first state");

} // namespace

// The id's value is the row's index, which the compile-time check above ties to the row's id.
const TestScreens& ScreensOf(TestId id) { return kTestScreens[static_cast<size_t>(id)]; }

// A linear search over every row's play states, run by both PlayTick and DrawPlayScreen. The first
// row listing the state wins, and a state listed by no row gives null.
const PlayScreen* PlayScreenOf(BoardState state)
{
    for (const TestScreens& row : kTestScreens)
        for (const PlayScreen& p : row.plays)
            if (p.state == state)
                return &p;
    return nullptr;
}

} // namespace Vel
