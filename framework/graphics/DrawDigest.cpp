// The digest image: each primitive adds a code of its own and all its arguments.
#include "framework/graphics/DrawDigest.h"

namespace Vel {

namespace {

enum Op { kFill = 1, kOutline, kClear, kLine, kBlt, kBltMirror, kStretch, kRotated };

} // namespace

void DigestImage::AddOp(int op, const Color& color, int drawMode)
{
    m_digest.Add(op);
    m_digest.Add(uint64_t(uint32_t(color.red)) << 48 ^ uint64_t(uint32_t(color.green)) << 32
                 ^ uint64_t(uint32_t(color.blue)) << 16 ^ uint64_t(uint32_t(color.alpha)));
    m_digest.Add(drawMode);
}

void DigestImage::AddRect(const Rect& rect)
{
    m_digest.Add(uint64_t(uint32_t(rect.x)) << 32 | uint32_t(rect.y));
    m_digest.Add(uint64_t(uint32_t(rect.width)) << 32 | uint32_t(rect.height));
}

void DigestImage::AddSource(const Image* src)
{
    if (!src) {
        m_digest.Add(0);
        return;
    }
    m_digest.Add(src->m_stamp.id);
    m_digest.Add(src->m_stamp.revision);
}

void DigestImage::FillRect(const Rect& rect, const Color& color, int drawMode)
{
    AddOp(kFill, color, drawMode);
    AddRect(rect);
}

void DigestImage::DrawRect(const Rect& rect, const Color& color, int drawMode)
{
    AddOp(kOutline, color, drawMode);
    AddRect(rect);
}

void DigestImage::ClearRect(const Rect& rect)
{
    AddOp(kClear, Color(0, 0, 0, 0), kDrawModeNormal);
    AddRect(rect);
}

void DigestImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode,
                           const Rect& clip)
{
    AddOp(kLine, color, drawMode);
    for (double v : {x1, y1, x2, y2})
        m_digest.Add(v);
    AddRect(clip);
}

void DigestImage::Blt(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode)
{
    AddOp(kBlt, color, drawMode);
    AddSource(src);
    m_digest.Add(uint64_t(uint32_t(x)) << 32 | uint32_t(y));
    AddRect(srcRect);
}

void DigestImage::BltMirror(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode)
{
    AddOp(kBltMirror, color, drawMode);
    AddSource(src);
    m_digest.Add(uint64_t(uint32_t(x)) << 32 | uint32_t(y));
    AddRect(srcRect);
}

void DigestImage::StretchBlt(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                             const Color& color, int drawMode, bool fastStretch)
{
    AddOp(kStretch, color, drawMode);
    AddSource(src);
    AddRect(destRect);
    AddRect(srcRect);
    AddRect(clip);
    m_digest.Add(int(fastStretch));
}

void DigestImage::BltRotated(Image* src, double x, double y, const Rect& srcRect, const Rect& clip,
                             const Color& color, int drawMode, double angle, double centerX, double centerY)
{
    AddOp(kRotated, color, drawMode);
    AddSource(src);
    for (double v : {x, y, angle, centerX, centerY})
        m_digest.Add(v);
    AddRect(srcRect);
    AddRect(clip);
}

} // namespace Vel
