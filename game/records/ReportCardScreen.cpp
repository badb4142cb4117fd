// The report card: the way to the stamps and to the charts.
#include "game/records/ReportCardScreen.h"

#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/records/CalendarScreen.h"
#include "game/records/ChartSelectScreen.h"
#include "game/records/ExportFiles.h"
#include "game/records/StampsScreen.h"
#include "game/records/rules/Advice.h"

namespace Vel {
namespace {

// The values are positions in kButtons, which is how TakeButtonClick's result is matched in
// ReportCardTick. Reordering one without the other sends clicks to the wrong screen.
enum ReportCardButton { kStamps, kCharts, kBack, kCalendar, kExport };

constexpr Color kTitleColour(255, 255, 255);
constexpr ButtonSpec kButtons[] = {
    {"RC_B_STAMPS", TextFont::Menu2, ButtonStyle::Button1},
    {"RC_B_CHARTS", TextFont::Menu2, ButtonStyle::Button1},
    {"RC_B_BACK", TextFont::Menu3, ButtonStyle::Button2},
    {"RC_B_CALENDAR", TextFont::Menu2, ButtonStyle::Button1},
    {"RC_B_EXPORT", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr LabelSpec kLabels[] = {{"RC_H_TITLE", TextFont::Menu2, kTitleColour}};

} // namespace

const std::span<const ButtonSpec> kReportCardButtons = kButtons;
const std::span<const LabelSpec> kReportCardLabels = kLabels;

void ShowReportCard(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    SetState(d, BoardState::ReportCard);
    d.owl.owl.active = 0;
    PlayStateMusic(ctx);
    BuildLayout(d.ui, d.texts.table, LayoutId::ReportCard, kButtons, kLabels);
    ClearTextFields(d.ui);
    // The owl's lines come in order: the opening line now, then any advice, then OWL_RC2 queued
    // after it.
    OwlSays(ctx, "OWL_RC1");
    // A player with a history hears one thing it shows before the way round the card.
    RefreshToday(d.players.file);
    // The date is refreshed before choosing, because the advice depends on today's day number.
    const std::string advice = AdviceText(d.texts.table, ChooseAdvice(CurrentPlayer(d), d.players.file.today));
    // AdviceText gives an empty string when there is nothing to say, for example too few results
    // or an invalid date. The owl then goes straight on to OWL_RC2.
    if (!advice.empty())
        d.owl.owl.QueueText(advice);
    OwlQueues(ctx, "OWL_RC2");
}

void ReportCardTick(BoardCtx& ctx)
{
    switch (TakeButtonClick(ctx)) {
    case kStamps:
        ShowStamps(ctx);
        break;
    case kCharts:
        ShowChartSelect(ctx);
        break;
    case kCalendar:
        ShowCalendar(ctx);
        break;
    case kExport:
        // Export shows its own notice of what was written or failed, so nothing else is needed
        // here.
        ExportProgress(ctx);
        break;
    case kBack:
        ctx.nav.buildMainMenu(ctx);
        break;
    // No click this tick, or an unlisted index: the card stays as it is.
    default:
        break;
    }
}

void DrawReportCard(const BoardData& d, Graphics& g)
{
    DrawStandardScreen(g, d.ui, LayoutId::ReportCard, IMAGE_BANNER5);
    d.owl.owl.Draw(&g, d.texts.language);
}

} // namespace Vel
