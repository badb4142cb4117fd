// The Board's screen table and the screens of the board's own folder. A screen is a tick and a
// draw; screen X lives in XScreen.cpp of its subsystem's folder and is listed once in the table.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>
#include <string>

namespace Vel {

class Graphics;

struct Screen {
    void (*tick)(BoardCtx&);                    // null: the screen waits
    void (*draw)(const BoardData&, Graphics&);  // null: nothing is drawn
};

// The screen of a state; an unused value has an empty one.
const Screen& ScreenOf(BoardState state);

// The buttons and labels a screen builds, for the checks against the data files.
struct ScreenLayout {
    const char* name;
    LayoutId layout;
    std::span<const ButtonSpec> buttons;
    std::span<const LabelSpec> labels;
};
std::span<const ScreenLayout> AllScreenLayouts();

// What lies under a dialog or overlay that covers `state`.
void DrawScreenBelow(const BoardData& d, Graphics& g, BoardState state);
// The picture every unbuilt screen shows: the plain background.
void DrawPlainBackground(const BoardData& d, Graphics& g);

// ---- Main menu ----
void BuildMainMenu(BoardCtx& ctx);
void MainMenuTick(BoardCtx& ctx);
void DrawMainMenu(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kMainMenuButtons;

// ---- Dialog ----
void OpenDialog(BoardCtx& ctx, DialogKind kind, DialogStyle style, const std::string& header, const std::string& text);
void ShowQuitDialog(BoardCtx& ctx);
void DialogTick(BoardCtx& ctx);
void DrawDialog(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kYesNoButtons;
extern const std::span<const ButtonSpec> kOkButtons;

// ---- Game menu ----
void OpenGameMenu(BoardCtx& ctx);
void GameMenuTick(BoardCtx& ctx);
void DrawGameMenu(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kGameMenuButtons;
extern const std::span<const LabelSpec> kGameMenuLabels;

// ---- The options screen and the test screens shown under overlays ----
void DrawOptions(const BoardData& d, Graphics& g);
void DrawPlayerOverlay(const BoardData& d, Graphics& g);

} // namespace Vel
