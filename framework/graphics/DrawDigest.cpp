// The digest image: each primitive's code and arguments digested and kept with the part of the
// image it can change; and where two lists of primitives differ.
#include "framework/graphics/DrawDigest.h"

#include <algorithm>
#include <cmath>

namespace Vel {

namespace {

// Each primitive digests its own code first, so two kinds of primitive with equal arguments still
// give different digests.
enum Code { kFill = 1, kOutline, kClear, kLine, kBlt, kBltMirror, kStretch, kRotated };

// Packs two ints into one 64-bit value, with a in the high half. Pair(1, 2) is 0x0000000100000002.
// Negative values keep their 32-bit pattern, so Pair(-1, 0) is 0xFFFFFFFF00000000.
uint64_t Pair(int a, int b) { return uint64_t(uint32_t(a)) << 32 | uint32_t(b); }

} // namespace

Digest64 DigestImage::Op(int code, const Color& color, int drawMode)
{
    Digest64 d;
    d.Add(code);
    // All four channels go into one value, red and green in the high half and blue and alpha in
    // the low half.
    d.Add(Pair(color.red << 16 | color.green, color.blue << 16 | color.alpha));
    d.Add(drawMode);
    return d;
}

void DigestImage::AddRect(Digest64& d, const Rect& rect)
{
    d.Add(Pair(rect.x, rect.y));
    d.Add(Pair(rect.width, rect.height));
}

void DigestImage::AddSource(Digest64& d, const Image* src)
{
    if (!src) {
        d.Add(0);
        return;
    }
    // The source is identified by its stamp's id and revision, so drawing the same image after it
    // changed gives a different digest.
    d.Add(src->m_stamp.id);
    d.Add(src->m_stamp.revision);
}

void DigestImage::Keep(const Digest64& op, const Rect& area)
{
    // Each primitive is folded into the whole image's digest and also kept with its area clipped
    // to the image; ChangedArea unions these areas.
    m_digest.Add(op.Value());
    m_ops.push_back({op.Value(), area.Intersection(Rect(0, 0, m_width, m_height))});
}

void DigestImage::FillRect(const Rect& rect, const Color& color, int drawMode)
{
    Digest64 d = Op(kFill, color, drawMode);
    AddRect(d, rect);
    Keep(d, rect);
}

void DigestImage::DrawRect(const Rect& rect, const Color& color, int drawMode)
{
    Digest64 d = Op(kOutline, color, drawMode);
    AddRect(d, rect);
    Keep(d, Rect(rect.x, rect.y, rect.width + 1, rect.height + 1)); // the outline covers one more
}

void DigestImage::ClearRect(const Rect& rect)
{
    Digest64 d = Op(kClear, Color(0, 0, 0, 0), kDrawModeNormal);
    AddRect(d, rect);
    Keep(d, rect);
}

void DigestImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode,
                           const Rect& clip)
{
    Digest64 d = Op(kLine, color, drawMode);
    for (double v : {x1, y1, x2, y2})
        d.Add(v);
    AddRect(d, clip);
    // The pixels whose centres the segment passes near, with a pixel to spare on every side.
    const int left = int(std::floor(std::min(x1, x2))) - 1, top = int(std::floor(std::min(y1, y2))) - 1;
    const int right = int(std::ceil(std::max(x1, x2))) + 2, bottom = int(std::ceil(std::max(y1, y2))) + 2;
    Keep(d, Rect(left, top, right - left, bottom - top).Intersection(clip));
}

void DigestImage::Blt(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode)
{
    KeepBlt(kBlt, src, x, y, srcRect, color, drawMode);
}

void DigestImage::BltMirror(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode)
{
    KeepBlt(kBltMirror, src, x, y, srcRect, color, drawMode);
}

void DigestImage::KeepBlt(int code, const Image* src, int x, int y, const Rect& srcRect, const Color& color,
                          int drawMode)
{
    Digest64 d = Op(code, color, drawMode);
    AddSource(d, src);
    d.Add(Pair(x, y));
    AddRect(d, srcRect);
    // The area is the destination rectangle at (x, y) with the source rectangle's size.
    Keep(d, Rect(x, y, srcRect.width, srcRect.height));
}

void DigestImage::StretchBlt(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                             const Color& color, int drawMode, bool fastStretch)
{
    Digest64 d = Op(kStretch, color, drawMode);
    AddSource(d, src);
    AddRect(d, destRect);
    AddRect(d, srcRect);
    AddRect(d, clip);
    d.Add(int(fastStretch));
    Keep(d, destRect.Intersection(clip));
}

void DigestImage::BltRotated(Image* src, double x, double y, const Rect& srcRect, const Rect& clip,
                             const Color& color, int drawMode, double angle, double centerX, double centerY)
{
    Digest64 d = Op(kRotated, color, drawMode);
    AddSource(d, src);
    for (double v : {x, y, angle, centerX, centerY})
        d.Add(v);
    AddRect(d, srcRect);
    AddRect(d, clip);
    Keep(d, clip); // wherever the turned picture may land inside its clip
}

Rect ChangedArea(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after)
{
    Rect area;
    // With equal counts, primitives are compared pairwise. Each differing pair adds both its old
    // and its new area, since the old pixels must be redrawn and the new ones appear.
    if (before.size() == after.size()) {
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i].digest != after[i].digest)
                area = area.Union(before[i].area).Union(after[i].area);
        return area;
    }
    // Primitives came or went: what lies between the common start and the common end changed.
    size_t head = 0;
    const size_t shorter = std::min(before.size(), after.size());
    while (head < shorter && before[head].digest == after[head].digest)
        ++head;
    size_t tail = 0;
    // The common end is counted only within what the common start left of the shorter list, so the
    // two never overlap. For before A B C and after A X Y C, head is 1 and tail is 1. The changed
    // areas are B's and those of X and Y.
    while (tail < shorter - head
           && before[before.size() - 1 - tail].digest == after[after.size() - 1 - tail].digest)
        ++tail;
    for (size_t i = head; i < before.size() - tail; ++i)
        area = area.Union(before[i].area);
    for (size_t i = head; i < after.size() - tail; ++i)
        area = area.Union(after[i].area);
    return area;
}

} // namespace Vel
