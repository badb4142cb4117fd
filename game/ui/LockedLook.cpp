// The locked and played-today looks of the tests' buttons.
#include "game/ui/LockedLook.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/core/TestDefs.h"
#include "game/ui/ScreenKit.h"

#include <algorithm>

namespace Vel {
namespace {

// A locked button is washed towards the sky, so it reads as out of reach beside the open ones;
// its caption stays dark enough to read (over 4.5:1 on the washed face).
constexpr Color kLockedWash(236, 240, 246, 150);
constexpr Color kLockedCaption(64, 64, 72);
constexpr Color kPadlock(64, 64, 72);
constexpr Color kHintStrip(255, 255, 255, 210);
constexpr Color kHintText(24, 24, 40);
constexpr int kPadlockWidth = 14;
constexpr int kPadlockMargin = 12; // from the button's right edge

} // namespace

void DrawPadlock(Graphics& g, int x, int y)
{
    g.SetColor(kPadlock);
    // The shackle: an arch of two posts and a bar, 2 pixels thick, over the body.
    g.FillRect(x + 3, y - 7, 2, 7);
    g.FillRect(x + kPadlockWidth - 5, y - 7, 2, 7);
    g.FillRect(x + 4, y - 8, kPadlockWidth - 8, 2);
    g.FillRect(x, y, kPadlockWidth, 10);
    // The keyhole, in the face's own light colour.
    g.SetColor(Color(236, 240, 246));
    g.FillRect(x + kPadlockWidth / 2 - 1, y + 3, 2, 4);
}

void DrawLockedButton(Graphics& g, const Ui& ui, LayoutId layout, int index)
{
    if (index < 0 || index >= ui.ButtonCount(layout))
        return;
    const LayoutItem& b = ui.Button(layout, index);
    const bool lit = index == ui.Hovered(layout);
    if (Image* image = StyleImage(b.style))
        g.DrawCel(image, b.left, b.top, lit ? 1 : 0);
    if (!lit) {
        g.SetColor(kLockedWash);
        g.FillRect(b.left + 2, b.top + 2, b.imageWidth - 4, b.imageHeight - 4);
    }
    if (Font* f = FontOf(b.font)) {
        g.SetColor(kLockedCaption);
        g.SetFont(f);
        // The caption moves left of the padlock when they would touch.
        const int padlockLeft = b.left + b.imageWidth - kPadlockMargin - kPadlockWidth;
        const int x = std::min(b.textX, padlockLeft - 6 - b.textWidth);
        g.DrawString(b.text, std::max(b.left + 6, x), b.textY);
    }
    DrawPadlock(g, b.left + b.imageWidth - kPadlockMargin - kPadlockWidth, b.top + b.imageHeight / 2 - 3);
}

void DrawSmallTick(Graphics& g, int x, int baseline, Color colour)
{
    g.SetColor(colour);
    // Two strokes, about 3 pixels thick.
    for (int t = 0; t < 3; ++t)
        for (int dx = 0; dx < 2; ++dx) {
            g.DrawLine(x + dx, baseline - 8 + t, x + 5 + dx, baseline - 3 + t);
            g.DrawLine(x + 5 + dx, baseline - 3 + t, x + 15 + dx, baseline - 15 + t);
        }
}

void DrawPlayedTodayMark(Graphics& g, const GameTexts& texts, int x, int baseline)
{
    DrawSmallTick(g, x, baseline, kPlayedGreen);
    g.SetColor(kPlayedGreen);
    if (Font* f = FontOf(TextFont::Menu4)) {
        g.SetFont(f);
        // A draw never stops the program: a text missing from the table only leaves it out.
        if (const int index = FindText(texts.table, "PLAN_T_PLAYEDTODAY"); index >= 0)
            g.DrawString(TextAt(texts, index), x + 21, baseline);
    }
}

std::string LockHint(const GameTexts& texts, int testId)
{
    if (!IsTestId(testId))
        return {};
    const int index = FindText(texts.table, "PLAN_T_OPENSAFTER");
    return index < 0 ? std::string() : FormatWithNumber(texts, index, DefOf(TestId(testId)).openAfterExams);
}

void DrawLockHint(Graphics& g, const std::string& text, int baseline)
{
    Font* f = FontOf(TextFont::Menu3);
    if (!f || text.empty())
        return;
    // The padlock, then the words, on one strip centred on the screen.
    const int width = f->StringWidth(text);
    const int total = 14 + kPadlockWidth + 10 + width + 14;
    const int left = 400 - total / 2;
    g.SetColor(kHintStrip);
    g.FillRect(left, baseline - f->GetAscent() - 6, total, f->GetHeight() + 10);
    DrawPadlock(g, left + 14, baseline - 11);
    g.SetColor(kHintText);
    g.SetFont(f);
    g.DrawString(text, left + 14 + kPadlockWidth + 10, baseline);
}

} // namespace Vel
