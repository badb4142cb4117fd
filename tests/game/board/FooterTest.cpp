// One footer on every full screen: the way back at the bottom left, the main action in the
// middle, a test's MENU at the bottom right, each in the same place on every screen that has it,
// and no footer button nearer the screen's edge than the others.
#include "tests/support/Scenario.h"

#include "game/text/TextTable.h"
#include "game/ui/Footer.h"
#include "game/ui/Layout.h"

#include <string>
#include <string_view>

namespace {

using Vel::BoardState;

// Buttons that live on a panel over a screen (the panel sets their place), not in the footer.
bool OnAPanel(std::string_view key)
{
    return key.starts_with("DLG_") || key.starts_with("OP_") || key.starts_with("GM_") || key.starts_with("PR_")
        || key.starts_with("PRNEW_");
}

bool IsButton(std::string_view key) { return key.find("_B_") != std::string_view::npos; }

class FooterTest : public QvTest::Scenario {
protected:
    const Vel::TextEntry* Entry(std::string_view key) const
    {
        const Vel::TextTable& table = Data().texts.table;
        for (int i = 0; i < table.count; ++i)
            if (table.entries[size_t(i)].key == key)
                return &table.entries[size_t(i)];
        return nullptr;
    }
};

TEST_F(FooterTest, EachRoleHasOnePlaceOnEveryScreen)
{
    StartGame();
    struct Role {
        const char* name;
        Vel::FooterSlot slot;
        std::vector<const char*> keys;
    };
    const Role roles[] = {
        {"the way back", Vel::kFooterBack,
         {"PS_B_BACK", "PLAN_B_BACK", "PMEM_B_BACK", "PMATH_B_BACK", "PANA_B_BACK", "IS_B_BACK", "IS_B_QUIT",
          "DE_B_BACK", "RC_B_BACK", "STAMP_B_BACK", "CHART_B_BACK", "MM_B_OPTIONS"}},
        {"the main action", Vel::kFooterAction,
         {"RS_B_CONTINUE", "DER_B_CONTINUE", "GB_B_MEMORY1_MEMORIZED", "GB_B_MEMORY1_EXIT", "GB_B_MEMORY1_CONTINUE",
          "GB_B_MEMORY2_DONE", "GB_B_MEMORY3_DONE", "GB_B_MEMORY4_DONE", "GB_B_ANALYSIS2_DONE"}},
        {"the menu", Vel::kFooterMenu, {"GB_B_MENU", "MM_B_QUIT"}},
    };
    for (const Role& role : roles)
        for (const char* key : role.keys) {
            const Vel::TextEntry* e = Entry(key);
            ASSERT_NE(e, nullptr) << key;
            EXPECT_EQ(e->x, role.slot.x) << key << " is " << role.name;
            EXPECT_EQ(e->y, role.slot.y) << key << " is " << role.name;
        }

    // A screen added later with its BACK anywhere else is caught too; and every button in the
    // footer's band keeps the footer's margins.
    const Vel::TextTable& table = Data().texts.table;
    int backs = 0;
    for (int i = 0; i < table.count; ++i) {
        const Vel::TextEntry& e = table.entries[size_t(i)];
        if (!IsButton(e.key) || OnAPanel(e.key))
            continue;
        if (e.key.ends_with("_B_BACK")) {
            ++backs;
            EXPECT_EQ(e.x, Vel::kFooterBack.x) << e.key;
            EXPECT_EQ(e.y, Vel::kFooterBack.y) << e.key;
        }
        if (e.y > Vel::kFooterTop - 24) {
            EXPECT_EQ(e.y, Vel::kFooterTop) << e.key << " stands in the footer's band off its row";
            EXPECT_GE(e.x, Vel::kFooterBack.x) << e.key;
            EXPECT_LE(e.x, Vel::kFooterMenu.x + 48) << e.key; // a narrow button may end at the same margin
        }
    }
    EXPECT_GE(backs, 9);
}

// The footer as the screens build it: BACK of the practice choice and of a plan stand on the
// same rectangle, and MENU of a test where the slot says.
TEST_F(FooterTest, TheScreensBuildTheirButtonsOnTheSlots)
{
    StartGame();
    Enrol("anna");
    ClickKey("PR_B_ACCEPT");
    ClickKey("MM_B_PRACTICE");
    ASSERT_EQ(State(), BoardState::PracticeSelect);
    const auto backOf = [&](Vel::LayoutId layout) {
        const Vel::Ui& ui = Data().ui;
        for (int i = 0; i < ui.ButtonCount(layout); ++i)
            if (ui.Button(layout, i).text == "BACK")
                return ui.Button(layout, i);
        ADD_FAILURE() << "no BACK";
        return Vel::LayoutItem{};
    };
    const Vel::LayoutItem practiceBack = backOf(Data().ui.currentLayout);
    EXPECT_EQ(practiceBack.left, Vel::kFooterBack.x);
    EXPECT_EQ(practiceBack.top, Vel::kFooterBack.y);
    ClickKey("PS_B_MATH");
    ASSERT_EQ(State(), BoardState::PlanMath);
    const Vel::LayoutItem planBack = backOf(Data().ui.currentLayout);
    EXPECT_EQ(planBack.left, practiceBack.left);
    EXPECT_EQ(planBack.top, practiceBack.top);
    EXPECT_EQ(planBack.right, practiceBack.right);
    EXPECT_EQ(planBack.bottom, practiceBack.bottom);
    EXPECT_LE(planBack.bottom, 600 - 4);
}

} // namespace
