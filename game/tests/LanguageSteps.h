// What the four word tests' screens share: scoring an answer (sound, count, mark), the fault of
// a word list that cannot give a question, and the start-up check that the lists are big enough.
#pragma once

#include "game/tests/rules/Language1.h"
#include "game/text/DataFile.h"
#include "game/ui/BoardCtx.h"

namespace Vel {


// A draw the list could not satisfy leaves the question as it was; the reason goes to the error
// log, for a list that passed the start-up check can only fail through a fault of the program.
void LogWordListFault(const WordListDraw& draw);

// The lists as the four tests need them: six-, three- and four-letter dictionary words, enough
// spellings at every level, enough four-letter words for the largest set. A failure names the
// file and what it lacks, for the start-up to stop on like any other broken data.
DataLoadResult CheckLanguageLists(const GameTexts& texts);

} // namespace Vel
