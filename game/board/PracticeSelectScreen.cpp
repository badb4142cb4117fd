// Practice: the choice of a category, whose list of tests is the next screen.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Screens.h"

namespace Vel {
namespace {

// The first four buttons stand for categories, so a click's index is converted straight to a
// Category; the static_assert below keeps the two orders together.
enum PracticeButton { kLanguage, kMemory, kMath, kAnalysis, kBack };

// Each entry sits at its enum index, because the layout numbers its buttons in this order.
constexpr ButtonSpec kButtons[] = {
    {"PS_B_LANGUAGE", TextFont::Menu2, ButtonStyle::Button1},
    {"PS_B_MEMORY", TextFont::Menu2, ButtonStyle::Button1},
    {"PS_B_MATH", TextFont::Menu2, ButtonStyle::Button1},
    {"PS_B_ANALYSIS", TextFont::Menu2, ButtonStyle::Button1},
    {"PS_B_BACK", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr LabelSpec kLabels[] = {{"PS_H_TITLE", TextFont::Menu2, Color(255, 255, 255)}};

// The buttons in the order of the categories.
static_assert(kLanguage == int(Category::Language) && kMemory == int(Category::Memory)
              && kMath == int(Category::Math) && kAnalysis == int(Category::Analysis));

} // namespace

const std::span<const ButtonSpec> kPracticeSelectButtons = kButtons;
const std::span<const LabelSpec> kPracticeSelectLabels = kLabels;

// Not an overlay: the state is set outright, the owl is silenced, and text fields left by an
// earlier screen are cleared.
void BuildPracticeSelect(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    SetState(d, BoardState::PracticeSelect);
    d.owl.owl.active = 0;
    PlayStateMusic(ctx);
    BuildLayout(d.ui, d.texts.table, LayoutId::PracticeSelect, kButtons, kLabels);
    ClearTextFields(d.ui);
}

void PracticeSelectTick(BoardCtx& ctx)
{
    const int button = TakeButtonClick(ctx);
    // The check relies on the enum's order: a click on kMath (2) opens the plan for Category(2),
    // Math. Any other value does nothing.
    if (button >= kLanguage && button <= kAnalysis)
        ctx.nav.showPlan(ctx, Category(button));
    else if (button == kBack)
        BuildMainMenu(ctx);
}

void DrawPracticeSelect(const BoardData& d, Graphics& g)
{
    DrawStandardScreen(g, d.ui, LayoutId::PracticeSelect, IMAGE_BANNER1);
}

} // namespace Vel
