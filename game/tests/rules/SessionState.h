// The running test's state as plain data: which test, its counts, its clock and mark, its answer
// boxes and the test's own state. Held by the Board; the session's functions (TestSession.h) change it.
#pragma once

#include "game/assets/ResourceIds.h"
#include "game/core/TestDefs.h"
#include "game/tests/rules/Analysis1.h"
#include "game/tests/rules/Analysis2.h"
#include "game/tests/rules/Analysis3.h"
#include "game/tests/rules/Analysis4.h"
#include "game/tests/rules/Language1.h"
#include "game/tests/rules/Language2.h"
#include "game/tests/rules/Language3.h"
#include "game/tests/rules/Language4.h"
#include "game/tests/rules/Math1.h"
#include "game/tests/rules/Math2.h"
#include "game/tests/rules/Math3.h"
#include "game/tests/rules/Math4.h"
#include "game/tests/rules/Memory1.h"
#include "game/tests/rules/Memory2.h"
#include "game/tests/rules/Memory3.h"
#include "game/tests/rules/Memory4.h"
#include "game/tests/rules/TickClass.h"
#include "game/tests/rules/TimerClass.h"

#include <array>
#include <string>
#include <variant>

namespace Vel {

inline constexpr int kAnswerZoneCount = 32;

// Where box i of a set of answer boxes stands (see AnswerZones.h).
enum class ZoneLayout : int {
    TwoByTwo = 0,    // four boxes under the question
    FourColumns = 1, // rows of four from the top
    Column = 2,      // four wide boxes one below the other
};

// One clickable answer box. Rectangles are inclusive: right = left + box width.
struct AnswerZone {
    std::string text;
    TextFont font = TextFont::Menu2;
    int textX = 0;
    int textY = 0; // baseline
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool done = false; // already used; drawn with the "B" box
    int textWidth = 0;
    int textHeight = 0;
    int boxWidth = 0;
    int boxHeight = 0;
};

// One alternative per test; StartTest empties it and the test's builder fills it in after the
// count-down, so nothing of one test (a level, a streak, a half-typed answer) reaches the next.
// MATH3 and ANALYSIS1 keep the question on screen.
// LANGUAGE3's found words and pending recap, LANGUAGE2's level and LANGUAGE4's set size start
// again with every run for the same reason.
using PerTestState = std::variant<std::monostate, Math1State, Math2State, Math3Question, Math4State, Language1State,
                                  Language2State, Language3State, Language4State, Memory1State, Memory2State,
                                  Memory3State, Memory4State, Analysis1Question, Analysis2State, Analysis3State,
                                  Analysis4State>;

// The little that outlasts a test run: MATH1 and MATH4 share the last question's operator (MATH4
// never asks with the same operator twice running, even across a MATH1 run), and MATH3 never
// repeats its last question type within a program run; nor do ANALYSIS1 its question type and
// ANALYSIS4 the word of its later questions.
struct AcrossRuns {
    int lastOperator = -1;
    Math3State math3;
    Analysis1State analysis1;
    Analysis4Memory analysis4;
};

// The typed answers a test accepted, newest last, for the screen to list: the last
// kAcceptedWordSlots of them are kept, the count runs on.
inline constexpr int kAcceptedWordSlots = 32;
struct AcceptedWords {
    std::array<std::string, kAcceptedWordSlots> words;
    int count = 0;
    void Add(const std::string& word) { words[size_t(count++ % kAcceptedWordSlots)] = word; }
    // The i-th word of the last `shown` (0 the oldest of them).
    int Kept() const { return count < kAcceptedWordSlots ? count : kAcceptedWordSlots; }
    const std::string& Recent(int i, int shown) const
    {
        return words[size_t((count - shown + i) % kAcceptedWordSlots)];
    }
};

struct TestSession {
    TestId current = TestId::Language1;
    // Practice without the clock, started from a plan: no count-down, no time limit, ended by
    // the player's FINISH; no grade, and nothing recorded.
    bool relaxed = false;
    int correct = 0;
    int mistakes = 0;
    int readyCount = 0;
    int lastSecondTick = 0;    // updateCount at the last clock step
    int lastCountdownTick = 0; // updateCount at the last count-down step (and caret blink)
    int timesUpTick = 0;       // updateCount when the time ran out
    bool handedOver = false;   // the time's-up pause has passed the test on (results, review, exam)
    TimerClass timer;
    TickClass mark; // the right / wrong mark

    // What several tests draw or check: the question line, the value behind the right answer,
    // the box holding it (or the box to click next), and whether the last click was right.
    std::string questionText;
    int numericAnswer = 0;
    int correctZone = 0;
    bool lastAnswerRight = false;

    std::array<AnswerZone, kAnswerZoneCount> zones{};
    int zoneCount = 0;
    ZoneLayout zoneLayout = ZoneLayout::TwoByTwo;
    int hoveredZone = -1;

    PerTestState perTest;
    AcceptedWords accepted; // the typed tests' words taken so far, for their list
    AcrossRuns acrossRuns;  // kept by StartTest
};

} // namespace Vel
