// The right/wrong mark: six fade steps in, a hold of 25 ticks, six steps out (about 61 ticks).
#include "game/tests/rules/TickClass.h"

#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"

#include <algorithm>
#include <cmath>

namespace Vel {
namespace {
constexpr int kAlphaStep = 48;
constexpr int kFadeTicks = 2; // a fade step needs more than this many ticks
constexpr int kHoldTicks = 24;

// The tinted edge: as thick as a hovered box's glow, and in the badge's colours, which stand
// 3:1 and more against the white boxes and the pale sky.
constexpr int kEdgeThickness = 4;
constexpr Color kRightEdge(30, 138, 69);
constexpr Color kWrongEdge(211, 48, 58);

// Pixels from..to of row y, the partly covered end pixels at a share of the colour's alpha.
void FillSpan(Graphics& g, double from, double to, int y, Color colour)
{
    if (to <= from)
        return;
    const int alpha = colour.alpha;
    const auto part = [&](int x, double coverage) {
        colour.alpha = int(std::lround(alpha * std::clamp(coverage, 0.0, 1.0)));
        g.SetColor(colour);
        g.FillRect(x, y, 1, 1);
    };
    const int firstFull = int(std::ceil(from));
    const int endFull = int(std::floor(to));
    if (endFull < firstFull) {
        part(int(std::floor(from)), to - from);
        return;
    }
    if (firstFull > from)
        part(firstFull - 1, firstFull - from);
    if (endFull > firstFull) {
        colour.alpha = alpha;
        g.SetColor(colour);
        g.FillRect(firstFull, y, endFull - firstFull, 1);
    }
    if (to > endFull)
        part(endFull, to - endFull);
}

// How far in from the side a rounded rectangle's edge lies on the row whose middle is y; < 0
// when the row misses it.
double SideInset(double top, double bottom, double radius, double y)
{
    if (y < top || y > bottom)
        return -1;
    double dy = 0;
    if (y < top + radius)
        dy = top + radius - y;
    else if (y > bottom - radius)
        dy = y - (bottom - radius);
    return radius - std::sqrt(std::max(0.0, radius * radius - dy * dy));
}

// The band just inside a frame's outline, row by row, rounded at the corners like the boxes.
void DrawEdge(Graphics& g, const MarkFrame& f, Color colour)
{
    const double t = kEdgeThickness;
    const double r = std::min({double(f.radius), (f.right - f.left) / 2.0, (f.bottom - f.top) / 2.0});
    const double ri = std::max(0.0, r - t);
    for (int y = f.top; y < f.bottom; ++y) {
        const double mid = y + 0.5;
        const double outer = SideInset(f.top, f.bottom, r, mid);
        if (outer < 0)
            continue;
        const double inner = SideInset(f.top + t, f.bottom - t, ri, mid);
        if (inner < 0) { // above or below the opening: the whole row
            FillSpan(g, f.left + outer, f.right - outer, y, colour);
            continue;
        }
        FillSpan(g, f.left + outer, f.left + t + inner, y, colour);
        FillSpan(g, f.right - t - inner, f.right - outer, y, colour);
    }
}

} // namespace

int BadgeLeft(const MarkFrame& frame, int size) { return frame.right - frame.badgeInset - size; }
int BadgeTop(const MarkFrame& frame) { return frame.top - frame.badgeRise; }

void TickClass::ShowMark(int cel, int x, int y, int now)
{
    m_cel = cel;
    m_x = x;
    m_y = y;
    m_lastStepTick = now;
    m_alpha = 0;
    m_phase = kFadingIn;
    m_awaiting = true;
    m_framed = false;
    m_rightCount = 0;
}

void TickClass::ShowMarkOn(int cel, const MarkFrame& answered, std::span<const MarkFrame> right, int now)
{
    const int size = IMAGE_TICKS ? IMAGE_TICKS->GetCelWidth() : 0;
    ShowMark(cel, BadgeLeft(answered, size), BadgeTop(answered), now);
    m_framed = true;
    m_answered = answered;
    if (cel == 1) {
        m_rightCount = int(std::min(right.size(), m_right.size()));
        std::copy_n(right.begin(), m_rightCount, m_right.begin());
    }
}

void TickClass::Update(int now)
{
    const int d = now - m_lastStepTick;
    switch (m_phase) {
    case kFadingIn:
        if (d > kFadeTicks) {
            m_alpha += kAlphaStep;
            m_lastStepTick = now;
            if (m_alpha >= 255) {
                m_alpha = 255;
                m_phase = kHolding;
            }
        }
        break;
    case kHolding:
        if (d > kHoldTicks) {
            m_lastStepTick = now;
            m_phase = kFadingOut;
        }
        break;
    case kFadingOut:
        if (d > kFadeTicks) {
            m_alpha -= kAlphaStep;
            m_lastStepTick = now;
            if (m_alpha <= 0) {
                m_alpha = 0;
                m_phase = kHidden;
            }
        }
        break;
    default:
        break;
    }
}

std::span<const MarkFrame> TickClass::RightShown() const
{
    if (m_phase == kHidden || m_cel != 1)
        return {};
    return {m_right.data(), size_t(m_rightCount)};
}

void TickClass::Draw(Graphics* g) const
{
    if (m_phase == kHidden)
        return;
    g->PushState();
    const auto withAlpha = [this](Color c) {
        c.alpha = m_alpha;
        return c;
    };
    const std::span<const MarkFrame> right = RightShown();
    // The edges first, the badges over them.
    if (m_framed)
        DrawEdge(*g, m_answered, withAlpha(m_cel == 0 ? kRightEdge : kWrongEdge));
    for (const MarkFrame& f : right)
        DrawEdge(*g, f, withAlpha(kRightEdge));
    if (IMAGE_TICKS) {
        const int size = IMAGE_TICKS->GetCelWidth();
        g->SetColor(Color(255, 255, 255, m_alpha));
        g->SetImageTint(true);
        g->DrawCel(IMAGE_TICKS, m_x, m_y, m_cel);
        for (const MarkFrame& f : right)
            g->DrawCel(IMAGE_TICKS, BadgeLeft(f, size), BadgeTop(f), 0);
    }
    g->PopState();
}

bool TickClass::TakeFinished()
{
    if (m_phase != kHidden)
        return false;
    m_awaiting = false;
    return true;
}

void TickClass::Clear()
{
    m_phase = kHidden;
    m_awaiting = false;
    m_framed = false;
    m_rightCount = 0;
}

} // namespace Vel
