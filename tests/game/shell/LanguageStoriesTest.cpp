// The game in Spanish, played through the harness: the language chosen in the options and kept
// for the next start, a first start that follows the desktop's locale, answers typed without
// their accents, ABC ORDER in the Spanish alphabet, a name with Ñ through a restart, and the
// Spanish data's own famous birthdays.
#include "tests/support/DrawnTexts.h"
#include "tests/support/Answers.h"
#include "tests/support/SessionSteps.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/records/rules/Grade.h"

#include "game/tests/rules/Language1.h"
#include "game/tests/rules/Language4.h"
#include "game/text/Languages.h"
#include "game/text/Letters.h"
#include "platform/Keys.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

namespace {

using QvTest::SessionScenario;
using Vel::BoardState;
using Vel::Language;
using Vel::TestId;

// The caption of the button with text key `key` on the current layout, as the screen shows it.
std::string ButtonTextOf(const Vel::BoardData& d, std::string_view key)
{
    const Vel::Ui& ui = d.ui;
    for (int i = 0; i < ui.ButtonCount(ui.currentLayout); ++i) {
        const Vel::LayoutItem& b = ui.Button(ui.currentLayout, i);
        if (b.textIndex >= 0 && d.texts.table.entries[size_t(b.textIndex)].key == key)
            return b.text;
    }
    return "(no " + std::string(key) + ")";
}

using QvTest::DrawnTexts;

class LanguageStories : public SessionScenario {
protected:
    std::string Text(std::string_view key) const
    {
        return Data().texts.table.entries[size_t(Vel::Lookup(Data().texts.table, key))].text;
    }
    std::string ButtonText(std::string_view key) const { return ButtonTextOf(Data(), key); }
    std::string LanguageFile() const
    {
        std::ifstream in(UserData() / "language.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // From the main menu: the options, the language button, back to the main menu.
    void SwitchLanguage()
    {
        ASSERT_EQ(State(), BoardState::MainMenu);
        ClickKey("MM_B_OPTIONS");
        ASSERT_EQ(State(), BoardState::Options);
        ClickKey("OP_B_LANGUAGE");
        ASSERT_EQ(State(), BoardState::Options);
        ClickKey("OP_B_BACK");
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
};

// The options' language button names the language in use and moves to the next at once: the
// options and then the main menu are in Spanish, the Spanish word lists are loaded, the choice
// is saved for the next start, and the player's results are as they were. The same button
// brings English back.
TEST_F(LanguageStories, TheOptionsSwitchTheLanguageAtOnceAndTheNextStartKeepsIt)
{
    StartGame();
    Enrol("Ana");
    Press(Plat::kKeyReturn);
    ASSERT_EQ(State(), BoardState::MainMenu);
    ExamOn(3, 70);
    const Vel::PlayerProfile before = Vel::CurrentPlayer(Data());
    ASSERT_GT(before.historyCount, 0);
    ASSERT_EQ(State(), BoardState::MainMenu);

    ClickKey("MM_B_OPTIONS");
    EXPECT_EQ(ButtonText("OP_B_LANGUAGE"), "ENGLISH");
    ClickKey("OP_B_LANGUAGE");
    EXPECT_EQ(Data().texts.language, Language::Spanish);
    EXPECT_EQ(ButtonText("OP_B_LANGUAGE"), "ESPA\xD1OL");
    EXPECT_EQ(ButtonText("OP_B_BACK"), "VOLVER");
    // The main menu behind the dimmed options has changed language too.
    const Vel::Ui& ui = Data().ui;
    std::vector<std::string> behind;
    for (int i = 0; i < ui.ButtonCount(Vel::LayoutId::MainMenu); ++i)
        behind.push_back(ui.Button(Vel::LayoutId::MainMenu, i).text);
    EXPECT_NE(std::find(behind.begin(), behind.end(), "OPCIONES"), behind.end());
    EXPECT_EQ(std::find(behind.begin(), behind.end(), "OPTIONS"), behind.end());
    Shot("options-spanish");
    ClickKey("OP_B_BACK");
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_EQ(ButtonText("MM_B_DAILYEXAM"), "EXAMEN DIARIO");
    EXPECT_EQ(Data().texts.names.groupA[0], "Alberto");
    EXPECT_TRUE(Vel::IsWord(Data().texts.dictionary, "CANCI\xD3N"));
    EXPECT_EQ(LanguageFile(), "es\n");
    const Vel::PlayerProfile& after = Vel::CurrentPlayer(Data());
    EXPECT_EQ(after.historyCount, before.historyCount);
    EXPECT_EQ(Vel::NameOf(after), Vel::NameOf(before));
    EXPECT_EQ(after.history, before.history);
    Shot("main-menu-spanish");

    Quit();
    Restart();
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_EQ(Data().texts.language, Language::Spanish);
    EXPECT_EQ(ButtonText("MM_B_PRACTICE"), "PRACTICAR");
    EXPECT_EQ(Vel::CurrentPlayer(Data()).historyCount, before.historyCount);

    SwitchLanguage();
    EXPECT_EQ(Data().texts.language, Language::English);
    EXPECT_EQ(ButtonText("MM_B_PRACTICE"), "PRACTICE");
    EXPECT_EQ(LanguageFile(), "en\n");
}

// Over a test in progress the options leave the language out: the test holds words of its lists.
TEST_F(LanguageStories, TheOptionsOverATestOfferNoLanguage)
{
    StartGame();
    Start(TestId::Math1);
    ClickKey("GB_B_MENU");
    ASSERT_EQ(State(), BoardState::GameMenu);
    ClickKey("GM_B_OPTIONS");
    ASSERT_EQ(State(), BoardState::Options);
    EXPECT_FALSE(HasButton("OP_B_LANGUAGE"));
    EXPECT_TRUE(HasButton("OP_B_BACK"));
}

// With no saved choice, the start follows the desktop: Spanish under es_ES.UTF-8, English
// under C. A saved choice wins over the desktop.
TEST_F(LanguageStories, AFirstStartFollowsTheDesktopLocale)
{
    ::setenv("LANG", "es_ES.UTF-8", 1);
    StartGame();
    EXPECT_EQ(Data().texts.language, Language::Spanish);
    EXPECT_EQ(ButtonText("MM_B_DAILYEXAM"), "EXAMEN DIARIO");
    Quit();
    ::setenv("LANG", "C", 1);
    Restart();
    EXPECT_EQ(Data().texts.language, Language::English);
    EXPECT_EQ(ButtonText("MM_B_DAILYEXAM"), "DAILY EXAM");
    SwitchLanguage();
    Quit();
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    Restart();
    EXPECT_EQ(Data().texts.language, Language::Spanish) << "the saved choice, whatever the desktop says";
}

// The title's link is drawn while the texts still load: it speaks the language the start will
// load all the same.
TEST_F(LanguageStories, TheTitlesLinkSpeaksTheLanguageTheStartLoads)
{
    for (const auto& [locale, label] : {std::pair{"es_ES.UTF-8", "HAZ CLIC PARA SEGUIR"}, std::pair{"C", "CLICK TO CONTINUE"}}) {
        SCOPED_TRACE(locale);
        ::setenv("LANG", locale, 1);
        StartToTitle();
        ASSERT_NE(m_app->m_titleScreen, nullptr);
        ASSERT_NE(m_app->m_titleScreen->m_continueLink, nullptr);
        EXPECT_EQ(m_app->m_titleScreen->m_continueLink->m_label, label);
        m_app.reset();
    }
}

// The line under the game's name is not in the title picture: the title draws it, centred under
// the name, in the language the start will load, fading in with the picture and whole once the
// link is offered. The other language's line is never drawn.
TEST_F(LanguageStories, TheTitlesTaglineSpeaksTheLanguageTheStartLoads)
{
    const std::string english = "Brain training with a friendly owl";
    const std::string spanish = "Entrena la mente con un b\xFAho simp\xE1tico";
    for (const auto& [locale, line, other] : {std::tuple{"es_ES.UTF-8", spanish, english}, std::tuple{"C", english, spanish}}) {
        SCOPED_TRACE(locale);
        ::setenv("LANG", locale, 1);
        DrawnTexts texts;
        StartToTitle();
        ASSERT_NE(m_app->m_titleScreen, nullptr);
        ASSERT_EQ(m_app->m_titleScreen->m_phase, Vel::TitlePhase::WaitForClick);
        ExpectFullRepaint(); // the frame as a full repaint draws it, the tagline with it
        std::vector<DrawnTexts::Text> lines;
        for (const DrawnTexts::Text& t : texts.drawn) {
            EXPECT_NE(t.text, other);
            if (t.text == line)
                lines.push_back(t);
        }
        ASSERT_FALSE(lines.empty()) << "the tagline was never drawn";
        EXPECT_LT(lines.front().colour.alpha, 255) << "it fades in with the picture";
        const DrawnTexts::Text& last = lines.back();
        EXPECT_EQ(last.colour.alpha, 255);
        EXPECT_EQ(last.y, 222);
        ASSERT_NE(Vel::FONT_MENU2, nullptr);
        const int width = Vel::FONT_MENU2->StringWidth(line);
        EXPECT_NEAR(last.x + width / 2, 400, 1) << "centred under the name";
        EXPECT_GE(last.x, 40);
        for (const unsigned char c : line)
            EXPECT_GT(Vel::FONT_MENU2->CharWidth(char(c)), 0) << "no glyph for byte " << int(c);
        Shot(std::string("title-") + (line == spanish ? "spanish" : "english"));
        m_app.reset();
    }
}

// A damaged player file is told in the language of the start, and so is a save that fails
// afterwards; the English notices read as they always did.
TEST_F(LanguageStories, ThePlayerFileNoticesSpeakTheLanguageOfTheStart)
{
    struct Case {
        const char* locale;
        const char* header;
        const char* restored;
        const char* notSaved;
    };
    const Case cases[] = {
        {"es_ES.UTF-8", "ARCHIVO DE JUGADORES",
         "El archivo de jugadores estaba da\xF1" "ado, as\xED que los jugadores se han recuperado de su copia de "
         "seguridad, hecha al guardar la vez anterior. Hay una copia del archivo antiguo en la carpeta de datos del juego.",
         "No se ha podido guardar a los jugadores. Los detalles est\xE1n en error.log, en la carpeta de datos de usuario "
         "del juego."},
        {"C", "PLAYER FILE",
         "The player file was damaged, so the players were restored from its backup, made one save earlier. A copy of "
         "the old file is in the game's data folder.",
         "The players could not be saved. See error.log in the game's user data folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ::setenv("LANG", c.locale, 1);
        std::filesystem::remove_all(UserData());
        StartGame(); // a first start leaves a good file to be the backup
        m_app.reset();
        std::filesystem::copy_file(UserData() / "pref.dat", UserData() / "pref.dat.bak",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(UserData() / "pref.dat", std::ios::binary | std::ios::trunc) << "not a player file";

        StartGame();
        ASSERT_EQ(State(), BoardState::Dialog);
        EXPECT_EQ(Data().menus.dialog.header, c.header);
        EXPECT_EQ(Data().menus.dialog.text, c.restored);
        Shot(std::string("player-file-restored-") + c.locale);
        ClickKey("DLG_B_OK");
        ASSERT_EQ(State(), BoardState::MainMenu);

        // A folder where the backup goes: the save after the options fails and says so.
        std::filesystem::remove(UserData() / "pref.dat.bak");
        std::filesystem::create_directories(UserData() / "pref.dat.bak" / "in-the-way");
        ClickKey("MM_B_OPTIONS");
        ClickKey("OP_B_BACK");
        ASSERT_EQ(State(), BoardState::Dialog);
        EXPECT_EQ(Data().menus.dialog.header, c.header);
        EXPECT_EQ(Data().menus.dialog.text, c.notSaved);
        Shot(std::string("player-file-not-saved-") + c.locale);
        ClickKey("DLG_B_OK");
        EXPECT_EQ(State(), BoardState::MainMenu);
        m_app.reset();
    }
}

// WORD ENDS in Spanish: "cancion" typed in lower case and without its accent is CANCIÓN, a
// right answer; typed again with the accent it is right as well (LANGUAGE1 keeps no list).
TEST_F(LanguageStories, AWordTypedWithoutItsAccentIsAccepted)
{
    ::setenv("LANG", "es_MX", 1);
    StartGame();
    ASSERT_EQ(Data().texts.language, Language::Spanish);
    Start(TestId::Language1);
    auto& own = std::get<Vel::Language1State>(D().session.perTest);
    own.letters = {'C', 'N'};
    Type("cancion");
    EXPECT_EQ(Data().ui.textFields[0].text, "CANCION");
    Press(Plat::kKeyReturn);
    EXPECT_EQ(Data().session.correct, 1);
    EXPECT_EQ(Data().session.mistakes, 0);
    own.letters = {'C', 'N'};
    Type("canci\xF3n"); // ó, as a Spanish keyboard gives it
    EXPECT_EQ(Data().ui.textFields[0].text, "CANCI\xD3N");
    Press(Plat::kKeyReturn);
    EXPECT_EQ(Data().session.correct, 2);
    own.letters = {'C', 'N'};
    Type("casson");
    Press(Plat::kKeyReturn);
    EXPECT_EQ(Data().session.mistakes, 1) << "not a word, with or without accents";
    Shot("language1-spanish");
}

// ABC ORDER in Spanish: clicking the boxes in the Spanish alphabetical order (Ñ after N, accents
// not counting) scores every click.
TEST_F(LanguageStories, AbcOrderAsksForTheSpanishAlphabet)
{
    ::setenv("LANG", "es_ES", 1);
    StartGame();
    Start(TestId::Language4);
    const auto& own = std::get<Vel::Language4State>(Data().session.perTest);
    // Sets of 4, then 8 and 12: the words as shown, clicked in the order Spanish sorts them.
    for (int set = 0; set < 3; ++set) {
        const int n = own.setSize;
        std::vector<int> boxes(static_cast<size_t>(n));
        std::iota(boxes.begin(), boxes.end(), 0);
        std::sort(boxes.begin(), boxes.end(), [this](int a, int b) {
            return Vel::CompareSpanish(Data().session.zones[size_t(a)].text, Data().session.zones[size_t(b)].text) < 0;
        });
        for (int box : boxes)
            ClickZone(box);
        EXPECT_EQ(Data().session.mistakes, 0) << "set of " << n;
        Seconds(2);
    }
    EXPECT_EQ(Data().session.correct, 4 + 8 + 12);
    // And the list the sets come from puts a word with Ñ after the words that have N in its place
    // and before those with O (AÑIL after ANDA, before AOJO), whatever their bytes say.
    const Vel::Alpha4List& list = Data().texts.alpha4;
    int checked = 0;
    for (int i = 0; i < list.count; ++i) {
        const std::string& enye = list.items[size_t(i)];
        const size_t at = enye.find('\xD1');
        if (at == std::string::npos)
            continue;
        for (int j = 0; j < list.count; ++j) {
            const std::string& other = list.items[size_t(j)];
            if (other.compare(0, at, enye, 0, at) != 0 || (other[at] != 'N' && other[at] != 'O'))
                continue;
            EXPECT_EQ(j < i, other[at] == 'N') << other << " / " << enye;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no word with Ñ beside one with N or O in its place";
}

// A name with Ñ and accents goes into the field, into the player file and back on the next start.
TEST_F(LanguageStories, ANameWithEnyeAndAccentsComesBackAfterARestart)
{
    const std::string name = "\xCD\xF1igo Pe\xF1\x61"; // Íñigo Peña
    StartGame();
    Enrol(name);
    Press(Plat::kKeyReturn);
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_EQ(std::string(Vel::NameOf(Vel::CurrentPlayer(Data()))), name);
    Quit();
    Restart();
    EXPECT_EQ(std::string(Vel::NameOf(Vel::CurrentPlayer(Data()))), name);
    EXPECT_EQ(Data().players.playerName, name);
}

// The form asks for the birthday in the order the language writes a date: in Spanish the day
// first. The fields stand in that order, Tab goes through them so, and each label is centred
// under its own field. The date typed that way is stored as the English form stores it, and the
// form shows it the same way after a restart.
TEST_F(LanguageStories, TheBirthdayIsAskedInTheLanguagesOrderAndComesBackTheSame)
{
    struct Case {
        const char* locale;
        std::vector<std::string> typed; // the three date fields, left to right
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"es_ES.UTF-8", {"14", "7", "1990"}, {"D\xCD" "A", "MES", "A\xD1O"}},
        {"C", {"7", "14", "1990"}, {"MONTH", "DAY", "YEAR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ::setenv("LANG", c.locale, 1);
        std::filesystem::remove_all(UserData());
        StartGame();
        ClickKey("MM_B_ENROL");
        if (State() == BoardState::ProfileSelect)
            ClickKey("PR_B_NEW");
        ASSERT_EQ(State(), BoardState::ProfileNew);
        Type("Ana");
        for (const std::string& part : c.typed) {
            Press(Plat::kKeyTab);
            Type(part);
        }
        Shot(std::string("profile-new-date-") + c.locale);
        Press(Plat::kKeyReturn);
        ASSERT_EQ(State(), BoardState::ProfileSelect);
        {
            const auto onDisk = PlayersOnDisk();
            EXPECT_EQ(onDisk->players[0].birthDay, 14);
            EXPECT_EQ(onDisk->players[0].birthMonth, 6) << "July";
            EXPECT_EQ(onDisk->players[0].birthYear, 1990);
        }
        Press(Plat::kKeyReturn);
        ASSERT_EQ(State(), BoardState::MainMenu);
        Quit();
        Restart();
        ClickKey("MM_B_ENROL");
        ASSERT_EQ(State(), BoardState::ProfileSelect);
        ClickAt(400, 180 + 10); // Ana's row
        ClickKey("PR_B_EDIT");
        ASSERT_EQ(State(), BoardState::ProfileNew);
        const Vel::Ui& ui = Data().ui;
        ASSERT_EQ(ui.textFieldCount, 4);
        for (int i = 0; i < 3; ++i) {
            const Vel::TextField& field = ui.textFields[size_t(1 + i)];
            EXPECT_EQ(field.text, c.typed[size_t(i)]) << "field " << i;
            if (i > 0) {
                EXPECT_GT(field.x, ui.textFields[size_t(i)].x) << "the fields stand left to right in Tab order";
            }
            const Vel::LayoutItem* label = nullptr;
            for (int l = 0; l < ui.LabelCount(Vel::LayoutId::ProfileNew); ++l)
                if (ui.Label(Vel::LayoutId::ProfileNew, l).text == c.labels[size_t(i)])
                    label = &ui.Label(Vel::LayoutId::ProfileNew, l);
            ASSERT_NE(label, nullptr) << c.labels[size_t(i)];
            // A date field of width w is 16 x (ceil(2.5 w) + 1) pixels wide.
            const int fieldWidth = 16 * ((5 * field.width + 1) / 2 + 1);
            EXPECT_NEAR(label->left + label->textWidth / 2.0, field.x + fieldWidth / 2.0, 1.0) << label->text;
        }
        Press(Plat::kKeyTab);
        EXPECT_EQ(ui.currentTextField, 1);
        Press(Plat::kKeyTab);
        EXPECT_EQ(ui.currentTextField, 2);
        m_app.reset();
    }
}

// On 6 March the Spanish data's fixed key for that day follows the welcome.
TEST_F(LanguageStories, TheSpanishFamousBirthdayIsGreetedOnItsDate)
{
    SetDate(2026, 2, 6, 10);
    ::setenv("LANG", "es_ES.UTF-8", 1);
    StartGame();
    Enrol("Luc\xED" "a");
    Press(Plat::kKeyReturn);
    ASSERT_EQ(State(), BoardState::MainMenu);
    std::vector<std::string> said = Queued();
    said.insert(said.begin(), OwlText());
    const std::string birthday = Text("BIRTH5");
    EXPECT_NE(birthday.find("Garc\xED" "a M\xE1rquez"), std::string::npos);
    EXPECT_NE(std::find(said.begin(), said.end(), birthday), said.end());
    Shot("birthday-spanish");
}

// A practice of each category in Spanish, played by the mouse from the choice of a category:
// the plan, the rules and the results speak Spanish, typed and clicked answers are taken, and
// the grade is the one the rules give for one right answer and one mistake.
class SpanishPractice : public QvTest::AnswerScenario {};

TEST_F(SpanishPractice, OnePracticeOfEachCategory)
{
    ::setenv("LANG", "es_ES.UTF-8", 1);
    StartGame();
    Enrol("Ana");
    Press(Plat::kKeyReturn);
    ASSERT_EQ(State(), BoardState::MainMenu);
    ASSERT_EQ(Data().texts.language, Language::Spanish);
    for (auto& access : D().players.file.players[size_t(Players().currentPlayer)].testAccess)
        access.locked = 0;
    ClickKey("MM_B_PRACTICE");
    for (TestId t : {TestId::Language1, TestId::Memory1, TestId::Math1, TestId::Analysis1}) {
        SCOPED_TRACE(Vel::DefOf(t).stem);
        ASSERT_EQ(State(), BoardState::PracticeSelect);
        EXPECT_EQ(ButtonTextOf(Data(), "PS_B_BACK"), "VOLVER");
        ASSERT_NO_FATAL_FAILURE(PracticeOneRightOneWrong(t));
        EXPECT_EQ(ButtonTextOf(Data(), "RS_B_CONTINUE"), "SEGUIR");
        ClickKey("RS_B_CONTINUE");
        ClickKey("CHART_B_DONE");
    }
}

} // namespace
