// The word tests' shared steps and the check of their lists.
#include "game/tests/LanguageSteps.h"

#include "game/assets/ResourceIds.h"
#include "game/core/ErrorLog.h"
#include "game/tests/rules/Language2.h"
#include "game/tests/rules/Language3.h"
#include "game/tests/rules/Language4.h"
#include "game/tests/TestSession.h"
#include "game/text/Dictionary.h"

#include <cstdio>
#include <initializer_list>

namespace Vel {

void AddTypedWordScreen(BoardCtx& ctx, std::span<const ButtonSpec> buttons, std::span<const LabelSpec> labels)
{
    BoardData& d = ctx.d;
    for (const ButtonSpec& b : buttons.subspan(1))
        AddButton(d.ui, d.texts.table, LayoutId::GameBoard, b.font, b.key, b.style);
    for (const LabelSpec& l : labels.subspan(1))
        AddLabel(d.ui, d.texts.table, LayoutId::GameBoard, l.font, l.key, "", l.color);
    AddAnswerField(ctx);
}

int TakeTypedWordButton(Ui& ui, std::span<const ButtonSpec> buttons)
{
    HitTestButtons(ui);
    const int hovered = ui.Hovered(LayoutId::GameBoard);
    if (ui.in.clickCount != 1 || hovered < 1 || hovered >= int(buttons.size()))
        return -1;
    ui.in.clickCount = 0;
    return hovered;
}

void ScoreTypedWord(BoardCtx& ctx, bool right, const char* owlKey, bool countsAsMistake)
{
    ScoreAnswer(ctx, right, kTypedAnswerMarkX, kTypedAnswerMarkY, countsAsMistake);
    if (owlKey)
        OwlSays(ctx, owlKey);
}

void LogWordListFault(const WordListDraw& draw)
{
    if (draw.ok)
        return;
    std::fprintf(stderr, "Quorvane: %s\n", draw.error.c_str());
    WriteErrorLog(draw.error);
}

DataLoadResult CheckLanguageLists(const GameTexts& texts)
{
    const auto refused = [&texts](const char* file, const std::string& why) {
        return DataLoadResult{false, true, DataPath(texts.language, file) + ": " + why};
    };
    // LANGUAGE1 takes its letters from six-letter words, LANGUAGE3 from a three- and a four-letter one.
    for (const int length : {kLanguage1WordLength, kLanguage3ShortWord, kLanguage3LongWord}) {
        if (WordsOfLength(texts.dictionary, length).count == 0)
            return refused("dictionary.txt", "no words of " + std::to_string(length) +
                                                 " letters, which the word tests need");
    }
    for (const int length : {kLanguage3ShortWord, kLanguage3LongWord}) {
        if (WordsOfLength(texts.common, length).count == 0)
            return refused("common.txt", "no words of " + std::to_string(length) +
                                             " letters, which EIGHT LETTERS draws from");
    }
    if (const WordListDraw spelling = CheckLanguage2List(texts.spelling); !spelling.ok)
        return refused("spelling.txt", spelling.error);
    if (const WordListDraw alpha4 = CheckLanguage4List(texts.alpha4); !alpha4.ok)
        return refused("alpha4.txt", alpha4.error);
    return {true, true, ""};
}

} // namespace Vel
