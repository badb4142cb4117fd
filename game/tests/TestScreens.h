// The table of the tests' screens: what each test brings to the common session (its builder, its
// play states with their tick and drawing, what follows its time's up). A new test writes its
// screen file (XScreen.cpp: build, tick, draw, declared below) and fills in its row; the session
// and the Board never ask which test runs.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>

namespace Vel {

class Graphics;

// What the keyboard focus walks on a play state besides its buttons (see PlayKeyTargets).
enum class KeyTargetKind : int {
    None,
    Choices, // the answer boxes, numbered: the number keys pick them
    Boxes,   // the answer boxes, picked with the arrows and Enter
    Cells,   // ANALYSIS3's grid
    Faces,   // ANALYSIS2's crowd
};

// One play state of a test. Its tick runs after the state's common steps (clock, menu, fields)
// and only while the state is still current; its drawing comes between the common background
// and the clock and mark.
struct PlayScreen {
    BoardState state = BoardState::Unused18;
    void (*tick)(BoardCtx&) = nullptr;
    void (*draw)(const BoardData&, Graphics&) = nullptr;
    // The font of the answer boxes with the Spanish data: the longer words need the smaller
    // font, except on the number screens.
    TextFont spanishBoxFont = TextFont::Menu3;
    KeyTargetKind keys = KeyTargetKind::None;
};

struct TestScreens {
    TestId id;
    bool menuButton = true;               // button 0 is "GB_B_MENU" (not on MEMORY1's memorising screen)
    void (*build)(BoardCtx&) = nullptr;   // the test's own set-up and first question, after the common part
    std::span<const PlayScreen> plays{};  // its play states
    // What follows the time's-up pause instead of the results or the exam's next step (MEMORY1's
    // review, which hands on itself when it is done); null for most tests.
    void (*afterTimesUp)(BoardCtx&) = nullptr;
    // The face sheets the test draws, held only while it runs (each size is megabytes decoded).
    FaceSizes faces{};
};

const TestScreens& ScreensOf(TestId id);
// The play screen of `state`, null when it is no test's play state (a menu, a dialog, the results).
const PlayScreen* PlayScreenOf(BoardState state);

void BuildMath1(BoardCtx& ctx);
void Math1Tick(BoardCtx& ctx);
void DrawMath1(const BoardData& d, Graphics& g);

void BuildMath2(BoardCtx& ctx);
void Math2Tick(BoardCtx& ctx);
void DrawMath2(const BoardData& d, Graphics& g);

void BuildMath3(BoardCtx& ctx);
void Math3Tick(BoardCtx& ctx);
void DrawMath3(const BoardData& d, Graphics& g);

void BuildMath4(BoardCtx& ctx);
void Math4Tick(BoardCtx& ctx);
void DrawMath4(const BoardData& d, Graphics& g);

// The typed-word screens' buttons and labels in the order built: the common menu button and
// title included, so the layout checks see the whole screen; the answer field's area besides.
extern const std::span<const ButtonSpec> kLanguage1Buttons;
extern const std::span<const LabelSpec> kLanguage1Labels;
extern const std::span<const ButtonSpec> kLanguage3Buttons;
extern const std::span<const LabelSpec> kLanguage3Labels;
extern const std::span<const ScreenArea> kTypedAnswerAreas;

void BuildLanguage1(BoardCtx& ctx);
void Language1Tick(BoardCtx& ctx);
void DrawLanguage1(const BoardData& d, Graphics& g);

void BuildLanguage2(BoardCtx& ctx);
void Language2Tick(BoardCtx& ctx);
void DrawLanguage2(const BoardData& d, Graphics& g);

void BuildLanguage3(BoardCtx& ctx);
void Language3Tick(BoardCtx& ctx);
void DrawLanguage3(const BoardData& d, Graphics& g);

void BuildLanguage4(BoardCtx& ctx);
void Language4Tick(BoardCtx& ctx);
void DrawLanguage4(const BoardData& d, Graphics& g);

// MEMORY1: the list to learn on its own clock, the recall, and the review after it (a screen
// of the Board's table, not a play screen: it runs no clock and shows no mark).
void BuildMemory1(BoardCtx& ctx);
void Memory1MemorizeTick(BoardCtx& ctx);
void DrawMemory1Memorize(const BoardData& d, Graphics& g);
void Memory1RecallTick(BoardCtx& ctx);
void DrawMemory1Recall(const BoardData& d, Graphics& g);
void StartMemory1ReviewScreen(BoardCtx& ctx);
void Memory1ReviewTick(BoardCtx& ctx);
void DrawMemory1Review(const BoardData& d, Graphics& g);

void BuildMemory2(BoardCtx& ctx);
void Memory2MemorizeTick(BoardCtx& ctx);
void DrawMemory2Memorize(const BoardData& d, Graphics& g);
void Memory2QuestionTick(BoardCtx& ctx);
void DrawMemory2Question(const BoardData& d, Graphics& g);

void BuildMemory3(BoardCtx& ctx);
void Memory3MemorizeTick(BoardCtx& ctx);
void DrawMemory3Memorize(const BoardData& d, Graphics& g);
void Memory3QuestionTick(BoardCtx& ctx);
void DrawMemory3Question(const BoardData& d, Graphics& g);

void BuildMemory4(BoardCtx& ctx);
void Memory4MemorizeTick(BoardCtx& ctx);
void DrawMemory4Memorize(const BoardData& d, Graphics& g);
void Memory4QueryTick(BoardCtx& ctx);
void DrawMemory4Query(const BoardData& d, Graphics& g);

void BuildAnalysis1(BoardCtx& ctx);
void Analysis1Tick(BoardCtx& ctx);
void DrawAnalysis1(const BoardData& d, Graphics& g);

void BuildAnalysis2(BoardCtx& ctx);
void Analysis2TargetTick(BoardCtx& ctx);
void DrawAnalysis2Target(const BoardData& d, Graphics& g);
void Analysis2CrowdTick(BoardCtx& ctx);
void DrawAnalysis2Crowd(const BoardData& d, Graphics& g);

void BuildAnalysis3(BoardCtx& ctx);
void Analysis3Tick(BoardCtx& ctx);
void DrawAnalysis3(const BoardData& d, Graphics& g);

void BuildAnalysis4(BoardCtx& ctx);
void Analysis4Tick(BoardCtx& ctx);
void DrawAnalysis4(const BoardData& d, Graphics& g);

} // namespace Vel
