// The word tests' shared steps and the check of their lists.
#include "game/tests/LanguageSteps.h"

#include "game/assets/ResourceIds.h"
#include "game/core/ErrorLog.h"
#include "game/tests/rules/Language2.h"
#include "game/tests/rules/Language3.h"
#include "game/tests/rules/Language4.h"
#include "game/tests/TestSession.h"
#include "game/text/Dictionary.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>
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

namespace {

// The panel of accepted words: right of the owl's balloon, above the test's own labels.
constexpr int kListLeft = 604;
constexpr int kListTop = 80;
constexpr int kListWidth = 188;
constexpr int kListHeight = 196;
constexpr int kListLineStep = 19;
constexpr int kListColumns = 2;
constexpr Color kListPanel(255, 255, 255, 190);
constexpr Color kListText(20, 28, 60);

} // namespace

void DrawAcceptedWords(const BoardData& d, Graphics& g, std::string_view countKey)
{
    Font* heading = FontOf(TextFont::Menu3);
    Font* words = FontOf(TextFont::Menu4);
    if (!heading || !words)
        return;
    const AcceptedWords& accepted = d.session.accepted;
    g.SetColor(kListPanel);
    g.FillRect(kListLeft, kListTop, kListWidth, kListHeight);
    g.SetColor(kListText);
    const int headingBaseline = kListTop + 8 + heading->GetAscent();
    // A draw never stops the program: a text missing from the table only leaves its line out.
    if (const int index = FindText(d.texts.table, countKey); index >= 0)
        DrawCentred(g, heading, FormatWithNumber(d.texts, index, accepted.count), kListLeft + kListWidth / 2,
                    headingBaseline);
    // As many lines as the panel holds, two words to a line when they fit, else one; when the
    // words are more, the newest are shown.
    const int firstBaseline = headingBaseline + 8 + kListLineStep;
    const int lines = (kListTop + kListHeight - 4 - firstBaseline) / kListLineStep + 1;
    int columns = kListColumns;
    int shown = std::min(accepted.Kept(), lines * columns);
    for (int i = 0; i < shown && columns > 1; ++i)
        if (words->StringWidth(accepted.Recent(i, shown)) > kListWidth / kListColumns - 12) {
            columns = 1;
            shown = std::min(accepted.Kept(), lines);
        }
    const int columnWidth = kListWidth / columns;
    g.SetFont(words);
    for (int i = 0; i < shown; ++i) {
        const std::string& whole = accepted.Recent(i, shown);
        std::string word = whole;
        // A word wider than the panel is cut with a full stop rather than run out of it.
        while (word.size() > 1 && words->StringWidth(word) > columnWidth - 12)
            word.pop_back();
        if (word.size() < whole.size())
            word.back() = '.';
        g.DrawString(word, kListLeft + 8 + (i % columns) * columnWidth, firstBaseline + (i / columns) * kListLineStep);
    }
}

void CentreTestButton(Ui& ui, int index)
{
    if (index < 0 || index >= ui.ButtonCount(LayoutId::GameBoard))
        return;
    LayoutItem& b = ui.buttons[IndexOf(LayoutId::GameBoard)][size_t(index)];
    const int shift = 400 - (b.left + b.right) / 2;
    b.left += shift;
    b.right += shift;
    b.textX += shift;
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
