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

// Input as the handlers read it on the next tick.
struct PointerInput {
    int mouseX = 0;
    int mouseY = 0;
    int clickCount = 0; // 1 a left click is pending, -1 right held, 0 none (a click count)
    bool dragging = false;
    bool escapePressed = false;
    bool enterPressed = false;
    // A press and its release can arrive between two ticks (a quick tap); the click then stays
    // pending for one tick instead of being lost.
    int inputTicks = 0; // Update calls, paused ones included
    int pressTicks = -1;
    bool releasePending = false;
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

    Ui() { hoveredButton.fill(-1); }

    const LayoutItem& Button(LayoutId layout, int index) const { return buttons[IndexOf(layout)][size_t(index)]; }
    int ButtonCount(LayoutId layout) const { return buttonCount[IndexOf(layout)]; }
    int Hovered(LayoutId layout) const { return hoveredButton[IndexOf(layout)]; }
    const LayoutItem& Label(LayoutId layout, int index) const { return labels[IndexOf(layout)][size_t(index)]; }
    int LabelCount(LayoutId layout) const { return labelCount[IndexOf(layout)]; }
};

} // namespace Vel
