// The new or edited player, over the main menu: a name and a birth date in three fields. It is
// opened by the choice of a player, or by the main menu for a slot that holds no player yet; in
// the second case a stored name leads on to the screen the player had chosen. A date field the
// player leaves shows the date as it will be stored; OK stores only what the fields show, and
// writes the player file at once.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Board.h"
#include "game/board/Screens.h"
#include "game/players/LocalTime.h"
#include "game/players/ProfileEntry.h"
#include "game/text/Languages.h"

#include <cstdio>

namespace Vel {
namespace {

// OK first: Enter in a field means OK. BACK leaves as Escape does, keeping nothing typed.
constexpr ButtonSpec kButtons[] = {
    {"PRNEW_B_ACCEPT", TextFont::Menu3, ButtonStyle::Button2},
    {"PRNEW_B_BACK", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr int kAcceptButton = 0;
constexpr int kBackButton = 1;
constexpr LabelSpec kLabels[] = {
    {"PRNEW_H_TITLE", TextFont::Menu2, Color(0, 0, 0)},
    {"PRNEW_T_BIRTHDATE", TextFont::Menu2, Color(0, 0, 0)}, // Menu3 with the Spanish data
    {"PRNEW_T_MM", TextFont::Menu3, Color(0, 0, 0)},
    {"PRNEW_T_DD", TextFont::Menu3, Color(0, 0, 0)},
    {"PRNEW_T_YYYY", TextFont::Menu3, Color(0, 0, 0)},
};
constexpr int kBirthDateLabel = 1;

enum Field { kName, kMonth, kDay, kYear };
constexpr int kPanelTop = 32;
// The most characters each field takes: the file's name holds 31 bytes and its terminator.
constexpr int kFieldChars[] = {kPlayerNameSize - 1, 2, 2, 4};
// A line above the birthday question telling what the form corrected or cannot take.
constexpr const char* kDateCorrectedNote = "PRNEW_T_DATECORRECTED";
constexpr const char* kYearRangeNote = "PRNEW_T_YEARRANGE";
constexpr Color kNoteColor(160, 0, 0);

// The fields, centred on the panel (x 400): an edit field of width w is drawn 16 x (2.5w + 1)
// pixels wide, rounded up, so the name (9) takes 384 and the birthday's row of 96, 96 and 176
// with 20 between them takes 408. The questions above start at the fields' left edge.
struct FieldPlace {
    int x, baseline, width;
};
constexpr FieldPlace kFieldPlaces[] = {{208, 188, 9}, {196, 370, 2}, {312, 370, 2}, {428, 370, 4}};

std::string Number(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The layout's labels, and the note when one is given (a key; `text` overrides its text).
void BuildLabels(BoardCtx& ctx, const char* noteKey = nullptr, const std::string& noteText = "")
{
    BoardData& d = ctx.d;
    ClearLabels(d.ui, LayoutId::ProfileNew);
    for (int i = 0; i < int(std::size(kLabels)); ++i) {
        // The Spanish question is longer: it is set in the smaller font.
        const bool smaller = i == kBirthDateLabel && FollowsSpanishSetRules(d.texts.language);
        const TextFont font = smaller ? TextFont::Menu3 : kLabels[i].font;
        AddLabel(d.ui, d.texts.table, LayoutId::ProfileNew, font, kLabels[i].key, "", kLabels[i].color);
    }
    if (noteKey)
        AddLabel(d.ui, d.texts.table, LayoutId::ProfileNew, TextFont::Menu3, noteKey, noteText, kNoteColor);
}

// The birth date fields rewritten as they will be stored: those the player has left, or all of
// them (on OK). True when a field's text changed.
bool SettleDateFields(Ui& ui, bool all)
{
    auto& f = ui.textFields;
    const auto settled = [&](Field field) { return all || ui.currentTextField != field; };
    const BirthDateTexts now{f[kMonth].text, f[kDay].text, f[kYear].text};
    const BirthDateTexts shown = SettledBirthDateTexts(now, settled(kMonth), settled(kDay), settled(kYear));
    bool changed = false;
    const auto show = [&](Field field, const std::string& text) {
        if (f[field].text == text)
            return;
        SetFieldText(f[field], text);
        changed = true;
    };
    show(kMonth, shown.month);
    show(kDay, shown.day);
    show(kYear, shown.year);
    return changed;
}

// Back to the choice of a player: the one this screen covers, or a new one over the main menu
// when the main menu opened this screen.
void ToProfileSelect(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    d.ui.in.enterPressed = false;
    if (!PopOverlay(d)) {
        BuildMainMenu(ctx);
        return;
    }
    if (StateOf(d) == BoardState::ProfileSelect) {
        ClearTextFields(d.ui); // the choice has none: keys must not edit this screen's fields
        PlayStateMusic(ctx);
    } else
        ShowProfileSelect(ctx);
}

// Where the screen goes when no name was stored: the choice of a player, or the main menu when
// the player came from there to enrol first or there is no player to choose.
void LeaveWithoutName(BoardCtx& ctx, bool toMainMenu)
{
    BoardData& d = ctx.d;
    d.players.enrolmentPending = false;
    d.players.selectedSlot = d.players.file.currentPlayer;
    if (toMainMenu)
        BuildMainMenu(ctx);
    else
        ToProfileSelect(ctx);
}

} // namespace

const std::span<const ButtonSpec> kProfileNewButtons = kButtons;
const std::span<const LabelSpec> kProfileNewLabels = kLabels;

void ShowProfileNew(BoardCtx& ctx, bool newPlayer)
{
    BoardData& d = ctx.d;
    PlayerState& p = d.players;
    OpenOverlay(ctx, BoardState::ProfileNew);
    if (p.selectedSlot < 0 || p.selectedSlot >= kPlayerSlots)
        p.selectedSlot = p.file.currentPlayer;
    if (newPlayer) {
        p.playerName.clear();
        ResetProfile(p.file, p.selectedSlot, "");
    }
    PlayerProfile& slot = p.file.players[size_t(p.selectedSlot)];
    slot.state = static_cast<int32_t>(BoardState::ProfileNew);
    BuildLayout(d.ui, d.texts.table, LayoutId::ProfileNew, kButtons);
    BuildLabels(ctx);
    ClearTextFields(d.ui);
    const auto field = [&](Field f, const std::string& text, TextFilter filter) {
        const FieldPlace& at = kFieldPlaces[f];
        AddTextField(d.ui, text, filter, at.x, at.baseline, at.width, TextFont::Menu2, kFieldChars[f]);
    };
    field(kName, newPlayer ? std::string() : std::string(NameOf(slot)), TextFilter::LettersDigits);
    field(kMonth, Number(slot.birthMonth + 1), TextFilter::Month);
    field(kDay, Number(slot.birthDay), TextFilter::DayOfMonth);
    field(kYear, Number(slot.birthYear), TextFilter::Digits);
    // An edited name is selected, so typing replaces it as after a Tab.
    FocusTextField(d.ui, kName);
}

void ProfileNewTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Ui& ui = d.ui;
    PlayerState& p = d.players;
    // A date field the player has left shows at once what it will store.
    SettleDateFields(ui, false);
    const int clicked = TakeButtonClick(ctx); // the fields' clicks ran before (the state's steps)
    if (clicked == kBackButton) {
        ui.in.enterPressed = false;
        LeaveWithoutName(ctx, false);
        return;
    }
    const bool accepted = clicked == kAcceptButton || ui.in.enterPressed;
    ui.in.enterPressed = false;
    if (accepted) {
        const auto& f = ui.textFields;
        if (f[kName].text.empty()) {
            LeaveWithoutName(ctx, p.enrolmentPending || CountProfiles(p.file) < 1);
            return;
        }
        // Nothing is stored that the fields did not show: a date corrected now is shown first,
        // and the next OK keeps it.
        if (SettleDateFields(ui, true)) {
            BuildLabels(ctx, kDateCorrectedNote);
            return;
        }
        const int32_t thisYear = LocalNow().yearsSince1900 + 1900;
        if (!BirthYearAccepted(LeadingNumber(f[kYear].text), thisYear)) {
            const GameTexts& t = d.texts;
            BuildLabels(ctx, kYearRangeNote, FormatWithNumber(t, Lookup(t.table, kYearRangeNote), thisYear));
            FocusTextField(ui, kYear);
            return;
        }
        const BirthDate birth = BirthDateFromFields(f[kMonth].text, f[kDay].text, f[kYear].text);
        p.playerName = StoreProfileEntry(p.file, p.selectedSlot, f[kName].text, birth);
        d.owl.owl.SetPlayerName(p.playerName);
        ApplyPlayerSettings(ctx);
        if (p.enrolmentPending) {
            p.enrolmentPending = false;
            // Home first (which also empties the stacks), then on to the chosen screen.
            BuildMainMenu(ctx);
            OpenDestination(ctx, p.pendingDestination);
        } else {
            ToProfileSelect(ctx);
        }
        // The new or edited player is on disk at once, like a result; a notice about a failed
        // save opens over the screen it went on to.
        SavePlayers(ctx, true);
        return;
    }
    if (ui.in.escapePressed) {
        ui.in.escapePressed = false;
        LeaveWithoutName(ctx, false);
    }
}

void DrawProfileNew(const BoardData& d, Graphics& g)
{
    DrawMainMenu(d, g);
    DrawDimLayer(g);
    if (IMAGE_BKG_PROFILE_NEW_SCREEN)
        g.DrawImage(IMAGE_BKG_PROFILE_NEW_SCREEN, 400 - IMAGE_BKG_PROFILE_NEW_SCREEN->GetCelWidth() / 2, kPanelTop);
    DrawTextFields(g, d.ui);
    DrawLayoutItems(g, d.ui, LayoutId::ProfileNew);
}

} // namespace Vel
