// Dialog buttons drawn from a three-state component image, or as plain buttons without one.
#include "framework/widgets/DialogButton.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Vel {

DialogButton::DialogButton(Image* componentImage, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), m_componentImage(componentImage)
{
    m_doFinger = true;
}

// A set m_noDraw skips everything, the label included. A missing component image hands the whole
// job to ButtonWidget::Draw.
void DialogButton::Draw(Graphics* g)
{
    if (m_noDraw)
        return;
    if (m_componentImage == nullptr) {
        ButtonWidget::Draw(g);
        return;
    }
    const bool pressed = IsPressedLook();
    // The image holds three equal cels side by side. Integer division drops any leftover columns
    // at the right edge.
    const int celWidth = m_componentImage->GetWidth() / 3;
    const int imageHeight = m_componentImage->GetHeight();
    if (celWidth > 0 && imageHeight > 0 && m_width > 0 && m_height > 0) {
        // Pressed beats hover: cel 2 while pressed, 1 while hovered, otherwise 0.
        const int cel = pressed ? 2 : (m_isOver ? 1 : 0);
        const int celX = cel * celWidth;
        // Ends keep their width (at most half the button each); the middle third stretches.
        const int capWidth = std::min(celWidth / 3, m_width / 2);
        // The middle source takes the leftover columns, so a 31-wide cel gives caps of 10 and a
        // middle of 11.
        const int middleSrc = celWidth - 2 * (celWidth / 3);
        const int middleWidth = m_width - 2 * capWidth;
        g->DrawImage(m_componentImage, Rect(0, 0, capWidth, m_height),
                     Rect(celX, 0, celWidth / 3, imageHeight));
        if (middleWidth > 0 && middleSrc > 0)
            g->DrawImage(m_componentImage, Rect(capWidth, 0, middleWidth, m_height),
                         Rect(celX + celWidth / 3, 0, middleSrc, imageHeight));
        // The right cap comes from the last third of the cel. Its destination starts capWidth from
        // the button's right edge.
        g->DrawImage(m_componentImage, Rect(m_width - capWidth, 0, capWidth, m_height),
                     Rect(celX + celWidth - celWidth / 3, 0, celWidth / 3, imageHeight));
    }

    // The label is still drawn when the cel or the button has no size and no image parts were
    // drawn.
    Font* font = EnsureFont();
    if (font == nullptr || m_label.empty())
        return;
    const int ascent = font->GetAscent();
    int x = (m_width - font->StringWidth(m_label)) / 2 + m_textOffsetX;
    // y is the text baseline. With ascent 12 and height 30: (12 + 30 - 2 - 1) / 2 = 19, before
    // m_textOffsetY.
    int y = (ascent + m_height - ascent / 6 - 1) / 2 + m_textOffsetY;
    // The pressed shift applies only to the label, never to the image cels.
    if (pressed) {
        x += m_translateX;
        y += m_translateY;
    }
    g->SetFont(font);
    g->SetColor(GetColor(m_isOver ? kColorLabelHilite : kColorLabel));
    g->DrawString(m_label, x, y);
}

} // namespace Vel
