// Every text shows whole in its place, measured in the real fonts: each page the owl says fits
// its balloon above MORE, with any name the form takes put in; each such name fits the main menu.
#include "tests/support/Scenario.h"
#include "tests/support/TextFit.h"

#include "game/ui/Layout.h"

#include <cstdlib>

namespace {

using Vel::BoardState;

class TextFitTest : public QvTest::Scenario {
protected:
    // The names the new-player form accepts, from its own name field.
    std::vector<std::string> FormNames()
    {
        ClickKey("MM_B_ENROL");
        if (State() == BoardState::ProfileSelect)
            ClickKey("PR_B_NEW");
        EXPECT_EQ(State(), BoardState::ProfileNew);
        const Vel::TextField& field = Data().ui.textFields[0];
        Vel::Font* font = Vel::FontOf(field.font);
        EXPECT_NE(font, nullptr);
        // The field takes a letter while the name before it is narrower than all its units but
        // the caret's last one.
        const int room = int((field.width - 1) * Vel::kFieldUnitPixels);
        return font ? QvTest::NamesTheFormTakes(*font, room) : std::vector<std::string>{};
    }
};

// In each language the game ships, started as a desktop in that language would start it.
class OwlPageFit : public TextFitTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OwlPageFit, EveryOwlPageFitsItsBalloonClearOfMoreWithAnyName)
{
    ::setenv("LANG", GetParam(), 1);
    StartGame();
    const std::vector<std::string> names = FormNames();
    ASSERT_GT(names.size(), 50u);
    EXPECT_EQ(names.front().size(), 1u);
    EXPECT_GE(names.back().size(), 19u); // the narrow letters reach the longest names

    ASSERT_GT(Vel::OwlClass::PageRoom(), 0);
    const auto misfits = QvTest::OwlPagesThatDoNotFit(Data().texts.table, Data().texts.language, names);
    for (const auto& m : misfits)
        ADD_FAILURE() << m.key << " with the name \"" << m.name << "\" is " << m.height << " pixels tall; the balloon has "
                      << Vel::OwlClass::PageRoom();
    // The check measures something: a page of many lines does not fit.
    EXPECT_GT(Vel::OwlClass::PageHeight(std::string(400, 'x') + std::string(20, ' '), Data().texts.language),
              Vel::OwlClass::PageRoom());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, OwlPageFit, ::testing::Values("C", "es_ES.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[0] == 'C' ? "English" : "Spanish");
                         });

TEST_F(TextFitTest, EveryNameTheFormTakesFitsTheMainMenu)
{
    StartGame();
    const std::vector<std::string> names = FormNames();
    EXPECT_TRUE(QvTest::NamesThatDoNotFitTheMainMenu(names).empty());
    // A short name shows whole in the menu's own font; the widest long one is cut, not dropped.
    const Vel::FittedName shortName = Vel::FitMainMenuName("Ann");
    EXPECT_EQ(shortName.text, "Ann");
    EXPECT_EQ(shortName.font, Vel::TextFont::Menu3);
    const Vel::FittedName wide = Vel::FitMainMenuName(std::string(19, 'W'));
    EXPECT_TRUE(wide.text.ends_with("..."));
    EXPECT_TRUE(wide.text.starts_with("WWW"));
}

} // namespace
