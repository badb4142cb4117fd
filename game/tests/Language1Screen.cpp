// LANGUAGE1 on screen: a start and an end letter, a field for a word that joins them, SUBMIT and
// SKIP. The letters and the verdict come from the pure rules (Language1.h); this file shows them,
// takes the typed word and scores it. Typing goes on while a mark fades.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/LanguageSteps.h"
#include "game/tests/TestSession.h"

#include <string_view>

namespace Vel {
namespace {

constexpr int kSubmitButton = 1;
constexpr int kSkipButton = 2;
constexpr int kStartLetterX = 144;
constexpr int kEndLetterX = 576;
constexpr int kLetterBaseline = 374;

constexpr Color kBlack(0, 0, 0);
constexpr Color kTitleWhite(255, 255, 255);

// The menu button and the title come first, as the session adds them to every test screen.
constexpr ButtonSpec kButtons[] = {
    {"GB_B_MENU", TextFont::Menu3, ButtonStyle::Button2},
    {"GB_B_LANGUAGE1_SUBMIT", TextFont::Menu3, ButtonStyle::Button2},
    {"GB_B_LANGUAGE1_SKIP", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr LabelSpec kLabels[] = {
    {"GB_H_LANGUAGE1_TITLE", TextFont::Menu2, kTitleWhite},
    {"GB_T_LANGUAGE1_STARTSWITH", TextFont::Menu2, kBlack},
    {"GB_T_LANGUAGE1_ENDSWITH", TextFont::Menu2, kBlack},
};
// The builder adds what follows the session's own menu button and title.
static_assert(std::string_view(kButtons[0].key) == "GB_B_MENU");
static_assert(std::string_view(kLabels[0].key) == "GB_H_LANGUAGE1_TITLE");
static_assert(std::string_view(kButtons[kSubmitButton].key) == "GB_B_LANGUAGE1_SUBMIT");
static_assert(std::string_view(kButtons[kSkipButton].key) == "GB_B_LANGUAGE1_SKIP");

// What a click on the answer field takes (a field 16 units wide at x 72): no button may lie there.
constexpr int kFieldLeft = 72;
constexpr int kFieldUnits = 16;
constexpr ScreenArea kFieldArea[] = {
    {kFieldLeft, kAnswerFieldY - 64, kFieldLeft + kFieldUnitPixels * (kFieldUnits + 1), kAnswerFieldY + 32}};

void Answer(BoardCtx& ctx, Language1State& state, const Language1Answer& answer, const std::string& typed = {})
{
    if (answer.right)
        ctx.d.session.accepted.Add(typed);
    LogWordListFault(answer.letters);
    ctx.d.session.questionText = state.word;
    ScoreTypedWord(ctx, answer.right, answer.owlKey);
}

} // namespace

const std::span<const ButtonSpec> kLanguage1Buttons = kButtons;
const std::span<const LabelSpec> kLanguage1Labels = kLabels;
const std::span<const ScreenArea> kTypedAnswerAreas = kFieldArea;

void BuildLanguage1(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    AddTypedWordScreen(ctx, kLanguage1Buttons, kLanguage1Labels);
    Language1State& state = d.session.perTest.emplace<Language1State>();
    LogWordListFault(StartLanguage1(state, d.texts.dictionary));
    d.session.questionText = state.word;
    OwlSays(ctx, "OWL_INS_LANGUAGE1RECAP");
}

void Language1Tick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Language1State* state = std::get_if<Language1State>(&d.session.perTest);
    if (!state)
        return;
    Ui& ui = d.ui;
    const int clicked = TakeTypedWordButton(ui, kLanguage1Buttons);
    if (clicked == kSkipButton) {
        // One answer a tick: an Enter that came with the skip would submit the emptied field,
        // a second skip the player never asked for.
        ui.in.enterPressed = false;
        if (ui.textFieldCount > 0)
            ui.textFields[size_t(ui.currentTextField)].text.clear();
        Answer(ctx, *state, SkipLanguage1(*state, d.texts.dictionary));
        return;
    }
    if (const std::optional<std::string> typed = TakeTypedAnswer(ctx, clicked == kSubmitButton))
        Answer(ctx, *state, SubmitLanguage1(*state, d.texts.dictionary, *typed), *typed);
}

void DrawLanguage1(const BoardData& d, Graphics& g)
{
    DrawTextFields(g, d.ui);
    DrawAcceptedWords(d, g, "GB_T_WORDSFOUND");
    const Language1State* state = std::get_if<Language1State>(&d.session.perTest);
    if (!state || !FONT_MENU1)
        return;
    g.SetColor(Color(0, 0, 0));
    g.SetFont(FONT_MENU1);
    if (state->letters.start)
        g.DrawString(std::string(1, state->letters.start), kStartLetterX, kLetterBaseline);
    if (state->letters.end)
        g.DrawString(std::string(1, state->letters.end), kEndLetterX, kLetterBaseline);
}

} // namespace Vel
