// The player screens played through the game: enrolling, choosing, deleting and editing players,
// and the way back through the stacks.
#include "tests/support/Scenario.h"

#include "framework/graphics/MemoryImage.h"
#include "game/core/ColourVision.h"
#include "platform/Keys.h"
#include "tests/support/BoardProbe.h"

#include <algorithm>
#include <vector>

namespace {

using Vel::BoardState;

constexpr int kRowTop = 180; // the choice's row i spans y 180 + 32 i .. 211 + 32 i
constexpr int kRowHeight = 32;

class ProfileScreensTest : public QvTest::Scenario {
protected:
    void ClickRow(int row) { ClickAt(400, kRowTop + kRowHeight * row + 10); }
    void DoubleClickRow(int row)
    {
        ClickRow(row);
        for (Plat::EventType type : {Plat::EventType::MouseDown, Plat::EventType::MouseUp}) {
            Plat::Event e = QvTest::GameTestApp::Event(type);
            e.x = 400;
            e.y = kRowTop + kRowHeight * row + 10;
            e.clicks = 2;
            m_app->m_null->Inject(e);
        }
        StepWithInput();
    }
    // Clears the focused field and types `text` into it; Tab moves on to the next field.
    void Field(const std::string& text)
    {
        for (int i = 0; i < 8; ++i)
            Press(Plat::kKeyBackspace);
        if (!text.empty())
            Type(text);
        Press(Plat::kKeyTab);
    }
    std::string SlotName(int slot) const { return std::string(Vel::NameOf(Players().players[size_t(slot)])); }
    Vel::BoardData& Mutable() { return Vel::BoardProbe::Data(*m_app->m_board); }
    int Stacks() const { return Data().ui.stateStack.count * 100 + Data().ui.layoutStack.count; }
};

TEST_F(ProfileScreensTest, ANameTypedInLowerCaseIsStoredWithACapitalAndTheDateFromItsFields)
{
    const struct {
        const char* month;
        const char* day;
        const char* year;
        int birthDay, birthMonth, birthYear;
    } cases[] = {
        {"", "", "", 1, 0, 1970},     // empty fields: 1 January 1970
        {"12", "31", "2001", 31, 11, 2001},
        {"3", "7", "1948", 7, 2, 1948},
    };
    StartGame();
    for (const auto& c : cases) {
        ClickKey(State() == BoardState::MainMenu ? "MM_B_ENROL" : "PR_B_NEW");
        ASSERT_EQ(State(), BoardState::ProfileNew);
        Type("rosa maria");
        Press(Plat::kKeyTab);
        Field(c.month);
        Field(c.day);
        Field(c.year);
        ClickKey("PRNEW_B_ACCEPT");
        ASSERT_EQ(State(), BoardState::ProfileSelect);
        const Vel::PlayerProfile& p = Players().players[size_t(Players().currentPlayer)];
        EXPECT_EQ(Vel::NameOf(p), "Rosa maria");
        EXPECT_EQ(p.birthDay, c.birthDay) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(p.birthMonth, c.birthMonth);
        EXPECT_EQ(p.birthYear, c.birthYear);
        EXPECT_EQ(p.empty, 0);
        EXPECT_EQ(p.datesSet, 1);
    }
    EXPECT_EQ(Vel::CountProfiles(Players()), 3);
}

// The name field and the birthday's row of three fields stand centred on the panel (x 400), as
// the screen draws them: measured where the fields change the picture.
TEST_F(ProfileScreensTest, TheNewPlayersFieldsStandCentredOnThePanel)
{
    StartGame();
    ClickKey("MM_B_ENROL");
    ASSERT_EQ(State(), BoardState::ProfileNew);
    const auto screen = [&] {
        Tick();
        const Vel::MemoryImage& image = *m_app->GetScreenImage();
        return std::vector<uint32_t>(image.GetBits(), image.GetBits() + 800 * 600);
    };
    const std::vector<uint32_t> with = screen();
    const int fields = Data().ui.textFieldCount;
    ASSERT_EQ(fields, 4);
    Mutable().ui.textFieldCount = 0;
    const std::vector<uint32_t> without = screen();
    Mutable().ui.textFieldCount = fields;
    const struct {
        const char* what;
        int top, bottom;
    } rows[] = {{"name", 110, 230}, {"birthday", 290, 410}};
    for (const auto& row : rows) {
        int left = 800, right = -1;
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = 0; x < 800; ++x)
                if (with[size_t(y) * 800 + size_t(x)] != without[size_t(y) * 800 + size_t(x)]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_LE(left, right) << row.what;
        EXPECT_NEAR((left + right + 1) / 2.0, 400.0, 1.0) << row.what << ": x " << left << ".." << right;
    }
}

TEST_F(ProfileScreensTest, TheNameFieldTakesNoMoreThanThePlayerFilesThirtyOneBytes)
{
    StartGame();
    ClickKey("MM_B_ENROL");
    const std::string typed(60, 'l'); // narrow letters would pass the field's width rule long after 31
    Type(typed);
    EXPECT_EQ(Data().ui.textFields[0].text, std::string(31, 'l'));
    Press(Plat::kKeyReturn);
    EXPECT_EQ(SlotName(0), "L" + std::string(30, 'l'));
    EXPECT_EQ(Data().players.playerName, SlotName(0));
}

TEST_F(ProfileScreensTest, DeletingAPlayerKeepsTheChoiceOnTheRowThatFollows)
{
    const struct {
        int row;
        const char* left[3];
        int selected;
    } cases[] = {
        {1, {"Anna", "Carla", ""}, 1}, // the second of three: the third moves up into the marked row
        {2, {"Anna", "Ben", ""}, 1},   // the last listed: the mark moves up to the new last row
    };
    for (const auto& c : cases) {
        StartGame();
        for (const char* name : {"anna", "ben", "carla"})
            Enrol(name);
        ClickRow(c.row);
        EXPECT_EQ(Data().players.selectedSlot, c.row);
        ClickKey("PR_B_DELETE");
        ASSERT_EQ(State(), BoardState::Dialog);
        EXPECT_EQ(Data().menus.dialog.kind, Vel::DialogKind::ProfileDelete);
        ClickKey("DLG_B_YES");
        Tick(1);
        EXPECT_EQ(State(), BoardState::ProfileSelect);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(SlotName(slot), c.left[slot]) << "row " << c.row << " slot " << slot;
        EXPECT_EQ(Vel::CountProfiles(Players()), 2);
        EXPECT_EQ(Data().players.selectedSlot, c.selected);
        m_app.reset();
        std::filesystem::remove_all(UserData());
    }
}

TEST_F(ProfileScreensTest, NoAnswersTheDeleteQuestionAndTheOnlyPlayerOrAFullListOnlyGetANotice)
{
    StartGame();
    Enrol("anna");
    ClickKey("PR_B_DELETE");
    ASSERT_EQ(State(), BoardState::Dialog);
    EXPECT_EQ(Data().menus.dialog.kind, Vel::DialogKind::ProfileNoDelete);
    EXPECT_TRUE(HasButton("DLG_B_OK"));
    ClickKey("DLG_B_OK");
    Tick(1);
    EXPECT_EQ(SlotName(0), "Anna");

    for (const char* name : {"b", "c", "d", "e", "f"})
        Enrol(name);
    ClickRow(2);
    ClickKey("PR_B_DELETE");
    ClickKey("DLG_B_NO");
    Tick(1);
    EXPECT_EQ(Vel::CountProfiles(Players()), 6);
    ClickKey("PR_B_NEW");
    ASSERT_EQ(State(), BoardState::Dialog);
    EXPECT_EQ(Data().menus.dialog.kind, Vel::DialogKind::ProfileFull);
    Press(Plat::kKeyEscape);
    Tick(1);
    EXPECT_EQ(State(), BoardState::ProfileSelect);
    EXPECT_EQ(Vel::CountProfiles(Players()), 6);
    EXPECT_EQ(SlotName(5), "F");
}

// The question names the marked player, not the current one, so a slip of the row shows.
TEST_F(ProfileScreensTest, TheDeleteQuestionNamesThePlayerItWouldDelete)
{
    StartGame();
    for (const char* name : {"anna", "ben", "carla"})
        Enrol(name);
    ASSERT_EQ(Players().currentPlayer, 2);
    ClickRow(1);
    ClickKey("PR_B_DELETE");
    ASSERT_EQ(State(), BoardState::Dialog);
    const std::string& question = Data().menus.dialog.text;
    EXPECT_NE(question.find("Ben"), std::string::npos) << question;
    EXPECT_EQ(question.find("Carla"), std::string::npos) << question;
    EXPECT_EQ(question.find('%'), std::string::npos) << question;
    ClickKey("DLG_B_NO");
    Tick(1);
    EXPECT_EQ(Vel::CountProfiles(Players()), 3);
}

TEST_F(ProfileScreensTest, EnterEscapeAndADoubleClickAcceptTheMarkedPlayer)
{
    for (const char* how : {"enter", "escape", "double click", "ok"}) {
        StartGame();
        for (const char* name : {"anna", "ben", "carla"})
            Enrol(name);
        const std::string way = how;
        if (way == "double click") {
            DoubleClickRow(1);
        } else {
            ClickRow(1);
            if (way == "ok")
                ClickKey("PR_B_ACCEPT");
            else
                Press(way == "enter" ? Plat::kKeyReturn : Plat::kKeyEscape);
        }
        EXPECT_EQ(State(), BoardState::MainMenu) << how;
        EXPECT_EQ(Players().currentPlayer, 1) << how;
        EXPECT_EQ(Data().players.playerName, "Ben") << how;
        EXPECT_EQ(Data().owl.owl.greetName, "Ben") << how;
        EXPECT_EQ(Stacks(), 0) << how;
        m_app.reset();
        std::filesystem::remove_all(UserData());
    }
}

TEST_F(ProfileScreensTest, EscapeOnTheNewPlayerScreenChangesNothingAndTwentyRoundsLeaveTheStacks)
{
    StartGame();
    for (const char* name : {"anna", "ben"})
        Enrol(name);
    const int stacks = Stacks();
    ASSERT_EQ(stacks, 101); // the main menu under the choice
    const Vel::PlayerProfile anna = Players().players[0];
    const Vel::PlayerProfile ben = Players().players[1];
    for (int round = 0; round < 20; ++round) {
        ClickKey("PR_B_NEW");
        ASSERT_EQ(State(), BoardState::ProfileNew) << round;
        Type("zed");
        Press(Plat::kKeyEscape);
        ASSERT_EQ(State(), BoardState::ProfileSelect) << round;
        EXPECT_EQ(Stacks(), stacks) << round;
    }
    EXPECT_TRUE(Players().players[0] == anna);
    EXPECT_TRUE(Players().players[1] == ben);
    EXPECT_EQ(Vel::CountProfiles(Players()), 2);
    EXPECT_EQ(Players().players[2].empty, 1);
    EXPECT_EQ(Data().players.selectedSlot, Players().currentPlayer);
    // Keys on the choice reach no hidden field of the screen left.
    EXPECT_EQ(Data().ui.textFieldCount, 0);
}

TEST_F(ProfileScreensTest, EditingChangesOnlyNameAndBirthDate)
{
    StartGame();
    for (const char* name : {"anna", "ben"})
        Enrol(name);
    // Ben has played, earned a stamp and chose his options; Anna is the current player.
    Vel::Players& players = Mutable().players.file;
    Vel::PlayerProfile& ben = players.players[1];
    ben.history[0] = {2, 14, 1, 126, 30, 2, 88};
    ben.historyCount = 1;
    ben.stamps[8] = 1;
    ben.voice = 0;
    ben.fullscreen = 0;
    ben.musicVolume = 0.25;
    ben.created = Vel::MakeLocalTime(2025, 4, 3, 9);
    players.players[0].fullscreen = 1;
    const Vel::PlayerProfile before = ben;

    ClickRow(1);
    ClickKey("PR_B_EDIT");
    ASSERT_EQ(State(), BoardState::ProfileNew);
    EXPECT_EQ(Data().ui.textFields[0].text, "Ben");
    Field("benjamin");
    Field("5");
    Field("20");
    Field("1990");
    ClickKey("PRNEW_B_ACCEPT");
    ASSERT_EQ(State(), BoardState::ProfileSelect);

    Vel::PlayerProfile expected = before;
    Vel::SetName(expected, "Benjamin");
    expected.birthMonth = 4;
    expected.birthDay = 20;
    expected.birthYear = 1990;
    expected.state = static_cast<int32_t>(BoardState::ProfileSelect);
    EXPECT_TRUE(Players().players[1] == expected);
    EXPECT_EQ(Players().players[1].fullscreen, 0) << "an edited player keeps its own screen mode";
    EXPECT_EQ(Players().currentPlayer, 1);
    EXPECT_EQ(Data().players.playerName, "Benjamin");
    EXPECT_TRUE(m_app->IsWindowed()) << "the edited player's screen mode is applied";
}

TEST_F(ProfileScreensTest, EnrollingFromTheMainMenuFillsTheEmptyCurrentSlotAndGoesOn)
{
    StartGame();
    for (const char* name : {"anna", "ben"})
        Enrol(name);
    Press(Plat::kKeyReturn);
    // The current slot is empty (its player was deleted elsewhere) while the mark of the last
    // choice still points at an occupied slot.
    Vel::BoardData& d = Mutable();
    d.players.file.currentPlayer = 2;
    d.players.file.players[2].state = static_cast<int32_t>(BoardState::MainMenu);
    d.players.selectedSlot = 0;
    const Vel::PlayerProfile anna = Players().players[0];

    ClickKey("MM_B_PRACTICE");
    ASSERT_EQ(State(), BoardState::ProfileNew);
    EXPECT_TRUE(Players().players[0] == anna) << "the occupied slot was reset";
    EXPECT_TRUE(Data().players.enrolmentPending);
    Type("carla");
    Press(Plat::kKeyReturn);
    EXPECT_EQ(State(), BoardState::PracticeSelect);
    EXPECT_EQ(SlotName(2), "Carla");
    EXPECT_EQ(Players().currentPlayer, 2);
    EXPECT_TRUE(Players().players[0] == anna);
    EXPECT_FALSE(Data().players.enrolmentPending);
    EXPECT_EQ(Stacks(), 0);
}

// BACK on the new-player form leaves it as Escape does: from the choice of a player back to it,
// from the main menu's enrolment back to the main menu, nothing typed kept either way.
TEST_F(ProfileScreensTest, BackOnTheNewPlayerScreenLeavesItAsEscapeDoes)
{
    StartGame();
    Enrol("anna");
    const Vel::PlayerProfile anna = Players().players[0];
    const int stacks = Stacks();
    ClickKey("PR_B_NEW");
    ASSERT_EQ(State(), BoardState::ProfileNew);
    ASSERT_TRUE(HasButton("PRNEW_B_BACK"));
    Type("zed");
    ClickKey("PRNEW_B_BACK");
    EXPECT_EQ(State(), BoardState::ProfileSelect);
    EXPECT_EQ(Stacks(), stacks);
    EXPECT_EQ(Vel::CountProfiles(Players()), 1);
    EXPECT_TRUE(Players().players[0] == anna);
    m_app.reset();
    std::filesystem::remove_all(UserData());

    StartGame();
    ClickKey("MM_B_REPORTCARD");
    ASSERT_EQ(State(), BoardState::ProfileNew);
    Type("dora");
    ClickKey("PRNEW_B_BACK");
    EXPECT_FALSE(Data().players.enrolmentPending);
    EXPECT_EQ(Vel::CountProfiles(Players()), 0);
    EXPECT_NE(State(), BoardState::ReportCard);
    EXPECT_NE(State(), BoardState::ProfileNew);
}

TEST_F(ProfileScreensTest, LeavingTheNewPlayerScreenWithoutANameForgetsTheChosenDestination)
{
    for (const char* how : {"escape", "empty name"}) {
        StartGame();
        ClickKey("MM_B_REPORTCARD");
        ASSERT_EQ(State(), BoardState::ProfileNew);
        ASSERT_TRUE(Data().players.enrolmentPending);
        if (std::string(how) == "escape")
            Press(Plat::kKeyEscape);
        else
            ClickKey("PRNEW_B_ACCEPT");
        EXPECT_FALSE(Data().players.enrolmentPending) << how;
        EXPECT_EQ(Vel::CountProfiles(Players()), 0);
        // A player enrolled later from the choice stays on the choice.
        if (State() == BoardState::MainMenu)
            ClickKey("MM_B_ENROL");
        if (State() == BoardState::ProfileSelect)
            ClickKey("PR_B_NEW");
        ASSERT_EQ(State(), BoardState::ProfileNew) << how;
        Type("dora");
        Press(Plat::kKeyReturn);
        EXPECT_EQ(State(), BoardState::ProfileSelect) << how;
        m_app.reset();
        std::filesystem::remove_all(UserData());
    }
}

} // namespace

namespace {

Vel::Rgb8 PixelAt(const Vel::MemoryImage& image, int x, int y)
{
    const uint32_t p = image.GetBits()[size_t(y) * size_t(image.GetWidth()) + size_t(x)];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

// The marked player is told apart by more than a tint: its row against the panel around it
// reaches 3:1 (the contrast asked of a control's state), and the name on it still reads (4.5:1).
TEST_F(ProfileScreensTest, TheMarkedRowStandsOutFromThePanelAndItsNameStillReads)
{
    StartGame();
    Enrol("anna");
    Enrol("ben"); // marked: row 1
    ASSERT_EQ(State(), BoardState::ProfileSelect);
    ASSERT_EQ(Data().players.selectedSlot, 1);
    ClickAt(700, 300); // the pointer off the panel, on nothing
    const Vel::MemoryImage& screen = *m_app->GetScreenImage();
    // Beside the names (centred on x 400) and inside the rows' rounded ends.
    const int x = 272, middle = kRowHeight / 2;
    const Vel::Rgb8 marked = PixelAt(screen, x, kRowTop + kRowHeight + middle);
    const struct {
        const char* what;
        Vel::Rgb8 colour;
    } around[] = {
        {"the row of a player not marked", PixelAt(screen, x, kRowTop + middle)},
        {"an empty row", PixelAt(screen, x, kRowTop + 3 * kRowHeight + middle)},
        {"the panel left of the rows", PixelAt(screen, 244, kRowTop + kRowHeight + middle)},
    };
    for (const auto& a : around)
        EXPECT_GE(Vel::ContrastRatio(marked, a.colour), 3.0) << a.what;
    EXPECT_GE(Vel::ContrastRatio(marked, {0, 0, 0}), 4.5) << "the name is drawn in black";
}

} // namespace
