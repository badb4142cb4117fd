// The clickable answer boxes of the choice tests and the choice skeleton that scores a click on
// them: the box under the pointer, the right or wrong sound, the count and the mark, and the
// test's next step once the mark has gone.
#pragma once

#include "game/tests/rules/Math1.h"
#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <string>

namespace Vel {

class Graphics;

// Empties every box; the next `count` boxes are placed in `layout`.
void ResetAnswerZones(TestSession& s, int count, ZoneLayout layout);
// Box i gets `text`, its rectangle from the layout's box image and the text centred in it.
void PlaceAnswerZone(BoardData& d, int i, const std::string& text);
// The same with the box's top-left corner given, for a screen that moves the layout's boxes to
// make room for its picture.
void PlaceAnswerZoneAt(BoardData& d, int i, const std::string& text, int left, int top);
// The four boxes of a numeric choice, and which of them is right.
void PlaceNumberChoices(BoardData& d, const NumberChoices& choices);
// A numeric question on screen: its line, the value that answers it and its four boxes.
void AskNumberQuestion(BoardData& d, const std::string& text, int answer, const NumberChoices& choices);
// The hovered box: the first whose rectangle holds the pointer, or -1.
void HitTestZones(TestSession& s, const PointerInput& in);
// The outline a mark stands on for box `z`: the box's face within its image, whose rounded edge
// the mark tints; the badge stands in its top right corner, where no box has its words.
MarkFrame ZoneFrame(const AnswerZone& z);
// The boxes; while the keyboard focus shows on a test whose number keys pick them, each box's
// number beside it.
void DrawAnswerZones(const BoardData& d, Graphics& g);

// What the keyboard focus walks on the current play state besides its buttons, in the order Tab
// takes them: the answer boxes, the cells of the pair grid or the faces of the crowd (see the
// play screen's KeyTargetKind); nothing on other states.
void PlayKeyTargets(const BoardData& d, KeyTargets& targets);

// What a choice test adds to the skeleton.
struct ChoiceRules {
    // At the click, after the count and the mark: the test's own bookkeeping (a level, a streak).
    void (*answered)(BoardCtx&, bool right) = nullptr;
    // Once the mark has faded out completely: usually the next question.
    void (*next)(BoardCtx&) = nullptr;
};

// The per-tick handler of a choice test. While a mark is showing, clicks are dropped (a click
// made then must not answer the next question), and the test goes on only when the mark has gone.
// A wrong box's cross comes with the right box marked.
void ChoiceStep(BoardCtx& ctx, const ChoiceRules& rules);

// The start of a choice test with four boxes two by two: the boxes emptied, the test's `State`
// fresh in the session and its first question asked.
template <class State>
void StartChoiceTest(BoardCtx& ctx, void (*firstQuestion)(BoardCtx&))
{
    ResetAnswerZones(ctx.d.session, kChoiceCount, ZoneLayout::TwoByTwo);
    ctx.d.session.perTest.emplace<State>();
    firstQuestion(ctx);
}

// The tick of a choice test whose session holds a `State`; while it holds another test's (a
// state set without its test), nothing.
template <class State>
void ChoiceTick(BoardCtx& ctx, const ChoiceRules& rules)
{
    if (std::holds_alternative<State>(ctx.d.session.perTest))
        ChoiceStep(ctx, rules);
}

} // namespace Vel
