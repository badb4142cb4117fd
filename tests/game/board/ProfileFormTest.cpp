// The new-player form played through the game as a player types into it: what ends up in the
// player file must read back at the next start exactly as the form showed it, and no value the
// form takes may make the file one the next start refuses and sets aside.
#include "tests/support/Scenario.h"

#include "game/players/PlayerFile.h"
#include "platform/Keys.h"
#include "tests/support/BoardProbe.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using Vel::BoardState;

// One thing the player does on the form.
struct Input {
    enum Kind { kType, kKey, kShiftKey, kPaste, kShiftInsertPaste, kOk } kind;
    std::string text;
    int key = 0;
};
Input T(std::string text) { return {Input::kType, std::move(text)}; }
Input K(int key) { return {Input::kKey, "", key}; }
const Input kTab = K(Plat::kKeyTab);
const Input kBackspace = K(Plat::kKeyBackspace);
const Input kOk{Input::kOk, ""};
Input Paste(std::string text) { return {Input::kPaste, std::move(text)}; }

struct Case {
    const char* what;
    std::vector<Input> inputs; // from the form as it opens for a new player: the name field
    const char* name;          // as stored; nullptr: no player is stored
    int day, month, year;      // month 1..12
    bool noteShown = false;    // the form refused or corrected something on the way (a line under it)
};

class ProfileFormTest : public QvTest::Scenario {
protected:
    // The form for a new player, from wherever the last case left the game.
    void OpenForm()
    {
        if (State() == BoardState::MainMenu)
            ClickKey("MM_B_ENROL");
        if (State() == BoardState::ProfileSelect)
            ClickKey("PR_B_NEW");
        ASSERT_EQ(State(), BoardState::ProfileNew);
    }

    void PressWith(int modifier, int key)
    {
        for (auto [type, k] : {std::pair{Plat::EventType::KeyDown, modifier}, {Plat::EventType::KeyDown, key},
                               {Plat::EventType::KeyUp, key}, {Plat::EventType::KeyUp, modifier}}) {
            Plat::Event e = QvTest::GameTestApp::Event(type);
            e.key = k;
            m_app->m_null->Inject(e);
        }
        StepWithInput();
    }

    void Do(const Input& in)
    {
        switch (in.kind) {
        case Input::kType: Type(in.text); break;
        case Input::kKey: Press(in.key); break;
        case Input::kShiftKey: PressWith(Plat::kKeyShift, in.key); break;
        case Input::kPaste:
        case Input::kShiftInsertPaste:
            m_app->m_null->m_clipboard = in.text;
            if (in.kind == Input::kPaste)
                PressWith(Plat::kKeyControl, 'V');
            else
                PressWith(Plat::kKeyShift, Plat::kKeyInsert);
            break;
        case Input::kOk: Press(Plat::kKeyReturn); break;
        }
    }

    bool NoteShown() const { return Data().ui.LabelCount(Vel::LayoutId::ProfileNew) > 5; }

    // Enters every case on a fresh home, quits, starts again and reads the players back.
    void EnterAndReadBack(const std::vector<Case>& cases)
    {
        StartGame();
        std::vector<const Case*> stored;
        for (const Case& c : cases) {
            OpenForm();
            if (HasFatalFailure())
                return;
            bool noted = false;
            for (const Input& in : c.inputs) {
                Do(in);
                noted = noted || (State() == BoardState::ProfileNew && NoteShown());
            }
            EXPECT_NE(State(), BoardState::ProfileNew) << c.what << ": the form is still open";
            EXPECT_EQ(noted, c.noteShown) << c.what;
            if (c.name)
                stored.push_back(&c);
        }
        ASSERT_EQ(Vel::CountProfiles(Players()), int(stored.size()));
        Quit();
        Restart();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Data().players.loadOutcome.kind, Vel::LoadOutcome::Kind::Loaded);
        EXPECT_EQ(State(), BoardState::MainMenu) << "a notice opened at the start";
        for (const auto& entry : std::filesystem::directory_iterator(UserData()))
            EXPECT_EQ(entry.path().filename().string().find("pref.dat.bad"), std::string::npos)
                << "set aside: " << entry.path();
        for (size_t slot = 0; slot < stored.size(); ++slot) {
            const Case& c = *stored[slot];
            const Vel::PlayerProfile& p = Players().players[slot];
            EXPECT_EQ(Vel::NameOf(p), c.name) << c.what;
            EXPECT_EQ(p.birthDay, c.day) << c.what;
            EXPECT_EQ(p.birthMonth + 1, c.month) << c.what;
            EXPECT_EQ(p.birthYear, c.year) << c.what;
        }
    }
};

// At most six players a home: each table stores no more.
TEST_F(ProfileFormTest, NamesAreKeptAsTypedOrPastedWithinTheFilesThirtyOneBytes)
{
    static const std::string kLongestName = "L" + std::string(30, 'l');
    EnterAndReadBack({
        {"empty name", {kOk}, nullptr, 0, 0, 0},
        {"one character", {T("q"), kOk}, "Q", 1, 1, 1970},
        {"longest name", {T(std::string(40, 'l')), kOk}, kLongestName.c_str(), 1, 1, 1970},
        {"Latin-1 letters typed", {T("Ren\xe9" "e Mu\xf1oz"), kOk}, "Ren\xe9" "e Mu\xf1oz", 1, 1, 1970},
        {"a small Latin-1 first letter", {T("\xe9lodie"), kOk}, "\xc9lodie", 1, 1, 1970},
        {"pasted", {Paste("Ren\xe9" "e Mu\xf1oz"), kOk}, "Ren\xe9" "e Mu\xf1oz", 1, 1, 1970},
        // Signs and what follows a line break stay out, as they would if typed.
        {"pasted with signs and a second line", {Paste("Ana \xd7 2!\nsecond line"), kOk}, "Ana  2", 1, 1, 1970},
    });
}

TEST_F(ProfileFormTest, BirthDatesAreCorrectedOnTheFormBeforeTheyAreStored)
{
    EnterAndReadBack({
        // Left for the year, the day is held to February's 29; OK then finds 1999 no leap
        // year and shows 28 first, the next OK stores it.
        {"31 in February", {T("feb"), kTab, T("2"), kTab, T("31"), kTab, T("1999"), kOk, kOk}, "Feb", 28, 2, 1999, true},
        {"29 February of a leap year", {T("leap"), kTab, T("2"), kTab, T("29"), kTab, T("2000"), kOk}, "Leap", 29, 2, 2000},
        {"year 0 refused, then a real one", {T("zero"), kTab, kTab, kTab, T("0"), kOk, T("1985"), kOk}, "Zero", 1, 1, 1985, true},
        {"year 9999 refused", {T("far"), kTab, kTab, kTab, T("9999"), kOk, T("2001"), kOk}, "Far", 1, 1, 2001, true},
        {"a fifth year digit", {T("five"), kTab, kTab, kTab, T("19845"), kOk}, "Five", 1, 1, 1984},
        {"digits then Backspace", {T("backs"), kTab, kTab, kTab, T("1987"), kBackspace, kBackspace, T("65"), kOk},
         "Backs", 1, 1, 1965},
    });
}

TEST_F(ProfileFormTest, TabSelectsAFieldsTextSoTypingReplacesIt)
{
    EnterAndReadBack({
        // The session that once stored 11 January of the year 1,000,000 and lost every player.
        {"the new player's session", {T("kim"), kTab, T("7"), kTab, T("14"), kTab, T("1990"), kOk}, "Kim", 14, 7, 1990},
        {"Shift+Tab back into a filled field",
         {T("lou"), kTab, T("12"), kTab, T("3"), {Input::kShiftKey, "", Plat::kKeyTab}, T("5"), kOk}, "Lou", 3, 5, 1970},
        {"a caret moved into the name", {T("jns"), K(Plat::kKeyLeft), K(Plat::kKeyLeft), T("o"), K(Plat::kKeyEnd), T("es"), kOk},
         "Jonses", 1, 1, 1970},
        {"Home and Delete", {T("xmary"), K(Plat::kKeyHome), K(Plat::kKeyDelete), kOk}, "Mary", 1, 1, 1970},
        // Shift+Insert pastes too; over a selection, and only as much as the field takes.
        {"pasted over a selection into the year",
         {T("ida"), kTab, kTab, kTab, {Input::kShiftInsertPaste, "19581"}, kOk}, "Ida", 1, 1, 1958},
        {"a blank month, day and year", {T("blank"), kTab, kBackspace, kTab, kBackspace, kTab, kBackspace, kOk, kOk},
         "Blank", 1, 1, 1970, true},
    });
}

TEST_F(ProfileFormTest, EnrollingEditingAndDeletingReachTheFileAtOnce)
{
    StartGame();
    // The way a new player comes: the daily exam asks for a name first.
    ClickKey("MM_B_DAILYEXAM");
    ASSERT_EQ(State(), BoardState::ProfileNew);
    for (const Input& in : {T("kim"), kTab, T("7"), kTab, T("14"), kTab, T("1990"), kOk})
        Do(in);
    ASSERT_NE(State(), BoardState::ProfileNew);
    {
        const auto onDisk = PlayersOnDisk();
        EXPECT_EQ(Vel::NameOf(onDisk->players[0]), "Kim");
        EXPECT_EQ(onDisk->players[0].birthDay, 14);
        EXPECT_EQ(onDisk->players[0].birthMonth, 6);
        EXPECT_EQ(onDisk->players[0].birthYear, 1990);
    }

    Quit();
    Restart();
    Enrol("ann");
    EXPECT_EQ(Vel::NameOf(PlayersOnDisk()->players[1]), "Ann");
    ClickAt(400, 180 + 10); // Kim's row
    ClickKey("PR_B_EDIT");
    ASSERT_EQ(State(), BoardState::ProfileNew);
    for (const Input& in : {T("kimberly"), kOk})
        Do(in);
    ASSERT_EQ(State(), BoardState::ProfileSelect);
    EXPECT_EQ(Vel::NameOf(PlayersOnDisk()->players[0]), "Kimberly");

    ClickKey("PR_B_DELETE");
    ClickKey("DLG_B_YES");
    Tick();
    ASSERT_EQ(State(), BoardState::ProfileSelect);
    const auto onDisk = PlayersOnDisk();
    EXPECT_EQ(Vel::CountProfiles(*onDisk), 1);
    EXPECT_EQ(Vel::NameOf(onDisk->players[0]), "Ann");
}

TEST_F(ProfileFormTest, PictureOfTheFormWithASelectionACaretAndACorrectedDate)
{
    StartGame();
    OpenForm();
    Type("Ren\xe9" "e Mu\xf1oz");
    Press(Plat::kKeyLeft);
    Press(Plat::kKeyLeft);
    Shot("form_caret_in_name");
    Press(Plat::kKeyTab);
    Shot("form_month_selected");
    Type("2");
    Press(Plat::kKeyTab);
    Type("31");
    Press(Plat::kKeyTab);
    Type("2023");
    Press(Plat::kKeyReturn);
    ASSERT_EQ(State(), BoardState::ProfileNew);
    EXPECT_EQ(Data().ui.textFields[2].text, "28");
    Shot("form_date_corrected");
    for (int i = 0; i < 4; ++i) // from the year round to the year again
        Press(Plat::kKeyTab);
    Type("0");
    Press(Plat::kKeyReturn);
    EXPECT_EQ(State(), BoardState::ProfileNew);
    Shot("form_year_refused");
}

} // namespace
