#include "tests/support/UiFixture.h"

#include <string>
#include <string_view>
#include <utility>

namespace {

using Vel::LayoutId;

// Buttons of style 1, labels in black and fields, all in the first menu font.
class ScreenKitTest : public QvTest::UiFixture {
protected:
    int AddButton(LayoutId layout, std::string_view key)
    {
        return Vel::AddButton(m_ui, *m_texts, layout, Vel::TextFont::Menu1, key, Vel::ButtonStyle::Button1);
    }
    int AddLabel(LayoutId layout, std::string_view key)
    {
        return Vel::AddLabel(m_ui, *m_texts, layout, Vel::TextFont::Menu1, key, "", Vel::Color(0, 0, 0));
    }
    int AddField(const std::string& text, Vel::TextFilter filter, int x, int y, int width, int maxChars = 0)
    {
        return Vel::AddTextField(m_ui, text, filter, x, y, width, Vel::TextFont::Menu1, maxChars);
    }
};

// Keys as the Board hands them to the current field without Shift: a letter is typed, the
// others edit or move.
void Keys(Vel::Ui& ui, const std::string& keys)
{
    for (char c : keys) {
        switch (c) {
        case '<': Vel::EditTextField(ui, Vel::FieldKey::Left, false); break;
        case '>': Vel::EditTextField(ui, Vel::FieldKey::Right, false); break;
        case '^': Vel::EditTextField(ui, Vel::FieldKey::Home, false); break;
        case '$': Vel::EditTextField(ui, Vel::FieldKey::End, false); break;
        case '#': Vel::EditTextField(ui, Vel::FieldKey::Backspace, false); break;
        case '~': Vel::EditTextField(ui, Vel::FieldKey::Delete, false); break;
        case '\t': Vel::TabToTextField(ui, false); break;
        default: Vel::TypeChar(ui, c); break;
        }
    }
}

TEST_F(ScreenKitTest, FirstAddedButtonWinsAndRightAndBottomEdgesAreInside)
{
    AddText("T_B_FIRST,100,100,FIRST");
    AddText("T_B_SECOND,150,120,SECOND");
    Vel::ClearButtons(m_ui, LayoutId::ReportCard);
    ASSERT_EQ(AddButton(LayoutId::ReportCard, "T_B_FIRST"), 0);
    ASSERT_EQ(AddButton(LayoutId::ReportCard, "T_B_SECOND"), 1);
    const Vel::LayoutItem& first = m_ui.Button(LayoutId::ReportCard, 0);
    EXPECT_EQ(first.right, 200); // a cel is 100 x 50
    EXPECT_EQ(first.bottom, 150);
    // The caption is centred: 5 letters of 10 pixels, the baseline a quarter font below the middle.
    EXPECT_EQ(first.textX, 100 + 50 - 25);
    EXPECT_EQ(first.textY, 100 + 25 + 5);
    const struct {
        int x, y, hovered;
    } points[] = {
        {100, 100, 0}, {160, 130, 0},  // both cover it: the first added wins
        {200, 150, 0},                 // its right-bottom corner
        {201, 150, 1}, {250, 170, 1},  // only the second
        {251, 170, -1}, {99, 100, -1}, {150, 171, -1},
    };
    for (const auto& p : points) {
        m_ui.in.mouseX = p.x;
        m_ui.in.mouseY = p.y;
        Vel::HitTestButtons(m_ui);
        EXPECT_EQ(m_ui.Hovered(LayoutId::ReportCard), p.hovered) << p.x << "," << p.y;
    }
}

TEST_F(ScreenKitTest, ItemsPastALayoutsCapacityAreRefusedWithoutTouchingTheNextLayout)
{
    AddText("T_B_ITEM,10,10,ITEM");
    Vel::ClearButtons(m_ui, LayoutId::ChartChoice);
    Vel::ClearLabels(m_ui, LayoutId::ChartChoice);
    for (int i = 0; i < Vel::kButtonsPerLayout; ++i) // the chart choice needs all eighteen
        ASSERT_EQ(AddButton(LayoutId::ChartChoice, "T_B_ITEM"), i);
    EXPECT_EQ(AddButton(LayoutId::ChartChoice, "T_B_ITEM"), -1);
    for (int i = 0; i < Vel::kLabelsPerLayout; ++i)
        ASSERT_EQ(AddLabel(LayoutId::ChartChoice, "T_B_ITEM"), i);
    EXPECT_EQ(AddLabel(LayoutId::ChartChoice, "T_B_ITEM"), -1);
    EXPECT_EQ(m_ui.ButtonCount(LayoutId::ChartChoice), Vel::kButtonsPerLayout);
    EXPECT_EQ(m_ui.LabelCount(LayoutId::ChartChoice), Vel::kLabelsPerLayout);
    EXPECT_EQ(m_ui.ButtonCount(LayoutId::PracticeSelect), 0);
    EXPECT_EQ(m_ui.Button(LayoutId::PracticeSelect, 0).textIndex, -1);
    EXPECT_EQ(m_ui.LabelCount(LayoutId::PracticeSelect), 0);
    EXPECT_EQ(AddButton(LayoutId(-1), "T_B_ITEM"), -1);
    EXPECT_EQ(AddButton(LayoutId(Vel::kLayoutCount), "T_B_ITEM"), -1);
    for (int i = 0; i < Vel::kTextFieldCount; ++i)
        ASSERT_EQ(AddField("", Vel::TextFilter(1), 0, 0, 4), i);
    EXPECT_EQ(AddField("", Vel::TextFilter(1), 0, 0, 4), -1);
}

TEST_F(ScreenKitTest, AMissingKeyStopsTheProgram)
{
    Vel::ClearButtons(m_ui, LayoutId::ReportCard);
    EXPECT_THROW(AddButton(LayoutId::ReportCard, "NO_SUCH_KEY"), std::runtime_error);
    EXPECT_EQ(m_ui.ButtonCount(LayoutId::ReportCard), 0);
}

TEST_F(ScreenKitTest, StacksKeepFifteenEntriesAndAnEmptyPopGivesTheBottomOne)
{
    m_ui.stateStack.Clear();
    EXPECT_EQ(m_ui.stateStack.Peek(), -1);
    EXPECT_EQ(m_ui.stateStack.Pop(), -1);
    for (int v = 0; v < 16; ++v)
        m_ui.stateStack.Push(v);
    EXPECT_EQ(m_ui.stateStack.count, Vel::kStackLimit);
    EXPECT_EQ(m_ui.stateStack.Peek(), 14); // the sixteenth push stored nothing
    for (int v = 14; v >= 0; --v)
        EXPECT_EQ(m_ui.stateStack.Pop(), v);
    EXPECT_EQ(m_ui.stateStack.count, 0);
    EXPECT_EQ(m_ui.stateStack.Pop(), 0);
    EXPECT_EQ(m_ui.stateStack.count, 0);

    m_ui.layoutStack.Clear();
    for (int v = 0; v < 20; ++v)
        m_ui.layoutStack.Push(v);
    EXPECT_EQ(m_ui.layoutStack.count, Vel::kStackLimit);
    EXPECT_EQ(m_ui.layoutStack.Pop(), 14);
}

TEST_F(ScreenKitTest, FiltersDecideWhatAFieldTakes)
{
    const struct {
        Vel::TextFilter filter;
        const char* text;
        char typed;
        const char* after;
    } cases[] = {
        {Vel::TextFilter::DayOfMonth, "3", '2', "3"},  // 32 is no day
        {Vel::TextFilter::DayOfMonth, "3", '1', "31"},
        {Vel::TextFilter::DayOfMonth, "", '0', ""},
        {Vel::TextFilter::DayOfMonth, "", 'a', ""},
        {Vel::TextFilter::Month, "1", '3', "1"},
        {Vel::TextFilter::Month, "1", '2', "12"},
        {Vel::TextFilter::Month, "", '9', "9"},
        {Vel::TextFilter::Digits, "12", '7', "127"},
        {Vel::TextFilter::Digits, "", ' ', ""},
        {Vel::TextFilter::Letters, "A", '1', "A"},
        {Vel::TextFilter::Letters, "A", 'b', "Ab"},
        {Vel::TextFilter::LettersDigits, "", '7', "7"},
        {Vel::TextFilter::LettersDigits, "A", ' ', "A "},
        {Vel::TextFilter::LettersDigits, "A", '-', "A"},
        {Vel::TextFilter::LettersUpper, "", 'q', "Q"},
        {Vel::TextFilter::LettersDigitsUpper, "", 'z', "Z"},
        // Typed answers take accented letters (a Spanish word may be typed with its accents), in
        // capitals; letters without a capital in Latin-1 are refused.
        {Vel::TextFilter::LettersUpper, "", '\xe9', "\xC9"},
        {Vel::TextFilter::LettersUpper, "", '\xf1', "\xD1"},
        {Vel::TextFilter::LettersUpper, "", '\xdf', ""},
        {Vel::TextFilter::LettersUpper, "", '\xff', ""},
        {Vel::TextFilter::LettersUpper, "", '\xd7', ""},
    };
    for (const auto& c : cases) {
        Vel::ClearTextFields(m_ui);
        AddField(c.text, c.filter, 48, 460, 16);
        Vel::TypeChar(m_ui, c.typed);
        EXPECT_EQ(m_ui.textFields[0].text, c.after) << int(c.filter) << " '" << c.text << "' + " << c.typed;
    }
}

TEST_F(ScreenKitTest, TypingStopsOnceTheTextIsAsWideAsAllButOneUnit)
{
    const struct {
        int width;
        char letter;
        size_t kept;
    } cases[] = {
        {4, 'I', 12}, // 3 x 40 = 120 pixels of 10-pixel letters
        {4, 'W', 4},  // 30-pixel letters: 90 is still short of 120, so a fourth goes in
        {1, 'I', 0},
    };
    for (const auto& c : cases) {
        Vel::ClearTextFields(m_ui);
        AddField("", Vel::TextFilter::Letters, 48, 460, c.width);
        for (int i = 0; i < 30; ++i)
            Vel::TypeChar(m_ui, c.letter);
        EXPECT_EQ(m_ui.textFields[0].text.size(), c.kept) << c.width << c.letter;
    }
}

TEST_F(ScreenKitTest, TypingGoesInAtTheCaretAndReplacesTheSelection)
{
    const struct {
        const char* start; // field 0; field 1 holds "XY"
        const char* keys;  // < > ^ $ move, # Backspace, ~ Delete, a tab goes to field 1 and back
        const char* field0;
        const char* field1;
    } cases[] = {
        {"ace", "<<b", "abce", "XY"},          // in the middle
        {"ace", "^z", "zace", "XY"},
        {"ace", "^>>#", "ae", "XY"},           // Backspace takes the character before the caret
        {"ace", "^>~", "ae", "XY"},            // Delete the one after
        {"ace", "^~~~~", "", "XY"},            // and nothing past the end
        {"ace", "\tq", "ace", "q"},            // Tab selects the whole text: typing replaces it
        {"ace", "\t#", "ace", ""},             // Backspace deletes the selection
        {"ace", "\t>q", "ace", "XYq"},         // an arrow ends the selection at its end ...
        {"ace", "\t<q", "ace", "qXY"},         // ... or its start
        {"ace", "\t\tb", "b", "XY"},           // round to the first field: selected too
        {"ace", "\t\t$b", "aceb", "XY"},
    };
    for (const auto& c : cases) {
        Vel::ClearTextFields(m_ui);
        AddField(c.start, Vel::TextFilter::Letters, 48, 460, 16);
        AddField("XY", Vel::TextFilter::Letters, 48, 560, 16);
        Keys(m_ui, c.keys);
        EXPECT_EQ(m_ui.textFields[0].text, c.field0) << c.start << " + " << c.keys;
        EXPECT_EQ(m_ui.textFields[1].text, c.field1) << c.start << " + " << c.keys;
    }
}

TEST_F(ScreenKitTest, LimitsAndFiltersJudgeTheTextAsItWouldBe)
{
    const struct {
        Vel::TextFilter filter;
        int width, maxChars;
        const char* start;
        const char* keys;
        const char* after;
    } cases[] = {
        {Vel::TextFilter::Digits, 16, 4, "", "19701990", "1970"},     // four and no more
        {Vel::TextFilter::Digits, 16, 4, "1970", "\t\t1990", "1990"},  // ... but a selection is replaced
        {Vel::TextFilter::Digits, 16, 4, "1970", "<#5", "1950"},
        {Vel::TextFilter::Letters, 4, 0, "IIIIIIIIIIII", "\t\tW", "W"},   // the width rule, as it would be
        {Vel::TextFilter::Letters, 4, 0, "IIIIIIIIIIII", "^W", "IIIIIIIIIIII"},
        {Vel::TextFilter::DayOfMonth, 16, 2, "31", "<0", "31"},        // 301 is no day
        {Vel::TextFilter::DayOfMonth, 16, 2, "1", "^2", "21"},
        {Vel::TextFilter::Month, 16, 2, "2", "^1", "12"},
        {Vel::TextFilter::Month, 16, 2, "2", "^2", "2"},               // 22 is no month
        {Vel::TextFilter::Month, 16, 2, "12", "\t\t7", "7"},
        {Vel::TextFilter::LettersDigits, 16, 0, "", "Ren\xe9" "e Mu\xf1oz", "Ren\xe9" "e Mu\xf1oz"},
        {Vel::TextFilter::LettersDigits, 16, 0, "", "\xc0\xd6\xd7\xd8\xf6\xf7\xf8\xff\xdf", "\xc0\xd6\xd8\xf6\xf8\xff\xdf"},
        {Vel::TextFilter::LettersDigits, 16, 0, "", "\xa1\xbf\xa9-!", ""},   // signs stay out
    };
    for (const auto& c : cases) {
        Vel::ClearTextFields(m_ui);
        AddField(c.start, c.filter, 48, 460, c.width, c.maxChars);
        AddField("", c.filter, 48, 560, c.width);
        Keys(m_ui, c.keys);
        EXPECT_EQ(m_ui.textFields[0].text, c.after) << int(c.filter) << " '" << c.start << "' + " << c.keys;
    }
}

TEST_F(ScreenKitTest, ShiftWithAnArrowSelectsAndCtrlASelectsEverything)
{
    Vel::ClearTextFields(m_ui);
    AddField("abcd", Vel::TextFilter::Letters, 48, 460, 16);
    AddField("", Vel::TextFilter::Letters, 48, 560, 16);
    Vel::EditTextField(m_ui, Vel::FieldKey::Left, true);
    Vel::EditTextField(m_ui, Vel::FieldKey::Left, true);
    EXPECT_EQ(Vel::SelectionOf(m_ui.textFields[0]), std::make_pair(2, 4));
    Keys(m_ui, "x");
    EXPECT_EQ(m_ui.textFields[0].text, "abx");
    Vel::EditTextField(m_ui, Vel::FieldKey::SelectAll, false);
    Keys(m_ui, "#");
    EXPECT_EQ(m_ui.textFields[0].text, "");
    // A text emptied from outside (a typed answer taken) leaves no caret past its end.
    m_ui.textFields[0].text = "abcd";
    m_ui.textFields[0].caret = m_ui.textFields[0].anchor = 4;
    m_ui.textFields[0].text.clear();
    Keys(m_ui, "q<#");
    EXPECT_EQ(m_ui.textFields[0].text, "q");
}

TEST_F(ScreenKitTest, ButtonsAndFieldsDrawInsideTheirRectangles)
{
    Vel::MemoryImage screen;
    ASSERT_TRUE(screen.Create(800, 600));
    Vel::Graphics g(&screen);
    AddText("T_B_ONE,100,100,ONE");
    Vel::ClearButtons(m_ui, LayoutId::ReportCard);
    AddButton(LayoutId::ReportCard, "T_B_ONE");
    Vel::ClearTextFields(m_ui);
    AddField("AB", Vel::TextFilter(1), 48, 460, 2);
    Vel::DrawButton(g, m_ui, LayoutId::ReportCard, 0, false);
    Vel::DrawTextFields(g, m_ui);
    const uint32_t* px = screen.GetBits();
    auto at = [&](int x, int y) { return px[size_t(y) * 800 + size_t(x)] & 0xFFFFFF; };
    EXPECT_EQ(at(101, 101), 0xC8C800u);  // the button's image
    EXPECT_EQ(at(201, 101), 0u);         // nothing beyond its cel
    EXPECT_EQ(at(140, 125), 0u);         // its caption, in black, centred on the button
    EXPECT_EQ(at(49, 397), 0xFFFFFFu);   // the field's box starts 64 above the baseline
    EXPECT_EQ(at(48 + 16 * 6 + 15, 397), 0u); // width 2: left end, four middle cels, right end
    EXPECT_EQ(at(48 + 16 * 5 + 15, 397), 0xFFFFFFu);
}

} // namespace
