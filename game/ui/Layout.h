// The records screens are built from: buttons and labels placed by text keys in numbered
// layouts, text entry fields, and the fixed capacities of each.
#pragma once

#include "game/assets/ResourceIds.h"

#include <cstddef>
#include <string>

namespace Vel {

inline constexpr int kLayoutCount = 24;
// The plan screens put 9 buttons on one layout and the chart choice 18.
inline constexpr int kButtonsPerLayout = 18;
inline constexpr int kLabelsPerLayout = 40;
inline constexpr int kTextFieldCount = 8;
// The state and layout stacks: 16 entries, of which at most 15 are ever used.
inline constexpr int kStackEntries = 16;
inline constexpr int kStackLimit = 15;

// Which screen uses which layout (13 is not used).
enum class LayoutId : int {
    MainMenu = 0,
    DailyExam = 1,
    DailyExamResults = 2,
    ReportCard = 3,
    Stamps = 4,
    ChartChoice = 5,
    PracticeSelect = 6,
    PlanLanguage = 7,
    PlanMemory = 8,
    PlanMath = 9,
    PlanAnalysis = 10,
    Instructions = 11,
    TimesUp = 14,
    Results = 15,
    Options = 16,
    GameMenu = 17,
    ProfileSelect = 18,
    ProfileNew = 19,
    Dialog = 20,
    GameBoard = 21, // every test screen
    Credits = 22,
    Chart = 23,
    Calendar = 12,
};

inline constexpr bool IsLayout(int value) { return value >= 0 && value < kLayoutCount; }
inline constexpr size_t IndexOf(LayoutId layout) { return static_cast<size_t>(layout); }

// The image a button is drawn with; each has two cels side by side, 0 normal, 1 under the mouse.
enum class ButtonStyle : int {
    Button1 = 0,
    Button1B = 1,
    Button2 = 2,
    Button2B = 3,
    Button3 = 4,
    Button3B = 5,
    None6 = 6, // no image
    None7 = 7,
    Button6 = 8,
    Button7 = 9,
    Button7B = 10,
};

// A button or a label. Rectangles are inclusive: right = left + width.
struct LayoutItem {
    int textIndex = -1; // TextTable index of its key, -1 when cleared
    int textX = 0;      // where the text is drawn (baseline)
    int textY = 0;
    std::string text;
    TextFont font = TextFont::Menu1;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    ButtonStyle style = ButtonStyle::Button1; // buttons only
    int red = 0;   // text colour; labels only
    int green = 0;
    int blue = 0;
    int textWidth = 0;
    int fontHeight = 0;
    int imageWidth = 0; // one cel of the style's image; buttons only
    int imageHeight = 0;
};

// What a text field accepts.
enum class TextFilter : int {
    Letters = 0,
    LettersDigits = 1,
    LettersUpper = 2,
    LettersDigitsUpper = 3,
    Digits = 4,
    DayOfMonth = 5, // digits reading as 1..31
    Month = 6,      // digits reading as 1..12
};

inline constexpr int kFieldUnitPixels = 40; // a field's width is counted in these

struct TextField {
    std::string text;
    int x = 0; // anchor: the text baseline is y, the box top y - 64
    int y = 0;
    TextFilter filter = TextFilter::LettersDigits;
    int width = 0; // in kFieldUnitPixels
    TextFont font = TextFont::Menu1;
    // At most this many characters (bytes: the text is Latin-1); 0 leaves only the width rule.
    int maxChars = 0;
    // Where typing goes: the caret is before text[caret]; the selection runs between anchor and
    // caret (none when they are equal). Code that sets `text` directly may leave both past its
    // end; every edit and the drawing take them back within it first.
    int caret = 0;
    int anchor = 0;
};

// Whether `c` may be appended to `text` in a field with `filter`.
bool FilterAccepts(TextFilter filter, const std::string& text, char c);
// The same for `c` typed between `before` and `after` (a digit field reads the whole result).
bool FilterAccepts(TextFilter filter, const std::string& before, char c, const std::string& after);
// A letter of the names' alphabet: ASCII, or a Latin-1 letter (not the signs at 215 and 247).
bool IsNameLetter(char c);

} // namespace Vel
