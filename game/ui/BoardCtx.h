// What a screen's tick works with: the Board's data, the application behind the BoardHost, and
// the few screens of higher layers that lower ones open (the Board fills these in), plus the
// steps every screen shares: its state, its music, overlays and the returns from them.
#pragma once

#include "game/core/TestDefs.h"
#include "game/ui/BoardData.h"
#include "game/ui/BoardHost.h"

#include <string>

namespace Vel {

struct BoardCtx;

// Screens of higher layers opened from lower ones. The Board sets every one when it is made, so
// none is ever null.
struct Navigation {
    void (*buildMainMenu)(BoardCtx&) = nullptr;
    void (*openGameMenu)(BoardCtx&) = nullptr;
    // After a practice test's time's up: the results of the session's test and counts.
    void (*showResults)(BoardCtx&) = nullptr;
    // After a daily-exam test's time's up: the exam takes the session's test and counts and
    // moves on.
    void (*nextExamStep)(BoardCtx&) = nullptr;
    // The choice of category, where the plans go back to.
    void (*buildPracticeSelect)(BoardCtx&) = nullptr;
    void (*showDailyExam)(BoardCtx&) = nullptr;            // the daily exam's start screen
    // A category's list of tests, where its instruction screens go back to.
    void (*showPlan)(BoardCtx&, Category category) = nullptr;
    void (*showReportCard)(BoardCtx&) = nullptr;
    // A notice with an OK button over the current screen.
    void (*notice)(BoardCtx&, const std::string& header, const std::string& text) = nullptr;
    // A yes/no question over the current screen; the answer comes back in the menus' dialog
    // answer, for `kind`, when the screen below has its next tick.
    void (*ask)(BoardCtx&, DialogKind kind, const std::string& header, const std::string& text) = nullptr;
};

struct BoardCtx {
    BoardData& d;
    BoardHost& host;
    const Navigation& nav;
};

// The current screen: a field of the current player's record, so a player change changes it.
BoardState StateOf(const BoardData& d);
void SetState(BoardData& d, BoardState state);
PlayerProfile& CurrentPlayer(BoardData& d);
const PlayerProfile& CurrentPlayer(const BoardData& d);

// The text of a text table index ("" for -1), or of a key (a missing key stops the program).
const std::string& TextAt(const GameTexts& texts, int index);
const std::string& TextOf(const GameTexts& texts, std::string_view key);
// A text of the table used as a template with one number ("GRADE: %d"), through the safe
// formatter: a template that asks for anything else is shown as it stands and logged.
std::string FormatWithNumber(const GameTexts& texts, int index, int number);

// The owl speaks `key` from where it stands on screens other than the main menu, started now.
void OwlSays(BoardCtx& ctx, std::string_view key);
void OwlQueues(BoardCtx& ctx, std::string_view key);

// The music of the current state (see StateMusic), started unless it already plays.
void PlayStateMusic(BoardCtx& ctx);

// Opens `state` over the current screen (a dialog, the game menu, options, credits, the player
// screens): the state and layout it covers saved, the state set and its music started. Both are
// saved, or neither when one stack is full, so a return never pops a pair that does not match;
// then the overlay opens all the same, returns false, and its return lands on the main menu.
bool OpenOverlay(BoardCtx& ctx, BoardState state);
// Back to what the overlay covered, with its music; to the main menu when nothing was saved.
void ReturnFromOverlay(BoardCtx& ctx);
// The same without the music, for a screen that goes on at once to another: false when nothing
// was saved to return to.
bool PopOverlay(BoardData& d);

// The owl types at the current player's speed (a byte out of range: the normal one).
void FollowOwlSpeed(BoardData& d);
// The current player's volumes and screen mode handed to the application, and the owl's speed,
// as at start-up and whenever another player becomes current. A slot with no player imposes no mode: it takes the
// one in use instead (see FollowModeInUse).
void ApplyPlayerSettings(BoardCtx& ctx);
// While the current slot holds no player, its full-screen byte follows the mode in use (the
// window-mode file's, or Alt+Enter's), with the drawn pointer in full screen only: the first
// player enrolled there, and the window-mode file written with its byte, keep the mode the
// player chose before anyone enrolled. True when the byte changed. Run every tick.
bool FollowModeInUse(BoardCtx& ctx);

// The handler pattern: the index of the button of the current layout that a pending left click
// acts on (the click is used up and the click sound played), or -1.
int TakeButtonClick(BoardCtx& ctx);
// The caret blink and a click into a text field.
void UpdateTextFields(BoardCtx& ctx);

} // namespace Vel
