// What the four word tests' screens share: the typed-word screens' buttons, field and verdict,
// the fault of a word list that cannot give a question, and the start-up check that the lists
// are big enough.
#pragma once

#include "game/tests/rules/Language1.h"
#include "game/text/DataFile.h"
#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>
#include <string_view>

namespace Vel {

class Graphics;

// A typed-word screen's own buttons and labels, those after the menu button and the title the
// session gives every test screen, and then its answer field.
void AddTypedWordScreen(BoardCtx& ctx, std::span<const ButtonSpec> buttons, std::span<const LabelSpec> labels);

// The button of a typed-word screen this tick's click is on, the click then taken; -1 for none.
// The menu button (0) is not one of them: the session takes its clicks.
int TakeTypedWordButton(Ui& ui, std::span<const ButtonSpec> buttons);

// A typed word's verdict: its sound, count and mark beside the field, then the owl's remark if
// the rules have one.
void ScoreTypedWord(BoardCtx& ctx, bool right, const char* owlKey, bool countsAsMistake = true);

// The words a typed test accepted so far, in a panel at the screen's right under the clock:
// `countKey`'s text with the count (a "%d" template) over the newest words, two to a line.
void DrawAcceptedWords(const BoardData& d, Graphics& g, std::string_view countKey);

// Button `index` of the test screen moved so that it stands centred on the screen.
void CentreTestButton(Ui& ui, int index);

// A draw the list could not satisfy leaves the question as it was; the reason goes to the error
// log, for a list that passed the start-up check can only fail through a fault of the program.
void LogWordListFault(const WordListDraw& draw);

// The lists as the four tests need them: six-, three- and four-letter dictionary words, enough
// spellings at every level, enough four-letter words for the largest set. A failure names the
// file and what it lacks, for the start-up to stop on like any other broken data.
DataLoadResult CheckLanguageLists(const GameTexts& texts);

} // namespace Vel
