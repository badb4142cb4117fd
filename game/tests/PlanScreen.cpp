// The four category plans. Each lists its four tests with a play and a rules button; a test
// still locked shows its "LOCKED" buttons, dimmed with a padlock, which only click and, pointed
// at, say when they open; a test played today shows its buttons in the lit styles with a tick
// and "PLAYED TODAY" beside them, and leads to the instructions' "already played" page.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/players/Unlocks.h"
#include "game/tests/InstructionsScreen.h"
#include "game/tests/PlanScreen.h"
#include "game/tests/RelaxedPractice.h"
#include "game/tests/TestSession.h"
#include "game/ui/LockedLook.h"

#include <array>

namespace Vel {
namespace {

constexpr Color kTitleColour(255, 255, 255);
constexpr int kBackButton = 2 * 4;
// After BACK, test k's button for practice without the clock, to the right of its rules button.
constexpr int kFirstRelaxedButton = kBackButton + 1;
constexpr int kRelaxedGap = 18;
// Under the rows: the NO CLOCK note (a label at 462), the played-today legend, the lock hint.
constexpr int kPlayedLegendBaseline = 492;
constexpr int kLockHintBaseline = 522;
constexpr int kPlayedTickInset = 14; // the tick inside a played row's button, left of its caption

struct PlanTestKeys {
    const char* play;
    const char* rules;
    const char* playLocked; // null for the tests that are open from the start
    const char* rulesLocked;
};

struct PlanDef {
    Category category;
    BoardState state;
    LayoutId layout;
    std::array<PlanTestKeys, 4> tests; // in number order 1..4
    const char* back;
    const char* title;
};

constexpr std::array<PlanDef, kCategoryCount> kPlans{{
    {Category::Language, BoardState::PlanLanguage, LayoutId::PlanLanguage,
     {{{"PLAN_B_LANGUAGE1", "PLAN_B_LANGUAGE1_RULES", "PLAN_B_LANGUAGE1LOCKED", "PLAN_B_LANGUAGE1_RULESLOCKED"},
       {"PLAN_B_LANGUAGE2", "PLAN_B_LANGUAGE2_RULES", "PLAN_B_LANGUAGE2LOCKED", "PLAN_B_LANGUAGE2_RULESLOCKED"},
       {"PLAN_B_LANGUAGE3", "PLAN_B_LANGUAGE3_RULES", "PLAN_B_LANGUAGE3LOCKED", "PLAN_B_LANGUAGE3_RULESLOCKED"},
       {"PLAN_B_LANGUAGE4", "PLAN_B_LANGUAGE4_RULES", nullptr, nullptr}}},
     "PLAN_B_BACK", "PLAN_H_TITLE"},
    {Category::Memory, BoardState::PlanMemory, LayoutId::PlanMemory,
     {{{"PMEM_B_MEMORY1", "PMEM_B_MEMORY1_RULES", "PMEM_B_MEMORY1LOCKED", "PMEM_B_MEMORY1_RULESLOCKED"},
       {"PMEM_B_MEMORY2", "PMEM_B_MEMORY2_RULES", nullptr, nullptr},
       {"PMEM_B_MEMORY3", "PMEM_B_MEMORY3_RULES", "PMEM_B_MEMORY3LOCKED", "PMEM_B_MEMORY3_RULESLOCKED"},
       {"PMEM_B_MEMORY4", "PMEM_B_MEMORY4_RULES", "PMEM_B_MEMORY4LOCKED", "PMEM_B_MEMORY4_RULESLOCKED"}}},
     "PMEM_B_BACK", "PMEM_H_TITLE"},
    {Category::Math, BoardState::PlanMath, LayoutId::PlanMath,
     {{{"PMATH_B_MATH1", "PMATH_B_MATH1_RULES", nullptr, nullptr},
       {"PMATH_B_MATH2", "PMATH_B_MATH2_RULES", "PMATH_B_MATH2LOCKED", "PMATH_B_MATH2_RULESLOCKED"},
       {"PMATH_B_MATH3", "PMATH_B_MATH3_RULES", "PMATH_B_MATH3LOCKED", "PMATH_B_MATH3_RULESLOCKED"},
       {"PMATH_B_MATH4", "PMATH_B_MATH4_RULES", "PMATH_B_MATH4LOCKED", "PMATH_B_MATH4_RULESLOCKED"}}},
     "PMATH_B_BACK", "PMATH_H_TITLE"},
    {Category::Analysis, BoardState::PlanAnalysis, LayoutId::PlanAnalysis,
     {{{"PANA_B_ANALYSIS1", "PANA_B_ANALYSIS1_RULES", nullptr, nullptr},
       {"PANA_B_ANALYSIS2", "PANA_B_ANALYSIS2_RULES", "PANA_B_ANALYSIS2LOCKED", "PANA_B_ANALYSIS2_RULESLOCKED"},
       {"PANA_B_ANALYSIS3", "PANA_B_ANALYSIS3_RULES", "PANA_B_ANALYSIS3LOCKED", "PANA_B_ANALYSIS3_RULESLOCKED"},
       {"PANA_B_ANALYSIS4", "PANA_B_ANALYSIS4_RULES", "PANA_B_ANALYSIS4LOCKED", "PANA_B_ANALYSIS4_RULESLOCKED"}}},
     "PANA_B_BACK", "PANA_H_TITLE"},
}};

// The locked keys exist exactly for the tests that open later.
constexpr bool LockedKeysMatchTheTable()
{
    for (const PlanDef& plan : kPlans) {
        if (int(plan.state) != int(BoardState::PlanLanguage) + int(plan.category))
            return false;
        for (int k = 0; k < 4; ++k) {
            const bool opensLater = kTests[size_t(TestOf(plan.category, k + 1))].openAfterExams != 0;
            if ((plan.tests[size_t(k)].playLocked != nullptr) != opensLater)
                return false;
        }
    }
    return true;
}
static_assert(LockedKeysMatchTheTable(), "the plans' locked keys must follow the table of tests");

const PlanDef& PlanOf(Category category) { return kPlans[size_t(category)]; }

const PlanDef* PlanOfState(BoardState state)
{
    for (const PlanDef& plan : kPlans)
        if (plan.state == state)
            return &plan;
    return nullptr;
}

constexpr ButtonSpec ButtonOf(const char* key, bool play)
{
    return {key, play ? TextFont::Menu2 : TextFont::Menu3, play ? ButtonStyle::Button1 : ButtonStyle::Button3};
}

// Every key of each plan, for the data-file checks.
constexpr auto MakeAllKeys(const PlanDef& plan)
{
    std::array<ButtonSpec, 4 * 4 + 1> keys{};
    size_t n = 0;
    for (const PlanTestKeys& t : plan.tests) {
        keys[n++] = ButtonOf(t.play, true);
        keys[n++] = ButtonOf(t.rules, false);
        keys[n++] = ButtonOf(t.playLocked ? t.playLocked : t.play, true);
        keys[n++] = ButtonOf(t.rulesLocked ? t.rulesLocked : t.rules, false);
    }
    keys[n] = {plan.back, TextFont::Menu3, ButtonStyle::Button2};
    return keys;
}
constexpr std::array<std::array<ButtonSpec, 17>, kCategoryCount> kAllKeys = {
    MakeAllKeys(kPlans[0]), MakeAllKeys(kPlans[1]), MakeAllKeys(kPlans[2]), MakeAllKeys(kPlans[3])};
constexpr std::array<std::array<LabelSpec, 1>, kCategoryCount> kTitles = {{
    {{{kPlans[0].title, TextFont::Menu2, kTitleColour}}},
    {{{kPlans[1].title, TextFont::Menu2, kTitleColour}}},
    {{{kPlans[2].title, TextFont::Menu2, kTitleColour}}},
    {{{kPlans[3].title, TextFont::Menu2, kTitleColour}}},
}};

// Test k's NO CLOCK button (LOCKED while the test is), placed beside its rules button.
void AddRelaxedButtons(BoardData& d, const PlanDef& plan)
{
    for (int k = 0; k < 4; ++k) {
        const TestId t = TestOf(plan.category, k + 1);
        const bool locked = IsTestLocked(CurrentPlayer(d), static_cast<int>(t));
        const int i = AddButton(d.ui, d.texts.table, plan.layout, TextFont::Menu3,
                                locked ? plan.tests[size_t(k)].rulesLocked : "PLAN_B_RELAXED", ButtonStyle::Button3);
        const LayoutItem& rules = d.ui.Button(plan.layout, 2 * k + 1);
        LayoutItem& item = d.ui.buttons[IndexOf(plan.layout)][size_t(i)];
        const int dx = rules.right + kRelaxedGap - item.left;
        const int dy = rules.top - item.top;
        item.left += dx;
        item.right += dx;
        item.textX += dx;
        item.top += dy;
        item.bottom += dy;
        item.textY += dy;
    }
}

} // namespace

std::span<const ButtonSpec> PlanButtonKeys(Category category) { return kAllKeys[size_t(category)]; }
std::span<const LabelSpec> PlanLabelKeys(Category category) { return kTitles[size_t(category)]; }
LayoutId PlanLayout(Category category) { return PlanOf(category).layout; }

void BuildPlan(BoardCtx& ctx, Category category)
{
    BoardData& d = ctx.d;
    const PlanDef& plan = PlanOf(category);
    SetState(d, plan.state);
    d.owl.owl.active = 0;
    ClearButtons(d.ui, plan.layout);
    // Play button of test k: 2k; its rules button: 2k + 1; back: 8.
    for (int k = 0; k < 4; ++k) {
        const TestId t = TestOf(category, k + 1);
        const PlanTestKeys& keys = plan.tests[size_t(k)];
        const bool locked = IsTestLocked(CurrentPlayer(d), static_cast<int>(t));
        const bool played = PlayedToday(d.players.file, static_cast<int>(t));
        AddButton(d.ui, d.texts.table, plan.layout, TextFont::Menu2, locked ? keys.playLocked : keys.play,
                  played ? ButtonStyle::Button1B : ButtonStyle::Button1);
        AddButton(d.ui, d.texts.table, plan.layout, TextFont::Menu3, locked ? keys.rulesLocked : keys.rules,
                  played ? ButtonStyle::Button3B : ButtonStyle::Button3);
    }
    AddButton(d.ui, d.texts.table, plan.layout, TextFont::Menu3, plan.back, ButtonStyle::Button2);
    AddRelaxedButtons(d, plan);
    ClearLabels(d.ui, plan.layout);
    AddLabel(d.ui, d.texts.table, plan.layout, TextFont::Menu2, plan.title, "", kTitleColour);
    AddLabel(d.ui, d.texts.table, plan.layout, TextFont::Menu4, "PLAN_T_RELAXED", "", Color(0, 0, 0));
    ClearTextFields(d.ui);
}

void PlanTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    const PlanDef* plan = PlanOfState(StateOf(d));
    // Only the plan's own buttons: a state set without its screen has nothing to click.
    if (!plan || d.ui.currentLayout != plan->layout)
        return;
    const int button = TakeButtonClick(ctx);
    if (button < 0)
        return;
    if (button == kBackButton) {
        ctx.nav.buildPracticeSelect(ctx);
        return;
    }
    if (button >= kFirstRelaxedButton) {
        const TestId t = TestOf(plan->category, button - kFirstRelaxedButton + 1);
        if (!IsTestLocked(CurrentPlayer(d), static_cast<int>(t)))
            StartRelaxedPractice(ctx, t);
        return;
    }
    const TestId t = TestOf(plan->category, button / 2 + 1);
    const bool locked = IsTestLocked(CurrentPlayer(d), static_cast<int>(t));
    if (button % 2 == 1) {
        if (!locked)
            ShowInstructions(ctx, t, false);
        return;
    }
    if (PlayedToday(d.players.file, static_cast<int>(t)))
        ShowInstructions(ctx, t, true);
    else if (locked)
        return;
    else if (LastGrade(d.players.file, static_cast<int>(t)) == -1)
        ShowInstructions(ctx, t, false); // never played: the rules first
    else
        StartTest(ctx, t);
}

std::string PlanLockHint(const BoardData& d)
{
    const PlanDef* plan = PlanOfState(StateOf(d));
    const int hovered = d.ui.Hovered(plan ? plan->layout : d.ui.currentLayout);
    if (!plan || hovered < 0 || hovered >= kBackButton || d.ui.ButtonCount(plan->layout) <= kBackButton)
        return {};
    const int t = static_cast<int>(TestOf(plan->category, hovered / 2 + 1));
    return IsTestLocked(CurrentPlayer(d), t) ? LockHint(d.texts, t) : std::string();
}

void DrawPlan(const BoardData& d, Graphics& g)
{
    const PlanDef* plan = PlanOfState(StateOf(d));
    if (!plan) {
        DrawStandardScreen(g, d.ui, d.ui.currentLayout, IMAGE_BANNER1);
        return;
    }
    const Ui& ui = d.ui;
    const LayoutId layout = plan->layout;
    DrawStandardScreen(g, ui, layout, IMAGE_BANNER1);
    if (ui.ButtonCount(layout) <= kBackButton)
        return;
    const PlayerProfile& player = CurrentPlayer(d);
    bool anyPlayed = false;
    for (int k = 0; k < 4; ++k) {
        const int t = static_cast<int>(TestOf(plan->category, k + 1));
        if (IsTestLocked(player, t)) {
            DrawLockedButton(g, ui, layout, 2 * k);
            DrawLockedButton(g, ui, layout, 2 * k + 1);
            if (kFirstRelaxedButton + k < ui.ButtonCount(layout))
                DrawLockedButton(g, ui, layout, kFirstRelaxedButton + k);
        } else if (ui.Button(layout, 2 * k).style == ButtonStyle::Button1B) {
            // Built in the lit style: played today (the flag is the builder's to read). The tick
            // stands in the play button; the legend under the rows says what it means.
            const LayoutItem& play = ui.Button(layout, 2 * k);
            DrawSmallTick(g, play.left + kPlayedTickInset, play.textY, kPlayedGreen);
            anyPlayed = true;
        }
    }
    if (anyPlayed) {
        const LayoutItem& first = ui.Button(layout, 0);
        DrawPlayedTodayMark(g, d.texts, first.left, kPlayedLegendBaseline);
    }
    DrawLockHint(g, PlanLockHint(d), kLockHintBaseline);
}

} // namespace Vel
