// The choice of a player, over the main menu: six rows of names, and new, accept, delete and
// edit. Accepting (also Enter, Escape or a double click on a row) makes the marked player the
// current one and goes back to the main menu.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Board.h"
#include "game/board/Screens.h"
#include "game/players/ProfileEntry.h"
#include "game/text/SafeFormat.h"

namespace Vel {
namespace {

enum ProfileSelectButton { kNew, kAccept, kDelete, kEdit };

constexpr ButtonSpec kButtons[] = {
    {"PR_B_NEW", TextFont::Menu3, ButtonStyle::Button2},
    {"PR_B_ACCEPT", TextFont::Menu3, ButtonStyle::Button2},
    {"PR_B_DELETE", TextFont::Menu3, ButtonStyle::Button2},
    {"PR_B_EDIT", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr LabelSpec kLabels[] = {{"PR_T_SELECTPLAYER", TextFont::Menu2, Color(0, 0, 0)}};

// Row i spans x kRowLeft..kRowRight and y kRowTop + kRowHeight i to kRowTop + kRowHeight (i + 1) - 1.
constexpr int kRowLeft = 256;
constexpr int kRowRight = 511;
constexpr int kRowTop = 180;
constexpr int kRowHeight = 32;
constexpr int kNameBaseline = 24; // below the row's top
constexpr int kPanelTop = 60;
// The marked row: a green that stands out from the pale panel by more than 3:1 and under
// which the black name still reads at 5:1.
constexpr Color kMarkedRow(0x3F, 0x8A, 0x5C);

// The occupied row under the pointer, or -1.
int OccupiedRowAt(const BoardData& d, int x, int y)
{
    if (x < kRowLeft || x > kRowRight || y < kRowTop)
        return -1;
    const int row = (y - kRowTop) / kRowHeight;
    if (row >= kPlayerSlots || d.players.file.players[size_t(row)].empty != 0)
        return -1;
    return row;
}

void Accept(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    PlayerState& p = d.players;
    if (p.selectedSlot >= 0 && p.selectedSlot < kPlayerSlots)
        p.file.currentPlayer = p.selectedSlot;
    p.playerName = std::string(NameOf(CurrentPlayer(d)));
    d.owl.owl.SetPlayerName(p.playerName);
    RefreshPlayedToday(p.file);
    ApplyPlayerSettings(ctx);
    BuildMainMenu(ctx);
}

void AskDelete(BoardCtx& ctx)
{
    const GameTexts& t = ctx.d.texts;
    const PlayerState& p = ctx.d.players;
    if (CountProfiles(p.file) > 1) {
        // The question names the player it deletes, so a slip of the row is seen before YES.
        const std::string& question = TextAt(t, t.fixed.profileDeleteText);
        std::string name;
        if (p.selectedSlot >= 0 && p.selectedSlot < kPlayerSlots)
            name = std::string(NameOf(p.file.players[size_t(p.selectedSlot)]));
        const FormatResult filled = SafeFormat(question, {name});
        OpenDialog(ctx, DialogKind::ProfileDelete, DialogStyle::YesNo, TextAt(t, t.fixed.profileDeleteHeader),
                   filled.ok ? filled.text : question);
    } else
        OpenDialog(ctx, DialogKind::ProfileNoDelete, DialogStyle::Ok, TextAt(t, t.fixed.profileNoDeleteHeader),
                   TextAt(t, t.fixed.profileNoDeleteText));
}

void NewPlayer(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    const int slot = FirstFreeProfile(d.players.file);
    if (slot == -1) {
        const GameTexts& t = d.texts;
        OpenDialog(ctx, DialogKind::ProfileFull, DialogStyle::Ok, TextAt(t, t.fixed.profileFullHeader),
                   TextAt(t, t.fixed.profileFullText));
        return;
    }
    d.players.selectedSlot = slot;
    ShowProfileNew(ctx, true);
}

} // namespace

const std::span<const ButtonSpec> kProfileSelectButtons = kButtons;
const std::span<const LabelSpec> kProfileSelectLabels = kLabels;

void ShowProfileSelect(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    OpenOverlay(ctx, BoardState::ProfileSelect);
    d.players.selectedSlot = d.players.file.currentPlayer;
    BuildLayout(d.ui, d.texts.table, LayoutId::ProfileSelect, kButtons, kLabels);
    ClearTextFields(d.ui);
}

void ProfileSelectTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Ui& ui = d.ui;
    PlayerState& p = d.players;
    HitTestButtons(ui);
    if (TakeDialogYes(d.menus, DialogKind::ProfileDelete)) {
        DeleteProfileKeepingScreen(p.file, p.selectedSlot, p.selectedSlot);
        // Gone from the file at once: a player deleted must not come back after a crash.
        SavePlayers(ctx, true);
        return;
    }
    if (ui.in.clickCount == 1) {
        ui.in.clickCount = 0;
        const int row = OccupiedRowAt(d, ui.in.mouseX, ui.in.mouseY);
        if (row != -1)
            p.selectedSlot = row;
        switch (ui.Hovered(LayoutId::ProfileSelect)) {
        case kNew:
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            NewPlayer(ctx);
            return;
        case kAccept:
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            Accept(ctx);
            return;
        case kDelete:
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            AskDelete(ctx);
            return;
        case kEdit:
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            p.playerName = std::string(NameOf(p.file.players[size_t(p.selectedSlot)]));
            ShowProfileNew(ctx, false);
            return;
        default:
            break;
        }
    }
    if (ui.in.clickCount == 2) {
        const int row = OccupiedRowAt(d, ui.in.mouseX, ui.in.mouseY);
        if (row != -1) {
            ui.in.clickCount = 0;
            p.selectedSlot = row;
            Accept(ctx);
            return;
        }
    }
    if (ui.in.enterPressed || ui.in.escapePressed) {
        ui.in.enterPressed = false;
        ui.in.escapePressed = false;
        Accept(ctx);
    }
}

void ProfileSelectKeyTargets(const BoardData& d, KeyTargets& targets)
{
    for (int i = 0; i < kPlayerSlots; ++i)
        if (d.players.file.players[size_t(i)].empty == 0)
            targets.Add({kRowLeft, kRowTop + kRowHeight * i, kRowRight, kRowTop + kRowHeight * (i + 1) - 1});
}

void DrawProfileSelect(const BoardData& d, Graphics& g)
{
    DrawMainMenu(d, g);
    DrawDimLayer(g);
    if (IMAGE_BKG_PROFILE_SELECT_SCREEN)
        g.DrawImage(IMAGE_BKG_PROFILE_SELECT_SCREEN, 400 - IMAGE_BKG_PROFILE_SELECT_SCREEN->GetCelWidth() / 2,
                    kPanelTop);
    if (IMAGE_PROFILE_SELECT) {
        g.SetImageTint(true);
        g.SetColor(kMarkedRow);
        g.DrawImage(IMAGE_PROFILE_SELECT, kRowLeft, kRowTop + kRowHeight * d.players.selectedSlot);
        g.SetImageTint(false);
    }
    g.SetColor(Color(0, 0, 0));
    for (int i = 0; i < kPlayerSlots; ++i) {
        const PlayerProfile& slot = d.players.file.players[size_t(i)];
        if (slot.empty == 0)
            DrawCentred(g, TextFont::Menu3, std::string(NameOf(slot)), 400, kRowTop + kRowHeight * i + kNameBaseline);
    }
    DrawLayoutItems(g, d.ui, LayoutId::ProfileSelect);
}

} // namespace Vel
