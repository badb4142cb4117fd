// Everything the Board holds, grouped by subsystem. The Board owns one BoardData and keeps it
// private; a screen reaches it through a BoardCtx on its tick and as const on its draw, so a draw
// cannot change the game. The subsystems above the screen kit (the test session, the records)
// keep their plain state in their own *State.h headers, which only this file may include.
#pragma once

#include "game/core/BoardState.h"
#include "game/owl/Greetings.h"
#include "game/owl/OwlClass.h"
#include "game/players/PlayerFile.h"
#include "game/players/Players.h"
#include "game/records/rules/RecordsState.h"
#include "game/tests/rules/SessionState.h"
#include "game/text/Birthdays.h"
#include "game/text/Dictionary.h"
#include "game/text/SpellingTable.h"
#include "game/text/TextTable.h"
#include "game/text/WordLists.h"
#include "game/ui/Ui.h"
#include "game/core/Language.h"

#include <array>
#include <string>

namespace Vel {

// Text table indices resolved once at start-up.
struct FixedTextIndices {
    int quitHeader = -1, quitText = -1;
    int mainMenuHeader = -1, mainMenuText = -1;
    int profileFullHeader = -1, profileFullText = -1;
    int profileNoDeleteHeader = -1, profileNoDeleteText = -1;
    int profileDeleteHeader = -1, profileDeleteText = -1;
    int quitExamHeader = -1, quitExamText = -1;
    int resultsGrade = -1, timesUp = -1;
    int ready = -1, set = -1, go = -1;
    int memory3Select = -1, newStamp = -1, unlocked = -1;
    int gradeScale = -1, gradeNote = -1, examAverage = -1;
    int relaxedTag = -1, relaxedResults = -1;
};

struct GameTexts {
    Language language = Language::English;
    TextTable table;
    FixedTextIndices fixed;
    Dictionary dictionary;
    Dictionary common; // the everyday words among the dictionary's, that EIGHT LETTERS draws from
    NameLists names;
    ShoppingList shopping;
    Alpha4List alpha4;
    SpellingTable spelling;
    CreditLines credits;
    FamousBirthdays birthdays; // English data only
};

// Where the main menu's first three buttons lead, kept across the enrolment a new player makes
// on the way.
enum class Destination : uint8_t { DailyExam, Practice, ReportCard };

struct PlayerState {
    Players file; // the six records and the current player: the player file
    // What loading found at start-up, for the player to be told once the menu is up.
    LoadOutcome loadOutcome;
    bool loaded = false;
    bool savable = true;
    bool saveFailureTold = false;
    std::string playerName; // the current player's, for the main menu and the owl
    int selectedSlot = 0;
    bool enrolmentPending = false;
    Destination pendingDestination = Destination::DailyExam; // where the main menu goes once enrolled
    CalendarDay today;
};

struct OwlState {
    OwlClass owl;
    int lastVoiceTick = 0;
    // A key went down since the last tick (where the pointer stood decides whether it was on
    // the balloon).
    bool keyPressed = false;
    GreetingRun greeting;
};

// Questions the dialog asks; the screen returned to reads the answer.
enum class DialogKind : int {
    Quit = 0,
    MainMenu = 1,
    ProfileDelete = 3,
    ProfileFull = 4,
    ProfileNoDelete = 5,
    Notice = 6, // something the player must be told (a damaged or unsaved player file)
    QuitExam = 7, // the daily exam's instructions: give the exam up
};
enum class DialogStyle : int { YesNo = 0, Ok = 1 };
// Where the options screen was opened from, and so where its BACK and CREDITS lead.
enum class OptionsOrigin : uint8_t { None, MainMenu, GameMenu };

struct DialogContent {
    DialogKind kind = DialogKind::Quit;
    DialogStyle style = DialogStyle::YesNo;
    std::string header;
    std::string text;
};

struct MenuState {
    DialogContent dialog;
    int dialogAnswer = -1; // -1 none yet, else the index of the pressed button
    DialogKind answeredKind = DialogKind::Quit; // the question dialogAnswer answers
    // Dialogs covered by a newer one, restored when it is answered.
    std::array<DialogContent, kStackEntries> coveredDialogs{};
    int coveredDialogCount = 0;
    int pendingWindowed = -1; // options: the windowed choice made on the screen, -1 unchanged
    int fullScreenBox = 0;
    OptionsOrigin optionsOrigin = OptionsOrigin::None;
    bool sfxSliderMoved = false;
    std::array<int, CreditLines::kCapacity> creditAlpha{};
    int creditScrollTick = 0;
    int creditScrollY = 0;
};

struct BoardData {
    Ui ui;
    GameTexts texts;
    PlayerState players;
    OwlState owl;
    TestSession session;
    ResultsState results;
    ExamState exam;
    ChartState chart;
    CalendarState calendar;
    MenuState menus;
    int updateCount = 0; // the Board's clock, in ticks
    int pauseCount = 0;  // above 0: the Board stands still and shows "PAUSED"
};

} // namespace Vel
