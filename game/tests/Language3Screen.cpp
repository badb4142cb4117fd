// LANGUAGE3 on screen: eight letters and a field for the words made from them. The letters, the
// letter check and the found list come from the pure rules (Language3.h); this file shows the
// letters, takes the typed word and scores it. Typing goes on while a mark fades.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/rules/Language3.h"
#include "game/tests/LanguageSteps.h"
#include "game/tests/TestSession.h"

#include <string_view>

namespace Vel {
namespace {

constexpr int kSubmitButton = 1;
constexpr int kLettersBaseline = 370;

constexpr ButtonSpec kButtons[] = {
    {"GB_B_MENU", TextFont::Menu3, ButtonStyle::Button2},
    {"GB_B_LANGUAGE1_SUBMIT", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr LabelSpec kLabels[] = {{"GB_H_LANGUAGE3_TITLE", TextFont::Menu2, Color(255, 255, 255)}};
// The builder adds what follows the session's own menu button and title.
static_assert(std::string_view(kButtons[0].key) == "GB_B_MENU");
static_assert(std::string_view(kLabels[0].key) == "GB_H_LANGUAGE3_TITLE");
static_assert(std::string_view(kButtons[kSubmitButton].key) == "GB_B_LANGUAGE1_SUBMIT");

} // namespace

const std::span<const ButtonSpec> kLanguage3Buttons = kButtons;
const std::span<const LabelSpec> kLanguage3Labels = kLabels;

void BuildLanguage3(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    AddTypedWordScreen(ctx, kLanguage3Buttons, kLanguage3Labels);
    // SUBMIT stands alone here, under the middle of the field.
    CentreTestButton(d.ui, kSubmitButton);
    Language3State& state = d.session.perTest.emplace<Language3State>();
    // Letters from common words that spell enough common words for full marks; any dictionary
    // word is still accepted.
    LogWordListFault(StartFairLanguage3(state, d.texts.common, DefOf(TestId::Language3).gradeTarget));
    d.session.questionText = state.display;
    OwlSays(ctx, "OWL_INS_LANGUAGE3RECAP");
}

void Language3Tick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Language3State* state = std::get_if<Language3State>(&d.session.perTest);
    if (!state)
        return;
    const bool submitClicked = TakeTypedWordButton(d.ui, kLanguage3Buttons) == kSubmitButton;
    const std::optional<std::string> typed = TakeTypedAnswer(ctx, submitClicked);
    if (!typed)
        return;
    const Language3Answer answer = SubmitLanguage3(*state, d.texts.dictionary, *typed);
    if (answer.Right())
        d.session.accepted.Add(*typed);
    // A word found before shows a cross but costs nothing.
    ScoreTypedWord(ctx, answer.Right(), answer.owlKey, answer.Mistake());
}

void DrawLanguage3(const BoardData& d, Graphics& g)
{
    DrawTextFields(g, d.ui);
    // The words found so far, so a word given twice is no surprise.
    DrawAcceptedWords(d, g, "GB_T_WORDSFOUND");
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU0, d.session.questionText, 400, kLettersBaseline);
}

} // namespace Vel
