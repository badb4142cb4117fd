// The Board's screen table and the screens of the board's own folder. A screen is a tick and a
// draw; screen X lives in XScreen.cpp of its subsystem's folder and is listed once in the table.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <optional>
#include <span>
#include <string>

namespace Vel {

class Graphics;

struct Screen {
    void (*tick)(BoardCtx&);                    // null: the screen waits
    void (*draw)(const BoardData&, Graphics&);  // null: nothing is drawn
    // Its picture starts with the plain background at the top left, so when that covers the
    // screen with opaque pixels nothing needs to be painted under it.
    bool plainFirst = false;
    // The tick runs only while this layout is current: a state set without its screen (its
    // layout never built) has no buttons of its own to click.
    std::optional<LayoutId> layout{};
    // What the keyboard focus walks besides the layout's buttons (answer boxes, check boxes, rows);
    // null: the buttons alone.
    void (*keyTargets)(const BoardData&, KeyTargets&) = nullptr;
};

// The screen of a state; an unused value has an empty one.
const Screen& ScreenOf(BoardState state);

// The buttons and labels a screen builds, for the checks against the data files.
struct ScreenLayout {
    const char* name;
    LayoutId layout;
    std::span<const ButtonSpec> buttons;
    std::span<const LabelSpec> labels;
    std::span<const ScreenArea> areas;
    // The buttons include alternatives shown in the same place (a test's locked and open
    // buttons), so only their keys and fit are checked, not their overlaps.
    bool alternatives = false;
};
std::span<const ScreenLayout> AllScreenLayouts();

// What lies under a dialog or overlay that covers `state`.
void DrawScreenBelow(const BoardData& d, Graphics& g, BoardState state);
// The picture every unbuilt screen shows: the plain background.
void DrawPlainBackground(const BoardData& d, Graphics& g);

void BuildMainMenu(BoardCtx& ctx);
void MainMenuTick(BoardCtx& ctx);
void DrawMainMenu(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kMainMenuButtons;
extern const std::span<const ScreenArea> kMainMenuAreas;
// The player's name on the main menu, over PLAYERS, between the owl's balloon and the screen's
// right edge: in the menu's font when it fits there, else in the smaller one, else cut short
// with "..." so that no name, however long or wide its letters, runs over the balloon or off
// the screen.
inline constexpr ScreenArea kMainMenuNameArea{600, 76, 776, 106};
struct FittedName {
    TextFont font;
    std::string text;
};
FittedName FitMainMenuName(const std::string& name);
// The screen one of the main menu's first three buttons leads to.
void OpenDestination(BoardCtx& ctx, Destination destination);

void OpenDialog(BoardCtx& ctx, DialogKind kind, DialogStyle style, const std::string& header, const std::string& text);
void ShowQuitDialog(BoardCtx& ctx);
// The answer the last dialog left, taken (an answer is acted on once): true when it was yes, the
// first button, to a dialog of `kind`.
bool TakeDialogYes(MenuState& m, DialogKind kind);
void DialogTick(BoardCtx& ctx);
void DrawDialog(const BoardData& d, Graphics& g);
// Where a dialog's parts stand for its text: the box, grown to hold the text, the heading's
// baseline, the text's area and font, and how far the buttons stand below their places in the
// text table.
struct DialogFrame {
    Rect box;
    int headerBaseline = 0;
    Rect text;
    TextFont font = TextFont::Menu3;
    int buttonShift = 0;
};
DialogFrame DialogFrameFor(const std::string& text);
extern const std::span<const ButtonSpec> kYesNoButtons;
extern const std::span<const ButtonSpec> kOkButtons;
extern const std::span<const ScreenArea> kDialogAreas;

void OpenGameMenu(BoardCtx& ctx);
void GameMenuTick(BoardCtx& ctx);
void DrawGameMenu(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kGameMenuButtons;
extern const std::span<const LabelSpec> kGameMenuLabels;

void BuildPracticeSelect(BoardCtx& ctx);
void PracticeSelectTick(BoardCtx& ctx);
void DrawPracticeSelect(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kPracticeSelectButtons;
extern const std::span<const LabelSpec> kPracticeSelectLabels;

void OpenOptions(BoardCtx& ctx, OptionsOrigin origin);
void OptionsTick(BoardCtx& ctx);
void DrawOptions(const BoardData& d, Graphics& g);
void OptionsKeyTargets(const BoardData& d, KeyTargets& targets); // the two sliders, the two check boxes
extern const std::span<const ButtonSpec> kOptionsButtons;
extern const std::span<const LabelSpec> kOptionsLabels;

void OpenCredits(BoardCtx& ctx);
void CreditsTick(BoardCtx& ctx);
void DrawCredits(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kCreditsButtons;

void ShowProfileSelect(BoardCtx& ctx);
void ProfileSelectTick(BoardCtx& ctx);
void DrawProfileSelect(const BoardData& d, Graphics& g);
void ProfileSelectKeyTargets(const BoardData& d, KeyTargets& targets); // the players' rows
extern const std::span<const ButtonSpec> kProfileSelectButtons;
extern const std::span<const LabelSpec> kProfileSelectLabels;

// newPlayer: the slot selectedSlot is reset for a new player; otherwise its player is edited.
void ShowProfileNew(BoardCtx& ctx, bool newPlayer);
void ProfileNewTick(BoardCtx& ctx);
void DrawProfileNew(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kProfileNewButtons;
extern const std::span<const LabelSpec> kProfileNewLabels;

} // namespace Vel
