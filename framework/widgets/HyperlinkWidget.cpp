// Text links: centred label, underline, and a full repaint on hover since they are transparent.
#include "framework/widgets/HyperlinkWidget.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

namespace Vel {

HyperlinkWidget::HyperlinkWidget(int id, ButtonListener* listener) : ButtonWidget(id, listener)
{
    m_doFinger = true;
}

void HyperlinkWidget::Draw(Graphics* g)
{
    if (m_noDraw)
        return;
    // Without a font, nothing is drawn at all, not even the underline.
    Font* font = EnsureFont();
    if (font == nullptr)
        return;
    const int textWidth = font->StringWidth(m_label);
    const int x = (m_width - textWidth) / 2;
    // This is the baseline. Height 20 and ascent 12 give 32 / 2 - 1 = 15.
    const int y = (m_height + font->GetAscent()) / 2 - 1;
    g->SetFont(font);
    g->SetColor(m_isOver ? m_overColor : m_color);
    g->DrawString(m_label, x, y);
    // The underline is m_underlineSize one-pixel rows, starting m_underlineOffset below the
    // baseline, in the text's colour and width.
    for (int i = 0; i < m_underlineSize; ++i)
        g->FillRect(x, y + m_underlineOffset + i, textWidth, 1);
}

void HyperlinkWidget::MouseEnter()
{
    ButtonWidget::MouseEnter();
    // A plain MarkDirty repaints only the widgets in front. The full mark also repaints those
    // behind, down to one that covers the link opaquely, so the previous colour cannot show
    // through.
    MarkDirtyFull();
}

void HyperlinkWidget::MouseLeave()
{
    ButtonWidget::MouseLeave();
    MarkDirtyFull();
}

} // namespace Vel
