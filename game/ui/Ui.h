// The screen kit's state: every layout's buttons and labels, the hovered button per layout, the
// two stacks overlays return through, the text fields and the pointer and keys as the Board's
// input handlers left them for the next tick.
#pragma once

#include "game/ui/Layout.h"

#include <array>

namespace Vel {

// A stack of 16 ints of which at most 15 are ever used: a push onto a full stack stores
// nothing, a pop of an empty one gives the bottom entry and leaves the count at 0.
struct IntStack {
    std::array<int, kStackEntries> entries;
    int count = 0;

    IntStack() { Clear(); }
    void Push(int value);
    int Pop();
    int Peek() const; // -1 when empty
    void Clear();     // every entry -1
    bool HasRoomFor(int pushes) const { return count + pushes <= kStackLimit; }
};

// A key that moves the keyboard focus or acts on what it is on: Tab and Shift+Tab, the arrows,
// Enter or Space, and the number keys that pick a numbered answer.
enum class NavKey : int { Next, Previous, Up, Down, Left, Right, Press, Choice1 };
inline constexpr int kNavKeyQueue = 8; // keys of one tick; more between two ticks are dropped

// Input as the handlers read it on the next tick.
struct PointerInput {
    // Where the screens hit-test: the pointer, or while the keyboard focus shows, the middle of
    // what it is on (so every screen's own hit test finds the focused item).
    int mouseX = 0;
    int mouseY = 0;
    // Where the real pointer is, for a click made without moving it after keys moved the above.
    int pointerX = 0;
    int pointerY = 0;
    // The pending press: 1 a left click, 2 a double click, -1 the right button held, 0 none.
    int clickCount = 0;
    bool dragging = false;
    bool escapePressed = false;
    bool enterPressed = false;
    // A press and its release can arrive between two ticks (a quick tap); the click then stays
    // pending for one tick instead of being lost.
    int inputTicks = 0; // Update calls, paused ones included
    int pressTicks = -1;
    bool releasePending = false;
    // Focus keys pressed since the last tick, in order (Choice1 + n - 1 for the number n).
    std::array<int, kNavKeyQueue> navKeys{};
    int navKeyCount = 0;
    // Steps this tick's Left and Right keys gave the focused slider (right positive).
    int slide = 0;
};

// A left press (or double click) not yet acted on is forgotten: it stays forgotten while the
// button is held, and the next press counts again. A held right button is not a press.
inline void DropPendingPress(PointerInput& in)
{
    if (in.clickCount == 1 || in.clickCount == 2)
        in.clickCount = 0;
    in.releasePending = false;
}

struct Ui {
    std::array<std::array<LayoutItem, kButtonsPerLayout>, kLayoutCount> buttons{};
    std::array<int, kLayoutCount> buttonCount{};
    std::array<int, kLayoutCount> hoveredButton{};
    std::array<std::array<LayoutItem, kLabelsPerLayout>, kLayoutCount> labels{};
    std::array<int, kLayoutCount> labelCount{};
    LayoutId currentLayout = LayoutId::MainMenu; // the layout the hit test uses
    IntStack stateStack;
    IntStack layoutStack;
    std::array<TextField, kTextFieldCount> textFields{};
    int textFieldCount = 0;
    int currentTextField = 0;
    bool caretBlink = false;
    int caretBlinkTick = 0;
    PointerInput in;
    // The keyboard focus: per layout, an index into the screen's key targets (its own targets
    // first, then the layout's buttons), -1 for none. It shows (a ring, the pointer put on it)
    // only from a focus key until the mouse moves or clicks, so a mouse player never sees it.
    std::array<int, kLayoutCount> focus{};
    bool focusShown = false;
    LayoutId focusLayout = LayoutId::MainMenu; // the layout the focus was last placed on
    bool focusPlaced = false;                  // whether focusBox holds a target of it
    int focusLeft = 0, focusTop = 0, focusRight = 0, focusBottom = 0; // the ring's box

    Ui()
    {
        hoveredButton.fill(-1);
        focus.fill(-1);
    }

    const LayoutItem& Button(LayoutId layout, int index) const { return buttons[IndexOf(layout)][size_t(index)]; }
    int ButtonCount(LayoutId layout) const { return buttonCount[IndexOf(layout)]; }
    int Hovered(LayoutId layout) const { return hoveredButton[IndexOf(layout)]; }
    int Focused(LayoutId layout) const { return focus[IndexOf(layout)]; }
    const LayoutItem& Label(LayoutId layout, int index) const { return labels[IndexOf(layout)][size_t(index)]; }
    int LabelCount(LayoutId layout) const { return labelCount[IndexOf(layout)]; }
};

} // namespace Vel
