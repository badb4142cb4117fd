// The modal dialog: a question with YES and NO or a notice with OK, drawn over the screen it
// covers. A dialog opened over another (the quit question over a notice) keeps the covered one,
// which comes back with its own texts and buttons once the new one is answered.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Screens.h"

#include <algorithm>

namespace Vel {
namespace {

constexpr ButtonSpec kYesNo[] = {
    {"DLG_B_YES", TextFont::Menu3, ButtonStyle::Button2},
    {"DLG_B_NO", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr ButtonSpec kOk[] = {{"DLG_B_OK", TextFont::Menu3, ButtonStyle::Button2}};
// The question or notice, wrapped inside the box; a longer text grows the box (DialogFrameFor).
constexpr ScreenArea kTextArea{210, 248, 570, 348};
constexpr ScreenArea kAreas[] = {kTextArea};
constexpr int kBoxTop = 132;
constexpr int kBoxWidth = 460, kBoxHeight = 320; // without the box's picture
constexpr int kHeaderBaseline = 216;
constexpr int kScreenHeight = 600;
constexpr int kScreenMargin = 8;
// Rows of the box's picture, below the heading's stripe and above the rounded foot, that are
// the same all the way down: repeated to make the box taller.
constexpr int kBandTop = 200;
constexpr int kBandHeight = 40;
constexpr int kTextSlack = 8; // below the text's area, for the last line's descenders

int WrappedHeight(TextFont font, int width, const std::string& text)
{
    Font* f = FontOf(font);
    if (!f)
        return 0;
    Graphics measure;
    measure.SetFont(f);
    return measure.GetWrappedHeight(width, text);
}

void BuildDialogButtons(BoardData& d)
{
    const bool yesNo = d.menus.dialog.style == DialogStyle::YesNo;
    BuildLayout(d.ui, d.texts.table, LayoutId::Dialog, yesNo ? std::span<const ButtonSpec>(kYesNo) : kOk);
    // Below the text, however long it is.
    const int shift = DialogFrameFor(d.menus.dialog.text).buttonShift;
    for (int i = 0; i < d.ui.ButtonCount(LayoutId::Dialog); ++i) {
        LayoutItem& b = d.ui.buttons[IndexOf(LayoutId::Dialog)][size_t(i)];
        b.top += shift;
        b.bottom += shift;
        b.textY += shift;
    }
    // Keys start on the last button: NO where a question is asked, so Enter alone never quits,
    // deletes or gives anything up.
    d.ui.focus[IndexOf(LayoutId::Dialog)] = d.ui.ButtonCount(LayoutId::Dialog) - 1;
}

// The box's picture, its middle band repeated for a taller box.
void DrawDialogBox(Graphics& g, const Rect& box)
{
    Image* image = IMAGE_DIALOG_BOX;
    if (!image)
        return;
    const int height = image->GetCelHeight();
    const int extra = box.height - height;
    if (extra <= 0 || height < kBandTop + kBandHeight) {
        g.DrawImage(image, box.x, box.y);
        return;
    }
    const int width = image->GetCelWidth();
    g.DrawImage(image, box.x, box.y, Rect(0, 0, width, kBandTop));
    for (int y = 0; y < extra; y += kBandHeight)
        g.DrawImage(image, box.x, box.y + kBandTop + y, Rect(0, kBandTop, width, std::min(kBandHeight, extra - y)));
    g.DrawImage(image, box.x, box.y + kBandTop + extra, Rect(0, kBandTop, width, height - kBandTop));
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

DialogFrame DialogFrameFor(const std::string& text)
{
    const int boxWidth = IMAGE_DIALOG_BOX ? IMAGE_DIALOG_BOX->GetCelWidth() : kBoxWidth;
    const int boxHeight = IMAGE_DIALOG_BOX ? IMAGE_DIALOG_BOX->GetCelHeight() : kBoxHeight;
    const Rect area(kTextArea.left, kTextArea.top, kTextArea.right - kTextArea.left, kTextArea.bottom - kTextArea.top);
    const int room = std::max(0, kScreenHeight - 2 * kScreenMargin - boxHeight);
    DialogFrame f;
    int extra = 0;
    // The usual font while the box can grow to hold the text; the smaller one beyond that.
    for (const TextFont font : {TextFont::Menu3, TextFont::Menu4}) {
        f.font = font;
        extra = std::max(0, WrappedHeight(font, area.width, text) - area.height);
        if (extra <= room)
            break;
    }
    extra = std::min(extra, room);
    // Grown, the box stands centred on the screen; at its own size where it always stood.
    const int top = std::min(kBoxTop, (kScreenHeight - boxHeight - extra) / 2);
    const int shift = top - kBoxTop;
    f.box = Rect(400 - boxWidth / 2, top, boxWidth, boxHeight + extra);
    f.headerBaseline = kHeaderBaseline + shift;
    f.text = Rect(area.x, area.y + shift, area.width, area.height + extra);
    f.buttonShift = shift + extra;
    return f;
}

void OpenDialog(BoardCtx& ctx, DialogKind kind, DialogStyle style, const std::string& header, const std::string& text)
{
    BoardData& d = ctx.d;
    MenuState& m = d.menus;
    const bool overDialog = StateOf(d) == BoardState::Dialog;
    // With both stacks full the dialog still opens (the quit question must), and its answer
    // returns to the main menu.
    if (OpenOverlay(ctx, BoardState::Dialog) && overDialog && m.coveredDialogCount < kStackEntries)
        m.coveredDialogs[size_t(m.coveredDialogCount++)] = m.dialog;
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

bool TakeDialogYes(MenuState& m, DialogKind kind)
{
    if (m.dialogAnswer == -1)
        return false;
    const bool yes = m.answeredKind == kind && m.dialogAnswer == 0;
    m.dialogAnswer = -1;
    return yes;
}

void DialogTick(BoardCtx& ctx)
{
    Ui& ui = ctx.d.ui;
    MenuState& m = ctx.d.menus;
    HitTestButtons(ui);
    m.dialogAnswer = -1;
    const int hovered = ui.Hovered(LayoutId::Dialog);
    const DialogKind asked = m.dialog.kind;
    if (ui.in.clickCount == 1 && hovered >= 0 && hovered < ui.ButtonCount(LayoutId::Dialog)) {
        ui.in.clickCount = 0;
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
    const DialogFrame f = DialogFrameFor(d.menus.dialog.text);
    DrawDialogBox(g, f.box);
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, TextFont::Menu2, d.menus.dialog.header, 400, f.headerBaseline);
    if (Font* font = FontOf(f.font)) {
        // A text beyond what even the grown box holds is cut above the buttons, never drawn
        // over them or the screen around the box.
        Graphics inBox(g);
        inBox.ClipRect(f.box.x, f.box.y, f.box.width, f.text.y + f.text.height + kTextSlack - f.box.y);
        inBox.SetFont(font);
        inBox.SetColor(Color(0, 0, 0));
        inBox.DrawWrappedText(f.text, d.menus.dialog.text, -1, 0);
    }
    for (int i = 0; i < d.ui.ButtonCount(LayoutId::Dialog); ++i)
        DrawButton(g, d.ui, LayoutId::Dialog, i, i == d.ui.Hovered(LayoutId::Dialog));
}

} // namespace Vel
