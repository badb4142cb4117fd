// The modal dialog: a question with YES and NO or a notice with OK, drawn over the screen it
// covers. A dialog opened over another (the quit question over a notice) keeps the covered one,
// which comes back with its own texts and buttons once the new one is answered.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Screens.h"

namespace Vel {
namespace {

constexpr ButtonSpec kYesNo[] = {
    {"DLG_B_YES", TextFont::Menu3, ButtonStyle::Button2},
    {"DLG_B_NO", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr ButtonSpec kOk[] = {{"DLG_B_OK", TextFont::Menu3, ButtonStyle::Button2}};
// The question or notice, wrapped inside the box.
constexpr ScreenArea kTextArea{210, 248, 570, 348};
constexpr ScreenArea kAreas[] = {kTextArea};

void BuildDialogButtons(BoardData& d)
{
    const bool yesNo = d.menus.dialog.style == DialogStyle::YesNo;
    BuildLayout(d.ui, d.texts.table, LayoutId::Dialog, yesNo ? std::span<const ButtonSpec>(kYesNo) : kOk);
}

// Back to what the dialog covered; a covered dialog gets its own content back.
void ReturnFromDialog(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    const int state = d.ui.stateStack.Pop();
    const int layout = d.ui.layoutStack.Pop();
    if (!IsBoardState(state) || !IsLayout(layout)) {
        BuildMainMenu(ctx);
        return;
    }
    SetState(d, BoardState(state));
    d.ui.currentLayout = LayoutId(layout);
    MenuState& m = d.menus;
    if (BoardState(state) == BoardState::Dialog && m.coveredDialogCount > 0) {
        m.dialog = m.coveredDialogs[size_t(--m.coveredDialogCount)];
        BuildDialogButtons(d);
    }
}

} // namespace

const std::span<const ButtonSpec> kYesNoButtons = kYesNo;
const std::span<const ButtonSpec> kOkButtons = kOk;
const std::span<const ScreenArea> kDialogAreas = kAreas;

void OpenDialog(BoardCtx& ctx, DialogKind kind, DialogStyle style, const std::string& header, const std::string& text)
{
    BoardData& d = ctx.d;
    MenuState& m = d.menus;
    const bool overDialog = StateOf(d) == BoardState::Dialog;
    // With both stacks full the dialog still opens (the quit question must), and its answer
    // returns to the main menu.
    if (PushOverlay(d) && overDialog && m.coveredDialogCount < kStackEntries)
        m.coveredDialogs[size_t(m.coveredDialogCount++)] = m.dialog;
    SetState(d, BoardState::Dialog);
    m.dialog = {kind, style, header, text};
    m.dialogAnswer = -1;
    BuildDialogButtons(d);
}

void ShowQuitDialog(BoardCtx& ctx)
{
    const FixedTextIndices& f = ctx.d.texts.fixed;
    OpenDialog(ctx, DialogKind::Quit, DialogStyle::YesNo, TextAt(ctx.d.texts, f.quitHeader),
               TextAt(ctx.d.texts, f.quitText));
}

void DialogTick(BoardCtx& ctx)
{
    Ui& ui = ctx.d.ui;
    MenuState& m = ctx.d.menus;
    HitTestButtons(ui);
    m.dialogAnswer = -1;
    const int hovered = ui.Hovered(LayoutId::Dialog);
    const DialogKind asked = m.dialog.kind;
    if (ui.in.mouseButton == 1 && hovered >= 0 && hovered < ui.ButtonCount(LayoutId::Dialog)) {
        ui.in.mouseButton = 0;
        ctx.host.PlaySound(SOUND_BUTTONCLICK);
        m.dialogAnswer = hovered;
        m.answeredKind = asked;
        ReturnFromDialog(ctx);
        return; // one answer per tick: an Escape now must not close the screen below as well
    }
    if (ui.in.escapePressed) {
        ui.in.escapePressed = false;
        // Escape is "no"; a notice has only its OK.
        m.dialogAnswer = m.dialog.style == DialogStyle::YesNo ? 1 : 0;
        m.answeredKind = asked;
        ReturnFromDialog(ctx);
    }
}

void DrawDialog(const BoardData& d, Graphics& g)
{
    const int below = d.ui.stateStack.Peek();
    DrawScreenBelow(d, g, IsBoardState(below) ? BoardState(below) : BoardState::Dialog);
    DrawDimLayer(g);
    if (IMAGE_DIALOG_BOX)
        g.DrawImage(IMAGE_DIALOG_BOX, 400 - IMAGE_DIALOG_BOX->GetCelWidth() / 2, 132);
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, TextFont::Menu2, d.menus.dialog.header, 400, 216);
    if (Font* font = FontOf(TextFont::Menu3)) {
        g.SetFont(font);
        g.SetColor(Color(0, 0, 0));
        const Rect box(kTextArea.left, kTextArea.top, kTextArea.right - kTextArea.left, kTextArea.bottom - kTextArea.top);
        g.DrawWrappedText(box, d.menus.dialog.text, -1, 0);
    }
    for (int i = 0; i < d.ui.ButtonCount(LayoutId::Dialog); ++i)
        DrawButton(g, d.ui, LayoutId::Dialog, i, i == d.ui.Hovered(LayoutId::Dialog));
}

} // namespace Vel
