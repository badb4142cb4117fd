// A dialog shows its whole text: the box grows (and, for a very long text, the font gets
// smaller) so that every line stands inside the box, below the heading and above the buttons.
#include "tests/support/Scenario.h"

#include "framework/graphics/Graphics.h"
#include "game/board/Screens.h"
#include "tests/support/BoardProbe.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Vel::BoardState;

class DialogFitTest : public QvTest::Scenario {
protected:
    void QuickStart()
    {
        m_checkRepaint = false; // the title's fades; their repaints are checked elsewhere
        StartToTitle();
        m_checkRepaint = true;
        ClickContinue();
    }
    void Notice(const std::string& text)
    {
        Vel::BoardCtx ctx = Vel::BoardProbe::Ctx(*m_app->m_board);
        Vel::OpenDialog(ctx, Vel::DialogKind::Notice, Vel::DialogStyle::Ok, "PLAYER FILE", text);
        Tick();
    }
    // The text measured on its own, in the frame's font and width: its wrapped height must fit
    // the frame's text area, which must lie inside the box, under the heading and above every
    // button, and the box on the screen.
    void ExpectWhole(const std::string& what)
    {
        SCOPED_TRACE(what);
        ASSERT_EQ(State(), BoardState::Dialog);
        const std::string& text = Data().menus.dialog.text;
        const Vel::DialogFrame f = Vel::DialogFrameFor(text);
        Vel::Graphics measure;
        measure.SetFont(Vel::FontOf(f.font));
        const int height = measure.GetWrappedHeight(f.text.width, text);
        EXPECT_LE(height, f.text.height) << text.size() << " characters";

        EXPECT_GE(f.box.x, 0);
        EXPECT_GE(f.box.y, 0);
        EXPECT_LE(f.box.x + f.box.width, 800);
        EXPECT_LE(f.box.y + f.box.height, 600);
        EXPECT_GE(f.text.x, f.box.x + 20);
        EXPECT_LE(f.text.x + f.text.width, f.box.x + f.box.width - 20);
        EXPECT_GT(f.headerBaseline, f.box.y);
        EXPECT_LT(f.headerBaseline, f.text.y);
        const Vel::Ui& ui = Data().ui;
        ASSERT_GT(ui.ButtonCount(Vel::LayoutId::Dialog), 0);
        for (int i = 0; i < ui.ButtonCount(Vel::LayoutId::Dialog); ++i) {
            const Vel::LayoutItem& b = ui.Button(Vel::LayoutId::Dialog, i);
            EXPECT_GE(b.top, f.text.y + height) << b.text << " stands on the text";
            EXPECT_LE(b.bottom, f.box.y + f.box.height - 20) << b.text << " hangs out of the box";
            EXPECT_GE(b.left, f.box.x);
            EXPECT_LE(b.right, f.box.x + f.box.width);
        }
    }
};

// The notice after a damaged player file restored from its backup, the longest the game gives,
// as the game shows it; then OK still answers it.
TEST_F(DialogFitTest, TheNoticeAfterADamagedPlayerFileShowsWhole)
{
    {
        // A first start leaves a good file to be the backup.
        m_checkRepaint = false;
        StartToTitle();
        ClickContinue();
        m_app.reset();
        m_checkRepaint = true;
    }
    std::filesystem::copy_file(UserData() / "pref.dat", UserData() / "pref.dat.bak",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(UserData() / "pref.dat", std::ios::binary | std::ios::trunc) << "not a player file";
    QuickStart();
    ASSERT_EQ(Data().players.loadOutcome.kind, Vel::LoadOutcome::Kind::Restored);
    ExpectWhole("restored from the backup");
    Shot("dialog-damaged-file");
    ClickKey("DLG_B_OK");
    EXPECT_EQ(State(), BoardState::MainMenu);
}

// Made-up notices and questions from a short line to a few hundred characters, and one far
// longer, which still keeps the box and its buttons on the screen.
TEST_F(DialogFitTest, AnyTextUpToAFewHundredCharactersShowsWhole)
{
    QuickStart();
    const std::string sentence = "The quick owl reads every word of this notice out loud, slowly. ";
    for (const int sentences : {1, 3, 5, 7}) {
        std::string text;
        for (int i = 0; i < sentences; ++i)
            text += sentence;
        Notice(text);
        ExpectWhole(std::to_string(text.size()) + " characters");
        if (sentences == 7)
            Shot("dialog-long-notice");
        ClickKey("DLG_B_OK");
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
    // As long as a notice about six players' mended slots can get, with names of 31 wide
    // letters, and a failed save told after it.
    std::string names;
    for (int i = 0; i < 6; ++i)
        names += (i == 0 ? "" : i == 5 ? " and " : ", ") + ("W" + std::string(30, 'w')) + "'s";
    Notice("The player file was damaged, so the players were restored from its backup. Some of " + names
           + " saved data was damaged and has been repaired. A copy of the old file is in the game's data"
             " folder. The players could not be saved. See error.log in the game's user data folder.");
    ExpectWhole("six long names");
    Shot("dialog-six-names");
    ClickKey("DLG_B_OK");

    // A word with no space to break at is cut into lines too.
    Notice("A long name: " + std::string(120, 'W') + " and the rest.");
    ExpectWhole("an unbroken word");
    ClickKey("DLG_B_OK");

    // The quit question over a long notice: each keeps its own frame.
    std::string longest;
    for (int i = 0; i < 7; ++i)
        longest += sentence;
    Notice(longest);
    Close();
    ExpectWhole("the quit question over a long notice");
    ClickKey("DLG_B_NO");
    ExpectWhole("the long notice again");
    ClickKey("DLG_B_OK");
    EXPECT_EQ(State(), BoardState::MainMenu);

    // Far beyond any notice: the box stays on the screen with its button inside it.
    std::string huge;
    for (int i = 0; i < 40; ++i)
        huge += sentence;
    Notice(huge);
    Shot("dialog-huge-notice");
    const Vel::DialogFrame f = Vel::DialogFrameFor(huge);
    EXPECT_GE(f.box.y, 0);
    EXPECT_LE(f.box.y + f.box.height, 600);
    const Vel::LayoutItem& ok = Data().ui.Button(Vel::LayoutId::Dialog, 0);
    EXPECT_LE(ok.bottom, f.box.y + f.box.height);
    ClickKey("DLG_B_OK");
    EXPECT_EQ(State(), BoardState::MainMenu);
}

} // namespace
