// Screens built from text keys: layouts of buttons and labels, their drawing and hit test, the
// text entry fields. Screens describe their buttons and labels as tables (ButtonSpec, LabelSpec)
// that tests read too, so the keys checked against the data files are the ones the code uses.
#pragma once

#include "framework/graphics/Color.h"
#include "game/text/TextTable.h"
#include "game/ui/Ui.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Vel {

class Font;
class Graphics;
class Image;

struct ButtonSpec {
    const char* key;
    TextFont font;
    ButtonStyle style;
};

struct LabelSpec {
    const char* key;
    TextFont font;
    Color color;
};

// An area a screen draws or hit-tests itself (the owl's balloon, a text box), which its buttons
// must leave free. Inclusive edges, like the buttons' own.
struct ScreenArea {
    int left, top, right, bottom;
};

// Something of a screen besides its buttons that the keyboard focus can stand on (an answer box,
// a cell of a grid, a face, a check box, a player's row): the box the focus ring goes round and
// the point a press clicks, where the screen's own hit test finds it.
struct KeyTarget {
    ScreenArea box{};
    int x = 0;
    int y = 0;
    // A slider: Left and Right move its value (PointerInput::slide) instead of the focus.
    bool slides = false;
};
// Enough for every point of a month's chart of six players.
inline constexpr int kKeyTargetLimit = 192;
struct KeyTargets {
    std::array<KeyTarget, kKeyTargetLimit> items{};
    int count = 0;
    bool numbered = false; // the number keys pick them, 1 the first, as shown beside them
    // After the layout's buttons instead of before them: where a screen has many small targets
    // (a chart's points), Tab reaches its buttons first.
    bool afterButtons = false;
    // One more after the layout's buttons (the owl's balloon), so a screen's first target stays
    // its first; never numbered.
    std::optional<KeyTarget> last;
    // The box clicked in its middle; nothing once the list is full.
    void Add(const ScreenArea& box) { Add(box, (box.left + box.right) / 2, (box.top + box.bottom) / 2); }
    void Add(const ScreenArea& box, int x, int y)
    {
        if (count < kKeyTargetLimit)
            items[size_t(count++)] = {box, x, y};
    }
    void AddSlider(const ScreenArea& box)
    {
        if (count < kKeyTargetLimit)
            items[size_t(count++)] = {box, (box.left + box.right) / 2, (box.top + box.bottom) / 2, true};
    }
};

// The image a button style draws and the one its size comes from (null for styles 6 and 7).
Image* StyleImage(ButtonStyle style);
Image* StyleSizeImage(ButtonStyle style);

void ClearButtons(Ui& ui, LayoutId layout);
void ClearLabels(Ui& ui, LayoutId layout);
// The new item's index, or -1 when the layout is full (a fault of the program, logged). A key
// missing from the text table stops the program with the text table's error.
int AddButton(Ui& ui, const TextTable& texts, LayoutId layout, TextFont font, std::string_view key, ButtonStyle style);
int AddLabel(Ui& ui, const TextTable& texts, LayoutId layout, TextFont font, std::string_view key,
             const std::string& overrideText, Color color);
// ClearButtons, the buttons in order, ClearLabels, the labels in order.
void BuildLayout(Ui& ui, const TextTable& texts, LayoutId layout, std::span<const ButtonSpec> buttons,
                 std::span<const LabelSpec> labels = {});

void DrawButton(Graphics& g, const Ui& ui, LayoutId layout, int index, bool highlighted);
void DrawLabel(Graphics& g, const Ui& ui, LayoutId layout, int index);
// Every button (the hovered one highlighted) and label of the layout.
void DrawLayoutItems(Graphics& g, const Ui& ui, LayoutId layout);
// The background, the banner (may be null), every button and label of the layout.
void DrawStandardScreen(Graphics& g, const Ui& ui, LayoutId layout, Image* banner);
void DrawDimLayer(Graphics& g);
// `text` in `font` centred on centreX, at baseline y.
void DrawCentred(Graphics& g, TextFont font, const std::string& text, int centreX, int baseline);
void DrawCentred(Graphics& g, Font* font, const std::string& text, int centreX, int baseline);
// `text` in `font` at (x, baseline); nothing without a font.
void DrawTextAt(Graphics& g, Font* font, const std::string& text, int x, int baseline);
// A text's width and a font's line height, 0 without a font.
int WidthOf(Font* font, const std::string& text);
int HeightOf(Font* font);
// The baseline that centres a line of `font` on `middle`.
int CentredBaseline(Font* font, int middle);

// The button under the pointer, of the current layout or of the one named, current or not.
void HitTestButtons(Ui& ui);
void HitTestButtons(Ui& ui, LayoutId layout);
// The button a pending click is on, the click used up; -1 (the click left) when it is on none.
// No sound: for buttons that may do nothing.
int TakeSilentClick(Ui& ui);

// The keyboard focus. A screen's key targets are its own (KeyTargets, first) and then its
// layout's buttons, in order.
//
// Where a focus key moves from target `current` (-1: none) among `boxes`: Tab and Shift+Tab to
// the next and previous in order, wrapping; an arrow to the nearest target whose middle lies
// that way (within 60 degrees of it), or, when none does, on in order as Tab and Shift+Tab do
// (Down and Right forward), so that a row, a column and a grid are all walked with the arrows.
// From none, every key goes to the first. A press and the number keys do not move it.
int MoveFocus(std::span<const ScreenArea> boxes, int current, NavKey key);
// A focus key the Board took. The first one while the focus is hidden only shows it (where it
// was, or on the first target), except a number key, which picks at once.
void QueueNavKey(Ui& ui, NavKey key);
// The focus hidden again (the mouse moved or clicked): the screens hit-test the real pointer.
void HideFocus(Ui& ui);
// Once before a screen's tick (takeKeys) and once after it: the focus keys of this tick taken
// on `layout` with the screen's own targets; a press (or a number key) becomes a left click at
// the focused target, pending for this tick only, as a quick tap is. Keys after a press wait for
// the next tick, so they act on the screen the press leads to. While the focus shows, a screen
// with none yet focuses its first target, and the hit-test point stands on the focused one.
// Left and Right on a slider add -1 or +1 to `ui.in.slide` for the screen's tick to read.
void FocusStep(Ui& ui, LayoutId layout, const KeyTargets& own, bool takeKeys);
// The focus of `layout` placed on the nearest target the way of `key` from the current text
// field (when none lies that way, on in order from the end, as the arrows go), for a focus key
// that shows it from typing.
void FocusFromTextField(Ui& ui, LayoutId layout, const KeyTargets& own, NavKey key);
inline constexpr Color kFocusRingDark(16, 24, 96);
inline constexpr Color kFocusRingLight(255, 255, 255);
// The ring round the focused target, when the focus shows: a dark band with a light edge on
// either side, so it stands out on light and dark pictures alike.
void DrawFocusRing(Graphics& g, const Ui& ui);

void ClearTextFields(Ui& ui);
// The new field's index, or -1 when all eight are in use. The caret stands after the text.
// `maxChars` above 0 caps the characters it takes (besides the width rule).
int AddTextField(Ui& ui, const std::string& text, TextFilter filter, int x, int y, int width, TextFont font,
                 int maxChars = 0);
// The field's selection as [first, last) within its text.
std::pair<int, int> SelectionOf(const TextField& f);
// The text replaced, the caret after it, nothing selected.
void SetFieldText(TextField& f, const std::string& text);
// Field `index` becomes current with its whole text selected, so that typing replaces it.
void FocusTextField(Ui& ui, int index);
// Tab (Shift+Tab back) to the next field, wrapping; nothing with fewer than two fields.
void TabToTextField(Ui& ui, bool back);
// A character typed into the current field at the caret, replacing the selection, when the
// filter, the character cap and the width rule let it in: what stays of the text must be
// narrower than all but the last unit of the field's width.
void TypeChar(Ui& ui, char c);
enum class FieldKey { Backspace, Delete, Left, Right, Home, End, SelectAll };
// An editing key in the current field. Backspace and Delete remove the selection, or the
// character before or after the caret; with `extend` (Shift held) a move keeps the selection's
// other end.
void EditTextField(Ui& ui, FieldKey key, bool extend);
// The current field's caret to the character boundary nearest screen x (a click in the field).
void PlaceCaret(Ui& ui, int x);
// Every field's box and text; the current one's selection highlighted and its blinking caret.
void DrawTextFields(Graphics& g, const Ui& ui);

} // namespace Vel
