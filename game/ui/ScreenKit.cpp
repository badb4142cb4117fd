// Screens built from text keys: layouts of buttons and labels, their drawing and hit test, and
// the text entry fields.
#include "game/ui/ScreenKit.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/core/ErrorLog.h"
#include "game/text/Letters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Vel {
namespace {

// A screen asking for more items than a layout holds is a fault in the program, not in the
// data: it is refused and reported, and nothing of another layout is touched.
void ReportCapacity(const char* what, LayoutId layout, std::string_view key)
{
    // The layout number and the item kind go into a fixed buffer, where snprintf shortens rather
    // than overruns. The key is appended afterwards as a std::string, so a long key is never cut.
    char text[160];
    std::snprintf(text, sizeof text, "Layout %d: no room for the %s ", static_cast<int>(layout), what);
    const std::string message = text + std::string(key);
    // The fault is written both to stderr and to the error log. The caller then returns -1 and
    // leaves the layout's items as they were.
    std::fprintf(stderr, "Quorvane: %s\n", message.c_str());
    WriteErrorLog(message);
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `digits` (all of them digits) as a number in [low, high].
bool NumberInRange(const std::string& digits, int low, int high)
{
    // The loop stops as soon as the running value passes `high`, so a long run of digits cannot
    // keep growing `value`. For example, "45" with high 31 fails at 45.
    long value = 0;
    for (char d : digits) {
        if (!IsDigit(d))
            return false;
        value = value * 10 + (d - '0');
        if (value > high)
            return false;
    }
    // An empty string gives 0 and is accepted only when `low` is 0 or below. With low 1, "0" is
    // refused but "05" passes.
    return value >= low;
}

void DrawText(Graphics& g, TextFont font, const std::string& text, int x, int y)
{
    // A text font with no loaded Font draws nothing, instead of drawing in whatever font the
    // Graphics last had.
    Font* f = FontOf(font);
    if (!f)
        return;
    g.SetFont(f);
    g.DrawString(text, x, y);
}

// Every public function that indexes the per-layout arrays checks this first, since IndexOf is
// used directly as an array index.
bool ValidLayout(LayoutId layout) { return IsLayout(static_cast<int>(layout)); }

} // namespace

bool IsNameLetter(char c)
{
    // The cast matters because char may be signed, which makes bytes above 0x7F negative. From
    // 0xC0 up, every byte counts as a name letter except 0xD7 and 0xF7.
    const auto u = static_cast<unsigned char>(c);
    return IsLetter(c) || (u >= 0xC0 && u != 0xD7 && u != 0xF7);
}

namespace {

bool IsCapitalisable(char c)
{
    // The byte is upper-cased first and then must land in 0xC0..0xDE. A high byte whose
    // UpperLatin1 form stays above 0xDE is refused.
    const auto u = static_cast<unsigned char>(UpperLatin1(c));
    return IsLetter(c) || (IsNameLetter(c) && u >= 0xC0 && u <= 0xDE);
}

} // namespace

bool FilterAccepts(TextFilter filter, const std::string& before, char c, const std::string& after)
{
    // `before` and `after` are the text on either side of where c would go, so the number filters
    // judge the whole result rather than c alone.
    switch (filter) {
    case TextFilter::Letters:
        return IsNameLetter(c) || c == ' ';
    case TextFilter::LettersDigits:
        return IsNameLetter(c) || IsDigit(c) || c == ' ';
    // These are typed answers, compared with the word lists' capitals: letters that have a
    // capital, accented ones included (not 'ß' or 'ÿ').
    case TextFilter::LettersUpper:
        return IsCapitalisable(c) || c == ' ';
    case TextFilter::LettersDigitsUpper:
        return IsCapitalisable(c) || IsDigit(c) || c == ' ';
    case TextFilter::Digits:
        return IsDigit(c);
    case TextFilter::DayOfMonth:
        // Example: a day field holds "3" with the caret after it. Typing '1' checks "31" and
        // passes; typing '2' checks "32" and fails.
        return IsDigit(c) && NumberInRange(before + c + after, 1, 31);
    case TextFilter::Month:
        // Month works the same way: "1" followed by '3' makes "13" and is refused.
        return IsDigit(c) && NumberInRange(before + c + after, 1, 12);
    }
    // This is reached only for a filter value outside the listed enumerators.
    return false;
}

// The short form treats `text` as everything before c, as when typing at the end.
bool FilterAccepts(TextFilter filter, const std::string& text, char c) { return FilterAccepts(filter, text, c, ""); }

Image* StyleImage(ButtonStyle style)
{
    // None6 and None7 have no image, so DrawButton draws only their caption.
    switch (style) {
    case ButtonStyle::Button1: return IMAGE_BUTTON1;
    case ButtonStyle::Button1B: return IMAGE_BUTTON1B;
    case ButtonStyle::Button2: return IMAGE_BUTTON2;
    case ButtonStyle::Button2B: return IMAGE_BUTTON2B;
    case ButtonStyle::Button3: return IMAGE_BUTTON3;
    case ButtonStyle::Button3B: return IMAGE_BUTTON3B;
    case ButtonStyle::Button6: return IMAGE_BUTTON6;
    case ButtonStyle::Button7: return IMAGE_BUTTON7;
    case ButtonStyle::Button7B: return IMAGE_BUTTON7B;
    case ButtonStyle::None6:
    case ButtonStyle::None7: break;
    }
    return nullptr;
}

// The "B" variants are sized like their plain image.
Image* StyleSizeImage(ButtonStyle style)
{
    // A null result here gives AddButton a width and height of 0. The button's hit box is then
    // only its top-left point, and its caption is centred on that point.
    switch (style) {
    case ButtonStyle::Button1:
    case ButtonStyle::Button1B: return IMAGE_BUTTON1;
    case ButtonStyle::Button2:
    case ButtonStyle::Button2B: return IMAGE_BUTTON2;
    case ButtonStyle::Button3:
    case ButtonStyle::Button3B: return IMAGE_BUTTON3;
    case ButtonStyle::Button6: return IMAGE_BUTTON6;
    case ButtonStyle::Button7:
    case ButtonStyle::Button7B: return IMAGE_BUTTON7;
    case ButtonStyle::None6:
    case ButtonStyle::None7: break;
    }
    return nullptr;
}

namespace {

// The items of a layout in use are emptied (their texts stay until overwritten; nothing reads
// them) and the count goes to 0.
template <size_t N>
void ClearItems(std::array<LayoutItem, N>& items, int& count)
{
    for (int i = 0; i < count; ++i) {
        LayoutItem& item = items[size_t(i)];
        item.textIndex = -1;
        item.textX = item.textY = 0;
        item.font = TextFont::Menu1;
        item.left = item.top = item.right = item.bottom = 0;
        item.style = ButtonStyle::Button1;
        item.red = item.green = item.blue = 0;
    }
    // The count is set last, so the next AddButton or AddLabel writes from index 0 again.
    count = 0;
}

} // namespace

void ClearButtons(Ui& ui, LayoutId layout)
{
    if (!ValidLayout(layout))
        return;
    // Clearing also makes this layout current, and that is the layout HitTestButtons(ui) and
    // TakeSilentClick work on.
    ui.currentLayout = layout;
    ClearItems(ui.buttons[IndexOf(layout)], ui.buttonCount[IndexOf(layout)]);
    // A new set of buttons: the focus starts again on the first target.
    ui.focus[IndexOf(layout)] = -1;
}

void ClearLabels(Ui& ui, LayoutId layout)
{
    if (!ValidLayout(layout))
        return;
    // As with buttons, clearing the labels makes `layout` current.
    ui.currentLayout = layout;
    ClearItems(ui.labels[IndexOf(layout)], ui.labelCount[IndexOf(layout)]);
}

int AddButton(Ui& ui, const TextTable& texts, LayoutId layout, TextFont font, std::string_view key, ButtonStyle style)
{
    // An invalid layout is also reported through the capacity message. The || stops before IndexOf
    // is evaluated with a bad layout.
    if (!ValidLayout(layout) || ui.buttonCount[IndexOf(layout)] >= kButtonsPerLayout) {
        ReportCapacity("button", layout, key);
        return -1;
    }
    const size_t l = IndexOf(layout);
    const int index = ui.buttonCount[l];
    LayoutItem& b = ui.buttons[l][size_t(index)];
    // The text entry both names and places the button: its x and y become the button's top-left
    // corner.
    b.textIndex = Lookup(texts, key);
    const TextEntry& entry = texts.entries[size_t(b.textIndex)];
    b.text = entry.text;
    b.font = font;
    b.style = style;
    // The size comes from the plain image even for a B style, so a plain button and a B button of
    // one family hit-test the same box.
    const Image* size = StyleSizeImage(style);
    const int w = size ? size->GetCelWidth() : 0;
    const int h = size ? size->GetCelHeight() : 0;
    b.left = entry.x;
    b.top = entry.y;
    // right and bottom are left+w and top+h, and HitTestButtons compares with <=. The hit box is
    // therefore one pixel wider and taller than the image.
    b.right = b.left + w;
    b.bottom = b.top + h;
    Font* f = FontOf(font);
    b.textWidth = f ? f->StringWidth(b.text) : 0;
    b.fontHeight = f ? f->GetHeight() : 0;
    // Example: a 200x60 image at (100,50) with a caption 80 wide in a font 40 high gives textX =
    // 100+100-40 = 160 and textY = 50+30+10 = 90.
    b.textX = b.left + w / 2 - b.textWidth / 2;
    b.textY = b.top + h / 2 + b.fontHeight / 4;
    b.imageWidth = w;
    b.imageHeight = h;
    // The count rises only after every field of the item is written.
    ui.buttonCount[l] = index + 1;
    return index;
}

int AddLabel(Ui& ui, const TextTable& texts, LayoutId layout, TextFont font, std::string_view key,
             const std::string& overrideText, Color color)
{
    if (!ValidLayout(layout) || ui.labelCount[IndexOf(layout)] >= kLabelsPerLayout) {
        ReportCapacity("label", layout, key);
        return -1;
    }
    const size_t l = IndexOf(layout);
    const int index = ui.labelCount[l];
    LayoutItem& item = ui.labels[l][size_t(index)];
    item.textIndex = Lookup(texts, key);
    const TextEntry& entry = texts.entries[size_t(item.textIndex)];
    // An empty overrideText falls back to the table text. Either way the key is looked up and its
    // position is used.
    item.text = overrideText.empty() ? entry.text : overrideText;
    item.font = font;
    item.red = color.red;
    item.green = color.green;
    item.blue = color.blue;
    // The text point and the box's top-left corner are the same point, and the box is the text's
    // width by the font's height from there.
    item.textX = item.left = entry.x;
    item.textY = item.top = entry.y;
    Font* f = FontOf(font);
    item.textWidth = f ? f->StringWidth(item.text) : 0;
    item.fontHeight = f ? f->GetHeight() : 0;
    item.right = item.left + item.textWidth;
    item.bottom = item.top + item.fontHeight;
    ui.labelCount[l] = index + 1;
    return index;
}

void BuildLayout(Ui& ui, const TextTable& texts, LayoutId layout, std::span<const ButtonSpec> buttons,
                 std::span<const LabelSpec> labels)
{
    // Buttons are added in span order, so a ButtonSpec's position in its table is its button
    // index. An item that finds the layout full is logged and skipped, and the later ones still
    // try.
    ClearButtons(ui, layout);
    for (const ButtonSpec& b : buttons)
        AddButton(ui, texts, layout, b.font, b.key, b.style);
    // Both Clear calls make `layout` current, so after BuildLayout it is the layout
    // HitTestButtons(ui) uses.
    ClearLabels(ui, layout);
    for (const LabelSpec& l : labels)
        AddLabel(ui, texts, layout, l.font, l.key, "", l.color);
}

void DrawButton(Graphics& g, const Ui& ui, LayoutId layout, int index, bool highlighted)
{
    if (!ValidLayout(layout) || index < 0 || index >= ui.ButtonCount(layout))
        return;
    const LayoutItem& b = ui.Button(layout, index);
    // Frame 1 of the style's image is the highlighted look and frame 0 the plain one.
    if (Image* image = StyleImage(b.style))
        g.DrawCel(image, b.left, b.top, highlighted ? 1 : 0);
    // Button captions are drawn in black whatever colour the labels use.
    g.SetColor(Color(0, 0, 0));
    DrawText(g, b.font, b.text, b.textX, b.textY);
}

void DrawLabel(Graphics& g, const Ui& ui, LayoutId layout, int index)
{
    if (!ValidLayout(layout) || index < 0 || index >= ui.LabelCount(layout))
        return;
    const LayoutItem& l = ui.Label(layout, index);
    g.SetColor(Color(l.red, l.green, l.blue));
    DrawText(g, l.font, l.text, l.textX, l.textY);
}

void DrawLayoutItems(Graphics& g, const Ui& ui, LayoutId layout)
{
    if (!ValidLayout(layout))
        return;
    for (int i = 0; i < ui.ButtonCount(layout); ++i)
        DrawButton(g, ui, layout, i, i == ui.Hovered(layout));
    for (int i = 0; i < ui.LabelCount(layout); ++i)
        DrawLabel(g, ui, layout, i);
}

void DrawStandardScreen(Graphics& g, const Ui& ui, LayoutId layout, Image* banner)
{
    // Each image is drawn only when it is loaded.
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    if (banner)
        g.DrawImage(banner, 0, 0);
    DrawLayoutItems(g, ui, layout);
}

void DrawDimLayer(Graphics& g)
{
    if (!IMAGE_BKG_DIM)
        return;
    // The dim tile is plain white tinted to this colour, so one translucent fill gives the same
    // picture as tiling it, at a fraction of the cost of 30 tinted copies.
    g.SetColor(Color(0, 0, 0, 132));
    // Alpha 132 of 255 darkens everything beneath by a little over half, over the rectangle from
    // (0,0) that is 1440 by 1080.
    g.FillRect(0, 0, 1440, 1080);
}

void DrawCentred(Graphics& g, TextFont font, const std::string& text, int centreX, int baseline)
{
    // This resolves the TextFont and goes through the Font* form, which draws nothing when the
    // font is missing.
    DrawCentred(g, FontOf(font), text, centreX, baseline);
}

void DrawTextAt(Graphics& g, Font* font, const std::string& text, int x, int baseline)
{
    if (!font)
        return;
    g.SetFont(font);
    g.DrawString(text, x, baseline);
}

int WidthOf(Font* font, const std::string& text) { return font ? font->StringWidth(text) : 0; }
int HeightOf(Font* font) { return font ? font->GetHeight() : 0; }

int CentredBaseline(Font* font, int middle)
{
    // Half of the ascent less its padding is added to the middle. For example, ascent 40 with
    // padding 8 gives middle + 16.
    return font ? middle + (font->GetAscent() - font->GetAscentPadding()) / 2 : middle;
}

int TakeSilentClick(Ui& ui)
{
    // The hit test runs first, so the hover matches where the pointer is now. A click count other
    // than 1 is not taken, and a click on no button is left for other code.
    HitTestButtons(ui);
    const int hovered = ui.Hovered(ui.currentLayout);
    if (ui.in.clickCount != 1 || hovered == -1)
        return -1;
    // Zeroing clickCount is what uses the click up, so later checks in this tick see no click.
    ui.in.clickCount = 0;
    return hovered;
}

void DrawCentred(Graphics& g, Font* font, const std::string& text, int centreX, int baseline)
{
    if (!font)
        return;
    g.SetFont(font);
    // Example: a string 101 wide centred on x 300 starts at 300 - 50 = 250.
    g.DrawString(text, centreX - font->StringWidth(text) / 2, baseline);
}

void HitTestButtons(Ui& ui) { HitTestButtons(ui, ui.currentLayout); }

void HitTestButtons(Ui& ui, LayoutId layout)
{
    if (!ValidLayout(layout))
        return;
    const size_t l = IndexOf(layout);
    // hoveredButton is reset first, so a pointer over no button leaves -1. The first button in
    // order that contains the pointer wins where buttons overlap, and the edges count as inside.
    ui.hoveredButton[l] = -1;
    for (int i = 0; i < ui.buttonCount[l]; ++i) {
        const LayoutItem& b = ui.buttons[l][size_t(i)];
        if (ui.in.mouseX >= b.left && ui.in.mouseX <= b.right && ui.in.mouseY >= b.top && ui.in.mouseY <= b.bottom) {
            ui.hoveredButton[l] = i;
            return;
        }
    }
}

namespace {

int CentreX(const ScreenArea& a) { return (a.left + a.right) / 2; }
int CentreY(const ScreenArea& a) { return (a.top + a.bottom) / 2; }

// The targets of a screen: its own, then its layout's buttons.
struct FocusList {
    // The +1 is the slot for own.last. boxes and points share indices, and points[i] is where a
    // press on boxes[i] clicks.
    std::array<ScreenArea, kKeyTargetLimit + kButtonsPerLayout + 1> boxes{};
    std::array<std::pair<int, int>, kKeyTargetLimit + kButtonsPerLayout + 1> points{};
    int count = 0;

    void Add(const ScreenArea& box, int x, int y)
    {
        boxes[size_t(count)] = box;
        points[size_t(count)] = {x, y};
        ++count;
    }
};

FocusList FocusTargets(const Ui& ui, LayoutId layout, const KeyTargets& own)
{
    FocusList list;
    const auto addOwn = [&] {
        // own.count is clamped so that a count out of range cannot read past `items`.
        for (int i = 0; i < std::clamp(own.count, 0, kKeyTargetLimit); ++i) {
            const KeyTarget& t = own.items[size_t(i)];
            list.Add(t.box, t.x, t.y);
        }
    };
    // The order set here defines the focus indices. ownFirst in FocusStep is 0 or the button count
    // to match it.
    if (!own.afterButtons)
        addOwn();
    for (int i = 0; i < ui.ButtonCount(layout); ++i) {
        const LayoutItem& b = ui.Button(layout, i);
        const ScreenArea box{b.left, b.top, b.right, b.bottom};
        list.Add(box, CentreX(box), CentreY(box));
    }
    if (own.afterButtons)
        addOwn();
    // `last` goes at the very end, after the buttons and after any own targets placed after them.
    if (own.last)
        list.Add(own.last->box, own.last->x, own.last->y);
    return list;
}

// A left click at (x, y) for this tick's handler; one left unread is dropped after the tick.
void ClickAt(PointerInput& in, int x, int y)
{
    // The click is given this tick's input time as its press time, with a release marked pending.
    in.mouseX = x;
    in.mouseY = y;
    in.clickCount = 1;
    in.pressTicks = in.inputTicks;
    in.releasePending = true;
}

} // namespace

int MoveFocus(std::span<const ScreenArea> boxes, int current, NavKey key)
{
    const int n = int(boxes.size());
    if (n == 0)
        return -1;
    if (current < 0 || current >= n)
        return 0;
    // Adding n before taking % keeps step(-1) from index 0 at n-1 rather than -1.
    const auto step = [&](int by) { return (current + by + n) % n; };
    int dx = 0;
    int dy = 0;
    switch (key) {
    case NavKey::Next: return step(1);
    case NavKey::Previous: return step(-1);
    case NavKey::Up: dy = -1; break;
    case NavKey::Down: dy = 1; break;
    case NavKey::Left: dx = -1; break;
    case NavKey::Right: dx = 1; break;
    // Press and the number keys fall here and leave the focus where it is.
    default: return current;
    }
    const ScreenArea& from = boxes[size_t(current)];
    int best = -1;
    long bestScore = 0;
    for (int i = 0; i < n; ++i) {
        if (i == current)
            continue;
        // Example for Right (dx 1, dy 0): a target 100 to the right and 30 down has along 100 and
        // across 30. Since 30x4 = 120 is not above 700 it counts, and it scores 100 + 2x30 = 160.
        const long ox = CentreX(boxes[size_t(i)]) - CentreX(from);
        const long oy = CentreY(boxes[size_t(i)]) - CentreY(from);
        const long along = ox * dx + oy * dy;
        const long across = std::labs(ox * dy) + std::labs(oy * dx);
        // Within 60 degrees of the arrow: across <= along x tan 60 (1.732 < 7/4).
        if (along <= 0 || across * 4 > along * 7)
            continue;
        // The nearest that way, a step aside counting double: in a grid the neighbour in the
        // same row or column wins over a nearer one on the diagonal.
        const long score = along + 2 * across;
        // Only a strictly lower score replaces the best, so on a tie the earlier index is kept.
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    if (best >= 0)
        return best;
    // With nothing that way, Down and Right (dx+dy = 1) step forward one in order, and Up and Left
    // step back one, wrapping.
    return step(dx + dy > 0 ? 1 : -1);
}

void QueueNavKey(Ui& ui, NavKey key)
{
    PointerInput& in = ui.in;
    // Any key ordered before Choice1 that arrives while the focus is hidden only shows the focus;
    // it is not queued.
    const bool wasShown = ui.focusShown;
    ui.focusShown = true;
    if (!wasShown && key < NavKey::Choice1)
        return;
    // Keys beyond the queue's capacity are dropped.
    if (in.navKeyCount < kNavKeyQueue)
        in.navKeys[size_t(in.navKeyCount++)] = static_cast<int>(key);
}

void HideFocus(Ui& ui)
{
    if (!ui.focusShown)
        return;
    ui.focusShown = false;
    ui.focusPlaced = false;
    // FocusStep put mouseX and mouseY on the focused target. Restoring the pointer's own position
    // makes the next hit test follow the mouse again.
    ui.in.mouseX = ui.in.pointerX;
    ui.in.mouseY = ui.in.pointerY;
}

void FocusStep(Ui& ui, LayoutId layout, const KeyTargets& own, bool takeKeys)
{
    if (!ValidLayout(layout))
        return;
    PointerInput& in = ui.in;
    // The list is built afresh on each call, so targets a screen adds or removes are seen on its
    // next step.
    const FocusList list = FocusTargets(ui, layout, own);
    const std::span<const ScreenArea> boxes(list.boxes.data(), size_t(list.count));
    int& focus = ui.focus[IndexOf(layout)];
    // When the list has shrunk, the focus is pulled back onto its last target; with an empty list
    // it becomes -1.
    if (focus >= list.count)
        focus = list.count - 1;
    const int ownCount = std::clamp(own.count, 0, kKeyTargetLimit);
    // Own targets start at 0, or after every button when afterButtons is set. ownFocus below
    // subtracts this to find which own target, if any, holds the focus.
    const int ownFirst = own.afterButtons ? ui.ButtonCount(layout) : 0;
    int taken = 0;
    if (takeKeys) {
        // slide is reset at each taking step, so the screen sees only this tick's Left and Right
        // on a slider.
        in.slide = 0;
        while (taken < in.navKeyCount) {
            const int key = in.navKeys[size_t(taken++)];
            // Keys ordered before Choice1 give a number of 0 or below; Choice1 gives 1, the next
            // key 2, and so on.
            const int number = key - static_cast<int>(NavKey::Choice1) + 1;
            const int ownFocus = focus - ownFirst;
            const bool onSlider = ownFocus >= 0 && ownFocus < ownCount && own.items[size_t(ownFocus)].slides;
            int press = -1;
            if (onSlider && (NavKey(key) == NavKey::Left || NavKey(key) == NavKey::Right)) {
                in.slide += NavKey(key) == NavKey::Right ? 1 : -1;
            } else if (number >= 1) {
                // A number key picks only when the screen numbers its targets and that many exist.
                // For example, key 3 with numbered targets placed after 5 buttons presses index
                // 5+3-1 = 7. Otherwise the key is used up and does nothing.
                if (own.numbered && number <= ownCount)
                    press = focus = ownFirst + number - 1;
            } else if (NavKey(key) == NavKey::Press) {
                press = focus;
            } else {
                focus = MoveFocus(boxes, focus, NavKey(key));
            }
            if (press >= 0) {
                const auto [x, y] = list.points[size_t(press)];
                // The break after the press leaves the later keys queued.
                ClickAt(in, x, y);
                break;
            }
        }
        // What a press leaves waits for the screen it leads to.
        std::copy(in.navKeys.begin() + taken, in.navKeys.begin() + in.navKeyCount, in.navKeys.begin());
        in.navKeyCount -= taken;
    }
    // This runs even when takeKeys is false, so the second call of a tick still focuses the first
    // target of a screen that has just built its targets.
    if (ui.focusShown && focus < 0 && list.count > 0)
        focus = 0;
    ui.focusLayout = layout;
    ui.focusPlaced = ui.focusShown && focus >= 0;
    if (!ui.focusPlaced)
        return;
    const ScreenArea& box = list.boxes[size_t(focus)];
    ui.focusLeft = box.left;
    ui.focusTop = box.top;
    ui.focusRight = box.right;
    ui.focusBottom = box.bottom;
    // While a click is pending, its point is left as it is. Otherwise the hit-test point follows
    // the focus, so the screen's hover shows on the focused target.
    if (in.clickCount != 1) {
        const auto [x, y] = list.points[size_t(focus)];
        in.mouseX = x;
        in.mouseY = y;
    }
}

void FocusFromTextField(Ui& ui, LayoutId layout, const KeyTargets& own, NavKey key)
{
    if (!ValidLayout(layout) || ui.currentTextField < 0 || ui.currentTextField >= ui.textFieldCount)
        return;
    FocusList list = FocusTargets(ui, layout, own);
    const int targets = list.count;
    // The function returns when there is nothing to move to or when no slot is free for the
    // field's own box.
    if (targets == 0 || targets >= int(list.boxes.size()))
        return;
    const TextField& f = ui.textFields[size_t(ui.currentTextField)];
    // The field's box runs from 64 above its baseline down to the baseline, and its width is
    // measured in units of kFieldUnitPixels. Its click point is not read here.
    list.Add({f.x, f.y - 64, f.x + f.width * kFieldUnitPixels, f.y}, 0, 0);
    const int to = MoveFocus(std::span<const ScreenArea>(list.boxes.data(), size_t(list.count)), targets, key);
    // Keys that do not move the focus (a press, a number key) return the field's own index, and
    // that is mapped to the first target.
    ui.focus[IndexOf(layout)] = to < targets ? to : 0;
}

void DrawFocusRing(Graphics& g, const Ui& ui)
{
    if (!ui.focusShown || !ui.focusPlaced)
        return;
    // From the outside in, two pixels clear of the target: one light pixel, three dark, one light.
    constexpr int kGap = 2;
    const auto frame = [&](int inset, int thickness, Color colour) {
        // Each frame is an outline `thickness` wide whose outer edge lies `inset` pixels inside a
        // rectangle 7 pixels out from the target. The +1 in w and h accounts for the inclusive
        // edges. Example: a target spanning 10..109 gets an outer frame 114 wide, starting at x 3.
        const int l = ui.focusLeft - kGap - 5 + inset;
        const int t = ui.focusTop - kGap - 5 + inset;
        const int w = ui.focusRight - ui.focusLeft + 2 * (kGap + 5 - inset) + 1;
        const int h = ui.focusBottom - ui.focusTop + 2 * (kGap + 5 - inset) + 1;
        g.SetColor(colour);
        // The top and bottom strips span the full width, while the sides fill only the rows
        // between them, so no corner pixel is painted twice.
        g.FillRect(l, t, w, thickness);
        g.FillRect(l, t + h - thickness, w, thickness);
        g.FillRect(l, t + thickness, thickness, h - 2 * thickness);
        g.FillRect(l + w - thickness, t + thickness, thickness, h - 2 * thickness);
    };
    frame(0, 1, kFocusRingLight);
    frame(1, 3, kFocusRingDark);
    frame(4, 1, kFocusRingLight);
}

void IntStack::Push(int value)
{
    // A push onto a full stack is dropped.
    if (count < kStackLimit)
        entries[size_t(count++)] = value;
}

int IntStack::Pop()
{
    if (count > 0)
        --count;
    // After the decrement, this is the entry just removed from the top.
    return entries[size_t(count)];
}

int IntStack::Peek() const { return count == 0 ? -1 : entries[size_t(count - 1)]; }

void IntStack::Clear()
{
    // Filling with -1 matches the value Peek gives on an empty stack.
    entries.fill(-1);
    count = 0;
}

namespace {

TextField* CurrentField(Ui& ui)
{
    if (ui.currentTextField < 0 || ui.currentTextField >= ui.textFieldCount)
        return nullptr;
    TextField& f = ui.textFields[size_t(ui.currentTextField)];
    // The text may have been set from outside (a typed answer taken and emptied).
    const int size = int(f.text.size());
    // Caret and anchor are clamped on every access, so the editing code can index the text with
    // them.
    f.caret = std::clamp(f.caret, 0, size);
    f.anchor = std::clamp(f.anchor, 0, size);
    return &f;
}

void EraseSelection(TextField& f)
{
    const auto [first, last] = SelectionOf(f);
    f.text.erase(size_t(first), size_t(last - first));
    // Both ends collapse to where the selection began.
    f.caret = f.anchor = first;
}

int PrefixWidth(Font* font, const std::string& text, int chars)
{
    // The clamp lets callers pass a caret beyond the end of the text.
    return font ? font->StringWidth(text.substr(0, size_t(std::clamp(chars, 0, int(text.size()))))) : 0;
}

constexpr int kTextInset = 24; // the text starts this far right of the field's anchor

} // namespace

void ClearTextFields(Ui& ui)
{
    for (TextField& f : ui.textFields)
        f = TextField{};
    ui.textFieldCount = 0;
    // currentTextField goes to 0, not -1, so the first field added afterwards is current at once.
    ui.currentTextField = 0;
}

int AddTextField(Ui& ui, const std::string& text, TextFilter filter, int x, int y, int width, TextFont font,
                 int maxChars)
{
    if (ui.textFieldCount >= kTextFieldCount) {
        // The field's starting text is reported in place of a key.
        ReportCapacity("text field", ui.currentLayout, text);
        return -1;
    }
    TextField& f = ui.textFields[size_t(ui.textFieldCount)];
    f.text = text;
    f.filter = filter;
    f.x = x;
    f.y = y;
    f.width = width;
    f.font = font;
    // A negative cap becomes 0, which means no cap.
    f.maxChars = std::max(0, maxChars);
    f.caret = f.anchor = int(text.size());
    return ui.textFieldCount++;
}

std::pair<int, int> SelectionOf(const TextField& f)
{
    const int size = int(f.text.size());
    const int caret = std::clamp(f.caret, 0, size);
    const int anchor = std::clamp(f.anchor, 0, size);
    return {std::min(caret, anchor), std::max(caret, anchor)};
}

void SetFieldText(TextField& f, const std::string& text)
{
    f.text = text;
    f.caret = f.anchor = int(text.size());
}

void FocusTextField(Ui& ui, int index)
{
    if (index < 0 || index >= ui.textFieldCount)
        return;
    ui.currentTextField = index;
    TextField& f = ui.textFields[size_t(index)];
    // With the anchor at 0 and the caret at the end, the whole text is selected, and the next
    // typed character replaces it.
    f.anchor = 0;
    f.caret = int(f.text.size());
}

void TabToTextField(Ui& ui, bool back)
{
    if (ui.textFieldCount < 2)
        return;
    // Adding count-1 instead of subtracting 1 keeps the modulo from going negative. Example: 3
    // fields, current 0, going back gives (0+2)%3 = 2.
    FocusTextField(ui, (ui.currentTextField + (back ? ui.textFieldCount - 1 : 1)) % ui.textFieldCount);
}

void TypeChar(Ui& ui, char c)
{
    TextField* field = CurrentField(ui);
    if (!field || c == 0)
        return;
    TextField& f = *field;
    const auto [first, last] = SelectionOf(f);
    const std::string before = f.text.substr(0, size_t(first));
    const std::string after = f.text.substr(size_t(last));
    // What stays of the text when the character replaces the selection.
    const std::string kept = before + after;
    // The cap counts the text without the selection, so a full field still takes a character that
    // replaces a selected one. Example: cap 4 with "ABCD" all selected leaves kept empty, and the
    // character goes in.
    if (f.maxChars > 0 && int(kept.size()) >= f.maxChars)
        return;
    Font* font = FontOf(f.font);
    const int used = font ? font->StringWidth(kept) : 0;
    // One unit of width is 2.5 x 16 = 40 pixels; the last unit stays free for the caret.
    const int room = int(double(f.width - 1) * 2.5 * 16.0);
    if (used >= room || !FilterAccepts(f.filter, before, c, after))
        return;
    if (f.filter == TextFilter::LettersUpper || f.filter == TextFilter::LettersDigitsUpper)
        c = UpperLatin1(c);
    f.text = before + c + after;
    f.caret = f.anchor = first + 1;
}

void EditTextField(Ui& ui, FieldKey key, bool extend)
{
    TextField* field = CurrentField(ui);
    if (!field)
        return;
    TextField& f = *field;
    const int size = int(f.text.size());
    const auto [first, last] = SelectionOf(f);
    const bool selected = first != last;
    // A move without Shift ends the selection; with it, the anchor stays where it is.
    const auto moveTo = [&](int at) {
        // The clamp keeps every move within 0..size.
        f.caret = std::clamp(at, 0, size);
        if (!extend)
            f.anchor = f.caret;
    };
    switch (key) {
    case FieldKey::Backspace:
        if (selected)
            EraseSelection(f);
        else if (f.caret > 0) {
            f.text.erase(size_t(f.caret - 1), 1);
            // The caret moves back with the erased character.
            f.caret = f.anchor = f.caret - 1;
        }
        break;
    case FieldKey::Delete:
        if (selected)
            EraseSelection(f);
        else if (f.caret < size)
            f.text.erase(size_t(f.caret), 1);
        break;
    case FieldKey::Left:
        // Without Shift, Left on a selection goes to its start rather than one before the caret.
        // Example: "HELLO" with 1..4 selected and the caret at 4 puts the caret at 1.
        moveTo(selected && !extend ? first : f.caret - 1);
        break;
    case FieldKey::Right:
        moveTo(selected && !extend ? last : f.caret + 1);
        break;
    case FieldKey::Home:
        moveTo(0);
        break;
    case FieldKey::End:
        moveTo(size);
        break;
    case FieldKey::SelectAll:
        f.anchor = 0;
        f.caret = size;
        break;
    }
}

void PlaceCaret(Ui& ui, int x)
{
    TextField* field = CurrentField(ui);
    if (!field)
        return;
    TextField& f = *field;
    Font* font = FontOf(f.font);
    // Every boundary from 0 to the length is tried, and only a strictly smaller distance replaces
    // the best, so on a tie the earlier boundary wins.
    int best = int(f.text.size());
    int bestDistance = -1;
    for (int i = 0; i <= int(f.text.size()); ++i) {
        // Boundary i lies at the field's x, plus the inset, plus the width of the first i
        // characters.
        const int distance = std::abs(f.x + kTextInset + PrefixWidth(font, f.text, i) - x);
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    f.caret = f.anchor = best;
}

void DrawTextFields(Graphics& g, const Ui& ui)
{
    constexpr int kCelWidth = 16;
    g.SetColor(Color(0, 0, 0));
    for (int i = 0; i < ui.textFieldCount; ++i) {
        const TextField& f = ui.textFields[size_t(i)];
        const bool current = i == ui.currentTextField;
        // The current field uses frames 3 to 5 of the edit field image instead of 0 to 2: left
        // end, middle, right end.
        const int base = current ? 3 : 0;
        // The box hangs 64 pixels above the text baseline f.y, the same box FocusFromTextField
        // uses.
        const int top = f.y - 64;
        if (IMAGE_EDITFIELD) {
            g.DrawCel(IMAGE_EDITFIELD, f.x, top, base);
            // Middle cels are drawn while k is below width x 2.5. For example, width 4 draws cels
            // 1 to 9 and the right end at cel 10, 16 pixels apart.
            int k = 1;
            for (; k < f.width * 2.5; ++k)
                g.DrawCel(IMAGE_EDITFIELD, f.x + kCelWidth * k, top, base + 1);
            g.DrawCel(IMAGE_EDITFIELD, f.x + kCelWidth * k, top, base + 2);
        }
        Font* font = FontOf(f.font);
        const int textX = f.x + kTextInset;
        // Only the field being typed in shows its selection and caret, as on a desktop form.
        if (current && font) {
            const auto [first, last] = SelectionOf(f);
            if (first != last) {
                const int left = textX + PrefixWidth(font, f.text, first);
                g.SetColor(Color(150, 190, 255));
                // The highlight runs between the selection's two boundaries, from the ascent above
                // the baseline down for one line height.
                g.FillRect(left, f.y - font->GetAscent(), textX + PrefixWidth(font, f.text, last) - left,
                           font->GetHeight());
            }
        }
        g.SetColor(Color(0, 0, 0));
        DrawText(g, f.font, f.text, textX, f.y);
        // The caret, 2 pixels wide at the caret boundary, is drawn on frames where caretBlink is
        // off.
        if (current && !ui.caretBlink && font) {
            const int caretX = textX + PrefixWidth(font, f.text, f.caret);
            g.FillRect(caretX, f.y - font->GetAscent(), 2, font->GetHeight());
        }
    }
}

} // namespace Vel
