// The drawing context: translation, clipping and state handling before the destination's
// primitives, and the text layout with colour codes and word wrapping.
#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Font.h"

namespace Vel {

namespace {

// Lowercase and uppercase letters give the same value: 'b' and 'B' are both 11. A non-hex
// character inside a colour code does not make the code fail; it only adds a zero digit.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0; // anything else counts as 0
}

// With no image this gives a default Rect, so a Graphics built on null starts with that as its
// clip, and SetClipRect bounds any clip by it.
Rect WholeImage(const Image* image) { return image ? Rect(0, 0, image->m_width, image->m_height) : Rect(); }

} // namespace

// Every result has a length of at least 1, so callers that skip `length` characters always move
// forward.
ColorCode ParseColorCode(const std::string& text, size_t pos, size_t end)
{
    end = std::min(end, text.size());
    ColorCode code;
    code.length = 1;
    if (pos >= end || text[pos] != '^') return code;
    // This pair test comes before the full-code test, so "^^" is one literal caret even when a
    // complete code could follow.
    if (pos + 1 < end && text[pos + 1] == '^') return {ColorCodeKind::kCaret, 2, 0};
    if (pos + 8 > end || text[pos + 7] != '^') return code; // incomplete: the caret is a character
    if (text.compare(pos + 1, 6, "oldclr") == 0) return {ColorCodeKind::kOldColor, 8, 0};
    int rgb = 0;
    // Each character shifts in four bits: "^FF8000^" builds 0xF, 0xFF, 0xFF8, and so on up to
    // 0xFF8000.
    for (size_t i = pos + 1; i < pos + 7; ++i) rgb = rgb << 4 | HexDigit(text[i]);
    return {ColorCodeKind::kColor, 8, rgb};
}

Graphics::Graphics() = default;

Graphics::Graphics(Image* dest)
{
    m_destImage = dest;
    m_clipRect = WholeImage(dest);
}

// Only the GraphicsState base is copied; the new object's saved-state stack starts empty.
Graphics::Graphics(const Graphics& other)
    : GraphicsState(other)
{
}

Graphics& Graphics::operator=(const Graphics& other)
{
    // Only the state part is assigned, so this object keeps its own stack of saved states.
    if (this != &other) static_cast<GraphicsState&>(*this) = other;
    return *this;
}

Graphics::Graphics(const GraphicsState& state)
    : GraphicsState(state)
{
}

// Pushes a sliced copy of the whole state: destination, translation, scale, clip, colour, font
// pointer and modes.
void Graphics::PushState() { m_stateStack.push_back(*this); }

// Restoring assigns only the GraphicsState base, so the stack is left alone until the pop that
// follows.
void Graphics::PopState()
{
    if (m_stateStack.empty()) return;
    static_cast<GraphicsState&>(*this) = m_stateStack.back();
    m_stateStack.pop_back();
}

// This only stores the values. Of the drawing calls, only the image paths read the scale;
// rectangles and lines ignore it.
void Graphics::SetScale(float scaleX, float scaleY, float origX, float origY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_scaleOrigX = origX;
    m_scaleOrigY = origY;
}

// Translated coordinates are truncated to int: with m_transX 10.7 and x 5, the rectangle starts at
// 15.
void Graphics::ClipRect(int x, int y, int width, int height)
{
    m_clipRect = m_clipRect.Intersection(Rect(int(x + m_transX), int(y + m_transY), width, height));
}

// Unlike ClipRect, this can widen the clip again, but never beyond the destination image.
void Graphics::SetClipRect(const Rect& rect)
{
    m_clipRect = Rect(int(rect.x + m_transX), int(rect.y + m_transY), rect.width, rect.height)
                     .Intersection(WholeImage(m_destImage));
}

// An area that clipping empties never reaches the destination, so primitives only ever see
// rectangles that are not empty.
void Graphics::FillRect(int x, int y, int width, int height)
{
    if (!m_destImage || m_color.alpha == 0) return;
    const Rect r = Rect(int(x + m_transX), int(y + m_transY), width, height).Intersection(m_clipRect);
    if (r.IsEmpty()) return;
    m_destImage->FillRect(r, m_color, m_drawMode);
}

// The outline covers (width + 1) by (height + 1) pixels, so a 4 by 3 rectangle at (0,0) touches
// pixels 0..4 by 0..3.
void Graphics::DrawRect(int x, int y, int width, int height)
{
    if (!m_destImage || m_color.alpha == 0 || width < 0 || height < 0) return;
    const Rect outline(int(x + m_transX), int(y + m_transY), width + 1, height + 1);
    // The outline equals its intersection with the clip only when it lies wholly inside. Only then
    // does one destination call draw it.
    if (outline.Intersection(m_clipRect) == outline) {
        m_destImage->DrawRect(Rect(outline.x, outline.y, width, height), m_color, m_drawMode);
        return;
    }
    // Otherwise it draws up to four one-pixel bars, each translated and clipped again by FillRect:
    // top (0,0,5,1), bottom (0,3,5,1), left (0,1,1,2), right (4,1,1,2). The `height > 0` and
    // `width > 0` tests keep a flat or thin rectangle from filling one row or column twice.
    FillRect(x, y, width + 1, 1);
    if (height > 0) FillRect(x, y + height, width + 1, 1);
    FillRect(x, y + 1, 1, height - 1);
    if (width > 0) FillRect(x + width, y + 1, 1, height - 1);
}

// There is no alpha test here, because clearing ignores the colour.
void Graphics::ClearRect(int x, int y, int width, int height)
{
    if (!m_destImage) return;
    const Rect r = Rect(int(x + m_transX), int(y + m_transY), width, height).Intersection(m_clipRect);
    if (!r.IsEmpty()) m_destImage->ClearRect(r);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    // Unlike rectangles, line ends keep the fractional part of the translation.
    if (!m_destImage || m_color.alpha == 0 || m_clipRect.IsEmpty()) return;
    // Translated as real numbers; the destination clips the segment to the clip rectangle.
    m_destImage->DrawLine(x1 + double(m_transX), y1 + double(m_transY), x2 + double(m_transX),
                          y2 + double(m_transY), m_color, m_drawMode, m_clipRect);
}

// The callers have already checked that the image and destination are not null and that `srcRect`
// lies inside the image.
void Graphics::DrawImageClipped(Image* image, int x, int y, const Rect& srcRect, bool mirror)
{
    const int dx = int(x + m_transX), dy = int(y + m_transY);
    const Rect dest = Rect(dx, dy, srcRect.width, srcRect.height).Intersection(m_clipRect);
    if (dest.width < 1 || dest.height < 1) return;
    // The source moves by as much as clipping cut from the left and top. With dx -3, a clip
    // starting at 0 and srcRect.x 10 of width 20, dest is (0, 17 wide) and src.x becomes 13.
    Rect src(srcRect.x + (dest.x - dx), srcRect.y + (dest.y - dy), dest.width, dest.height);
    if (mirror) {
        // The columns cut on the left of the destination come from the right of the source.
        src.x = srcRect.x + (dx + srcRect.width) - (dest.x + dest.width);
        m_destImage->BltMirror(image, dest.x, dest.y, src, ImageColor(), m_drawMode);
    } else {
        m_destImage->Blt(image, dest.x, dest.y, src, ImageColor(), m_drawMode);
    }
    // This is reached only when something was blitted, so an image clipped away completely is not
    // marked as drawn.
    image->m_drawn = true;
}

void Graphics::DrawImage(Image* image, int x, int y)
{
    if (!image) return;
    DrawImage(image, x, y, Rect(0, 0, image->m_width, image->m_height));
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& srcRect)
{
    if (!image || !m_destImage || srcRect.IsEmpty()) return;
    // A source rectangle reaching outside the image is refused, not cropped.
    if (srcRect.Intersection(WholeImage(image)) != srcRect) return;
    if (m_scaleX != 1 || m_scaleY != 1) {
        // With origin 100, x 110 and scale 0.5, the position is floor(10 * 0.5 + 100) = 105, and a
        // width of 5 becomes ceil(2.5) = 3.
        const float px = x + m_transX, py = y + m_transY;
        const int sx = int(std::floor((px - m_scaleOrigX) * m_scaleX + m_scaleOrigX));
        const int sy = int(std::floor((py - m_scaleOrigY) * m_scaleY + m_scaleOrigY));
        const int sw = int(std::ceil(srcRect.width * m_scaleX));
        const int sh = int(std::ceil(srcRect.height * m_scaleY));
        const Rect dest(sx, sy, sw, sh);
        if (dest.IsEmpty()) return;
        // In this path clipping is left to the destination, and the image is marked as drawn once
        // the call is made.
        m_destImage->StretchBlt(image, dest, srcRect, m_clipRect, ImageColor(), m_drawMode, m_fastStretch);
        image->m_drawn = true;
        return;
    }
    DrawImageClipped(image, x, y, srcRect, false);
}

void Graphics::DrawImage(Image* image, const Rect& destRect, const Rect& srcRect)
{
    if (!image || !m_destImage || destRect.IsEmpty() || srcRect.IsEmpty()) return;
    if (srcRect.Intersection(WholeImage(image)) != srcRect) return;
    // At equal sizes and unit scale, the exact copy path is taken instead of a stretch.
    if (destRect.width == srcRect.width && destRect.height == srcRect.height && m_scaleX == 1 && m_scaleY == 1) {
        DrawImageClipped(image, destRect.x, destRect.y, srcRect, false);
        return;
    }
    // Here destRect is only translated (truncated to int); the destination stretches it and clips
    // it to m_clipRect.
    const Rect dest(int(destRect.x + m_transX), int(destRect.y + m_transY), destRect.width, destRect.height);
    m_destImage->StretchBlt(image, dest, srcRect, m_clipRect, ImageColor(), m_drawMode, m_fastStretch);
    image->m_drawn = true;
}

void Graphics::DrawImage(Image* image, int x, int y, int width, int height)
{
    if (!image) return;
    DrawImage(image, Rect(x, y, width, height), Rect(0, 0, image->m_width, image->m_height));
}

void Graphics::DrawImageMirror(Image* image, int x, int y, const Rect& srcRect)
{
    if (!image || !m_destImage || srcRect.IsEmpty()) return;
    if (srcRect.Intersection(WholeImage(image)) != srcRect) return;
    // A mirrored image is drawn at its source size whatever the scale.
    DrawImageClipped(image, x, y, srcRect, true);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, double centerX, double centerY)
{
    if (!image) return;
    DrawImageRotated(image, x, y, angle, centerX, centerY, Rect(0, 0, image->m_width, image->m_height));
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, double centerX, double centerY,
                                const Rect& srcRect)
{
    if (!image || !m_destImage || srcRect.IsEmpty()) return;
    if (srcRect.Intersection(WholeImage(image)) != srcRect) return;
    // The position keeps the fractional part of the translation, and clipping is left to the
    // destination.
    m_destImage->BltRotated(image, x + double(m_transX), y + double(m_transY), srcRect, m_clipRect, ImageColor(),
                            m_drawMode, angle, centerX, centerY);
    image->m_drawn = true;
}

void Graphics::DrawCel(Image* image, int x, int y, int cel)
{
    if (!image) return;
    const Rect src = image->GetCelRect(cel);
    // Going through DrawImage means scaling and the source check apply to cels too.
    if (!src.IsEmpty()) DrawImage(image, x, y, src);
}

void Graphics::DrawCel(Image* image, int x, int y, int col, int row)
{
    if (!image || image->m_numCols < 1 || image->m_numRows < 1) return;
    if (col < 0 || row < 0 || col >= image->m_numCols || row >= image->m_numRows) return;
    // Cels are numbered row by row: with 4 columns, col 1 and row 2 give cel 9.
    DrawCel(image, x, y, row * image->m_numCols + col);
}

namespace {
// One observer is shared by every Graphics; SetTextObserver replaces it.
TextDrawObserver* g_textObserver = nullptr;
} // namespace

void Graphics::SetTextObserver(TextDrawObserver* observer) { g_textObserver = observer; }

void Graphics::DrawString(const std::string& text, int x, int y)
{
    if (!m_font) return;
    // Copies: a font draws through this Graphics and may change its colour and clip meanwhile.
    const Color color = m_color;
    const Rect clip = m_clipRect;
    // The observer gets the copied colour, so both of its calls see the colour the text was asked
    // for.
    if (g_textObserver) g_textObserver->BeforeText(*this, text, x, y, color);
    m_font->DrawString(this, x, y, text, color, clip);
    if (g_textObserver) g_textObserver->AfterText(*this, text, x, y, color);
}

int Graphics::DrawTextRun(const std::string& text, int x, int y, int width, int justify, bool draw, int offset,
                          int length, std::optional<Color> oldColorIn)
{
    if (!m_font) return 0;
    const Color oldColor = oldColorIn.value_or(m_color);
    // A negative offset counts as 0 and an offset past the end as the end; a negative length runs
    // to the end.
    const size_t begin = std::min(size_t(std::max(offset, 0)), text.size());
    const size_t end = length < 0 ? text.size() : std::min(text.size(), begin + size_t(length));

    if (justify != -1) {
        const Color before = m_color;
        // This measures first without drawing, using the same oldColor so "^oldclr^" resolves
        // alike. The colour is then restored, because measuring follows the codes and would leave
        // the run's last colour set.
        const int measured = DrawTextRun(text, 0, 0, 0, -1, false, int(begin), int(end - begin), oldColor);
        m_color = before;
        // Any justify other than 0 and -1 right-aligns. With width 100 and measured 40, x moves by
        // 30 when centred and by 60 when right-aligned.
        x += justify == 0 ? (width - measured) / 2 : width - measured;
    }

    int cur = x;
    std::string chunk;
    // Plain characters collect into one string, which is drawn and measured only when the colour
    // changes or the run ends.
    auto flush = [&] {
        if (chunk.empty()) return;
        if (draw) DrawString(chunk, cur, y);
        cur += m_font->StringWidth(chunk);
        chunk.clear();
    };
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c != '^' || !m_writeColoredString) {
            chunk += c;
            continue;
        }
        // Passing `end` means a code cut off by the end of the run counts as a plain caret.
        const ColorCode code = ParseColorCode(text, i, end);
        switch (code.kind) {
        case ColorCodeKind::kNone: chunk += '^'; break;
        // kNone and kCaret both add one caret. The length that follows (1 or 2) is what makes "^^"
        // skip its second caret.
        case ColorCodeKind::kCaret: chunk += '^'; break;
        case ColorCodeKind::kColor:
            flush();
            // A colour code sets only red, green and blue; the alpha stays as it was.
            m_color = Color((code.rgb >> 16) & 0xFF, (code.rgb >> 8) & 0xFF, code.rgb & 0xFF, m_color.alpha);
            break;
        case ColorCodeKind::kOldColor:
            flush();
            m_color = oldColor;
            break;
        }
        i += size_t(code.length) - 1;
    }
    flush();
    // `cur` started after any justification shift, so the result is the text's own width.
    return cur - x;
}

int Graphics::WrapText(const Rect& rect, const std::string& text, int lineSpacing, int justify, bool draw,
                       int* maxWidth, int maxChars, int* lastWidth)
{
    Font* font = m_font;
    if (!font) return 0;
    // Each line starts in whatever colour the previous line left. `start` is both the target of
    // "^oldclr^" and the colour restored at the end.
    const Color start = m_color;
    if (lineSpacing == -1) lineSpacing = font->GetLineSpacing();
    const int ascent = font->GetAscent() - font->GetAscentPadding();
    // A negative incoming width counts as 0.
    const int firstOffset = lastWidth ? std::max(0, *lastWidth) : 0;
    // `maxChars` limits only drawing; layout, widths and height still cover the whole text.
    const size_t drawLimit = maxChars < 0 ? text.size() : std::min(text.size(), size_t(maxChars));

    int baseline = rect.y + ascent;
    int lines = 0, widest = 0, lastLineWidth = 0;

    auto emit = [&](size_t from, size_t to, int width) {
        const int indent = lines == 0 ? firstOffset : 0;
        const int absBaseline = int(baseline + m_transY);
        // Lines whose baseline lies within one line spacing of the clip are drawn. With clip y 0,
        // height 100 and spacing 20, baselines from -20 to 119 qualify; the others are laid out
        // without drawing.
        const bool visible = absBaseline >= m_clipRect.y - lineSpacing &&
                             absBaseline < m_clipRect.y + m_clipRect.height + lineSpacing;
        const size_t last = std::min(to, drawLimit);
        // A line wholly past `drawLimit` draws nothing but still counts for height and widths.
        if (from < last)
            DrawTextRun(text, rect.x + indent, baseline, rect.width - indent, justify, draw && visible, int(from),
                        int(last - from), start);
        widest = std::max(widest, width + indent);
        lastLineWidth = width + indent;
        ++lines;
        baseline += lineSpacing;
    };

    size_t lineStart = 0, i = 0;
    int lineWidth = 0, widthAtBlank = 0, charsOnLine = 0;
    size_t blank = std::string::npos;
    char prev = 0;
    bool wrappedAtEnd = false; // the last line ended by wrapping, not by a line feed
    while (i < text.size()) {
        wrappedAtEnd = false;
        char c = text[i];
        size_t len = 1;
        // Colour codes take no width. "^^" is measured as one caret but skips two characters.
        if (c == '^' && m_writeColoredString) {
            const ColorCode code = ParseColorCode(text, i);
            if (code.kind == ColorCodeKind::kColor || code.kind == ColorCodeKind::kOldColor) {
                i += size_t(code.length); // codes take no width
                continue;
            }
            len = size_t(code.length);
        }
        if (c == '\n') {
            emit(lineStart, i, lineWidth);
            lineStart = ++i;
            lineWidth = charsOnLine = 0;
            blank = std::string::npos;
            prev = 0;
            continue;
        }
        const int available = rect.width - (lines == 0 ? firstOffset : 0);
        // `prev` is 0 at each line start, so no kerning carries across a break.
        const int w = font->CharWidthKern(c, prev);
        // The blank is recorded before the overflow test, so a space that itself overflows becomes
        // the break point.
        if (c == ' ') {
            blank = i;
            widthAtBlank = lineWidth;
        }
        // With a width of 50 and 10 per character, "abc defg" overflows at 'e' (50 + 10 > 50). It
        // breaks at the blank: it emits "abc" with width 30, and 'd' onward is measured again on
        // the next line.
        if (lineWidth + w > available) {
            if (blank == std::string::npos) {
                if (charsOnLine == 0) { // a line always holds at least one character
                    lineWidth += w;
                    i += len;
                }
                emit(lineStart, i, lineWidth);
                lineStart = i;
            } else {
                emit(lineStart, blank, widthAtBlank);
                lineStart = blank + 1;
                while (lineStart < text.size() && text[lineStart] == ' ') ++lineStart;
            }
            i = lineStart;
            lineWidth = charsOnLine = 0;
            blank = std::string::npos;
            prev = 0;
            wrappedAtEnd = true;
            continue;
        }
        lineWidth += w;
        ++charsOnLine;
        prev = c;
        i += len;
    }
    // Wrapping right at the end leaves no line behind; a final line feed does (an empty one).
    if (!(wrappedAtEnd && lineStart >= text.size())) emit(lineStart, text.size(), lineWidth);

    // The colour codes drawn in the lines leave the caller's colour unchanged.
    m_color = start;
    if (maxWidth) *maxWidth = widest;
    if (lastWidth) *lastWidth = lastLineWidth;
    // With ascent 12, descent 4, spacing 18 and 3 lines, this gives 12 + 36 + 4 = 52. Empty text
    // still emits one line, which gives ascent + descent.
    return ascent + (lines - 1) * lineSpacing + font->GetDescent();
}

int Graphics::DrawWrappedText(const Rect& rect, const std::string& text, int lineSpacing, int justify,
                              int* maxWidth, int maxChars, int* lastWidth)
{
    return WrapText(rect, text, lineSpacing, justify, true, maxWidth, maxChars, lastWidth);
}

int Graphics::GetWrappedHeight(int width, const std::string& text, int lineSpacing)
{
    // Measuring still runs each line's colour codes; WrapText restores the colour afterwards.
    return WrapText(Rect(0, 0, width, 0), text, lineSpacing, -1, false, nullptr, -1, nullptr);
}

} // namespace Vel
