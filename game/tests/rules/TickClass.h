// The tick or cross shown after an answer: fades in, holds, fades out, then tells the test it
// may go on. On something answered (a box, a picture's cell, a face) it is a badge on that
// thing's top edge, clear of its words, with its edge tinted; a cross also marks the right
// answer, so that a mistake shows what would have been right.
#pragma once

#include <array>
#include <span>

namespace Vel {

class Graphics;

// The outline of something that can be answered, right and bottom exclusive, its corners rounded
// by `radius`. Its edge is tinted while a mark stands on it, and the badge stands at its top
// right: its right side `badgeInset` pixels in from the right end (less than 0: beyond it), its
// top `badgeRise` pixels above the top edge.
struct MarkFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int radius = 0;
    int badgeInset = 0;
    int badgeRise = 0;
    bool operator==(const MarkFrame&) const = default;
};

// The most right answers a cross points to at once: the cells of three pairs.
inline constexpr int kMarkMaxRight = 6;

class TickClass {
public:
    enum Phase { kHidden = 0, kFadingIn = 1, kHolding = 2, kFadingOut = 3 };

    TickClass() = default;
    virtual ~TickClass() = default;

    // cel 0 = tick (right), 1 = cross (wrong), from "IMAGE_TICKS"; the badge alone, its top-left
    // at (x, y): for an answer typed into a field.
    void ShowMark(int cel, int x, int y, int now);
    // The badge on `answered`, its edge tinted; with a cross, each of `right` (as many as fit)
    // outlined and badged with a tick too, for exactly as long as the cross shows.
    void ShowMarkOn(int cel, const MarkFrame& answered, std::span<const MarkFrame> right, int now);
    void Update(int now);
    void Draw(Graphics* g) const;
    bool IsAwaiting() const { return m_awaiting; }
    // True once the mark has gone, taking the end: the next call is false again.
    bool TakeFinished();
    void Clear();
    // The right answers drawn now beside a cross: none while a tick or nothing shows.
    std::span<const MarkFrame> RightShown() const;

    int m_x = 0;
    int m_y = 0;
    int m_cel = 0;
    int m_lastStepTick = 0;
    int m_alpha = 0;
    int m_phase = kHidden;
    bool m_awaiting = false;
    bool m_framed = false; // the badge stands on m_answered
    MarkFrame m_answered;
    int m_rightCount = 0;
    std::array<MarkFrame, kMarkMaxRight> m_right{};
};

// Where the badge (`size` pixels square) stands on a frame: its top-left corner.
int BadgeLeft(const MarkFrame& frame, int size);
int BadgeTop(const MarkFrame& frame);

} // namespace Vel
