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

#include <array>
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
// The labels under the date's fields, by part (month, day, year).
constexpr int kDatePartLabels[] = {2, 3, 4};

constexpr int kPanelTop = 32;
constexpr int kNameField = 0;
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
constexpr FieldPlace kNamePlace{208, 188, 9};
constexpr int kDateRowLeft = 196;
constexpr int kDateRowBaseline = 370;
constexpr int kDateFieldGap = 20;
// The most characters each field takes: the file's name holds 31 bytes and its terminator. A
// date field is as wide as its characters (month, day, year).
constexpr int kNameChars = kPlayerNameSize - 1;
constexpr int kDatePartChars[] = {2, 2, 4};

// 16-pixel cels: ceil(2.5 w) of them and the closing one.
int FieldPixelWidth(int width) { return 16 * ((5 * width + 1) / 2 + 1); }

// The text field of each part of the birth date. The name is field 0 and the date's parts follow
// in the order the language writes a date, so Tab and the labels go through them as they are
// read; the parts are stored the same way whatever the order.
struct DateFields {
    int month = 1, day = 2, year = 3;
    int& Of(DatePart part) { return part == DatePart::Month ? month : part == DatePart::Day ? day : year; }
};

DateFields DateFieldsOf(Language language)
{
    DateFields fields;
    const std::array<DatePart, 3> order = DateOrderOf(language);
    for (int i = 0; i < 3; ++i)
        fields.Of(order[size_t(i)]) = kNameField + 1 + i;
    return fields;
}

// Where each part's field stands: the row left to right in the language's order.
std::array<FieldPlace, 3> DatePlacesOf(Language language)
{
    std::array<FieldPlace, 3> places{};
    int x = kDateRowLeft;
    for (const DatePart part : DateOrderOf(language)) {
        const int width = kDatePartChars[int(part)];
        places[size_t(part)] = {x, kDateRowBaseline, width};
        x += FieldPixelWidth(width) + kDateFieldGap;
    }
    return places;
}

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
    // Each part's label centred under its field, wherever the language's order puts it.
    const std::array<FieldPlace, 3> places = DatePlacesOf(d.texts.language);
    for (const DatePart part : {DatePart::Month, DatePart::Day, DatePart::Year}) {
        LayoutItem& label = d.ui.labels[IndexOf(LayoutId::ProfileNew)][size_t(kDatePartLabels[int(part)])];
        const FieldPlace& at = places[size_t(part)];
        label.textX = label.left = at.x + FieldPixelWidth(at.width) / 2 - label.textWidth / 2;
        label.right = label.left + label.textWidth;
    }
    if (noteKey)
        AddLabel(d.ui, d.texts.table, LayoutId::ProfileNew, TextFont::Menu3, noteKey, noteText, kNoteColor);
}

// The birth date fields rewritten as they will be stored: those the player has left, or all of
// them (on OK). True when a field's text changed.
bool SettleDateFields(Ui& ui, const DateFields& date, bool all)
{
    auto& f = ui.textFields;
    const auto settled = [&](int field) { return all || ui.currentTextField != field; };
    const BirthDateTexts now{f[date.month].text, f[date.day].text, f[date.year].text};
    const BirthDateTexts shown = SettledBirthDateTexts(now, settled(date.month), settled(date.day), settled(date.year));
    bool changed = false;
    const auto show = [&](int field, const std::string& text) {
        if (f[field].text == text)
            return;
        SetFieldText(f[field], text);
        changed = true;
    };
    show(date.month, shown.month);
    show(date.day, shown.day);
    show(date.year, shown.year);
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
    const auto field = [&](const FieldPlace& at, const std::string& text, TextFilter filter, int chars) {
        AddTextField(d.ui, text, filter, at.x, at.baseline, at.width, TextFont::Menu2, chars);
    };
    field(kNamePlace, newPlayer ? std::string() : std::string(NameOf(slot)), TextFilter::LettersDigits, kNameChars);
    // The date's fields are added in the order they stand, which is the order Tab follows.
    const std::array<FieldPlace, 3> places = DatePlacesOf(d.texts.language);
    for (const DatePart part : DateOrderOf(d.texts.language)) {
        const FieldPlace& at = places[size_t(part)];
        const int chars = kDatePartChars[int(part)];
        if (part == DatePart::Month)
            field(at, Number(slot.birthMonth + 1), TextFilter::Month, chars);
        else if (part == DatePart::Day)
            field(at, Number(slot.birthDay), TextFilter::DayOfMonth, chars);
        else
            field(at, Number(slot.birthYear), TextFilter::Digits, chars);
    }
    // An edited name is selected, so typing replaces it as after a Tab.
    FocusTextField(d.ui, kNameField);
}

void ProfileNewTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Ui& ui = d.ui;
    PlayerState& p = d.players;
    const DateFields date = DateFieldsOf(d.texts.language);
    // A date field the player has left shows at once what it will store.
    SettleDateFields(ui, date, false);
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
        if (f[kNameField].text.empty()) {
            LeaveWithoutName(ctx, p.enrolmentPending || CountProfiles(p.file) < 1);
            return;
        }
        // Nothing is stored that the fields did not show: a date corrected now is shown first,
        // and the next OK keeps it.
        if (SettleDateFields(ui, date, true)) {
            BuildLabels(ctx, kDateCorrectedNote);
            return;
        }
        const int32_t thisYear = LocalNow().yearsSince1900 + 1900;
        if (!BirthYearAccepted(LeadingNumber(f[date.year].text), thisYear)) {
            const GameTexts& t = d.texts;
            BuildLabels(ctx, kYearRangeNote, FormatWithNumber(t, Lookup(t.table, kYearRangeNote), thisYear));
            FocusTextField(ui, date.year);
            return;
        }
        const BirthDate birth = BirthDateFromFields(f[date.month].text, f[date.day].text, f[date.year].text);
        p.playerName = StoreProfileEntry(p.file, p.selectedSlot, f[kNameField].text, birth);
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
