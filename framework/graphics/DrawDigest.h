// Digests for telling whether a picture changed without drawing it: a 64-bit running digest of
// values, and an image that keeps no pixels but adds every primitive drawn on it to one.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/graphics/Image.h"

namespace Vel {

// A running 64-bit digest. Each step is a bijection of the state for a given value, so a change
// of any single value always changes the result; several changes cancelling out is left to
// chance (2^-64).
class Digest64 {
public:
    void Add(uint64_t v)
    {
        m_value = (m_value ^ v) * 0x100000001b3ull;
        m_value ^= m_value >> 29;
    }
    void Add(int64_t v) { Add(uint64_t(v)); }
    void Add(int v) { Add(uint64_t(int64_t(v))); }
    void Add(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Add(bits);
    }
    // The size first, so that where one run of bytes ends and the next begins counts.
    void Add(const void* data, size_t size)
    {
        Add(uint64_t(size));
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; size -= 8, p += 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            Add(word);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, size);
        Add(tail);
    }
    void Add(std::string_view s) { Add(s.data(), s.size()); }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 0xcbf29ce484222325ull;
};

// One primitive drawn on a digest image: the digest of its code and arguments, and the part of
// the image it can change.
struct DrawOp {
    uint64_t digest = 0;
    Rect area;
    bool operator==(const DrawOp&) const = default;
};

// Draw a picture on it through a Graphics as on a screen image of the same size: the digest
// then stands for the picture. Two drawings that make the same calls with the same arguments
// on the same source pixels (image stamps) give the same digest and the same pixels; any other
// drawing almost surely another digest. What the Graphics clips away never reaches it, so a
// change outside the image does not count. It also keeps the list of primitives, so that two
// drawings can tell where they differ (ChangedArea).
class DigestImage : public Image {
public:
    DigestImage(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    uint64_t Value() const { return m_digest.Value(); }
    const std::vector<DrawOp>& Ops() const { return m_ops; }
    void Reset()
    {
        m_digest = Digest64();
        m_ops.clear();
    }

    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void DrawRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode,
                  const Rect& clip) override;
    void Blt(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode) override;
    void BltMirror(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode) override;
    void StretchBlt(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                    int drawMode, bool fastStretch) override;
    void BltRotated(Image* src, double x, double y, const Rect& srcRect, const Rect& clip, const Color& color,
                    int drawMode, double angle, double centerX, double centerY) override;

private:
    static Digest64 Op(int code, const Color& color, int drawMode);
    static void AddRect(Digest64& d, const Rect& rect);
    static void AddSource(Digest64& d, const Image* src);
    void Keep(const Digest64& op, const Rect& area);
    void KeepBlt(int code, const Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode);

    Digest64 m_digest;
    std::vector<DrawOp> m_ops;
};

// The part of the picture that differs between two drawings' primitives: what the primitives
// that differ can change, before and after. Repainting it (every primitive, clipped to it, in
// order) turns the first picture into the second. Empty when they are the same.
Rect ChangedArea(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after);

} // namespace Vel
