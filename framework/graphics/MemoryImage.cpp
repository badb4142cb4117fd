// Memory images: pixel storage with its guard word, alpha flags, palettising, the run-length
// tables for fast blitting, and the software drawing primitives.
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/graphics/PixelOps.h"
#include "framework/graphics/PixelSimd.h"

namespace Vel {

namespace Pixel {

// 65536 entries indexed by destination alpha << 8 | source alpha. Each holds the resulting alpha
// in its low byte and the source's share of the colour in its high byte. Example: da = 255 gives a
// = 255 and w = sa; da = 0 and sa = 128 give a = 128 and w = 255. Built once, on the first call,
// and never freed.
const uint16_t* BlendTable()
{
    static const uint16_t* table = [] {
        auto* t = new uint16_t[65536];
        for (uint32_t da = 0; da < 256; ++da) {
            for (uint32_t sa = 0; sa < 256; ++sa) {
                const uint32_t a = da + (255 - da) * sa / 255;
                const uint32_t w = a == 0 ? 0 : sa * 255 / a;
                t[da << 8 | sa] = uint16_t(w << 8 | a);
            }
        }
        return t;
    }();
    return table;
}

} // namespace Pixel

namespace {

// Callers may pass channels outside 0..255; the blend tables index by the packed bytes.
uint32_t ClampedPacked(const Color& c)
{
    // A red of 300 becomes 255 and an alpha of -5 becomes 0 before packing.
    return Color(std::clamp(c.red, 0, 255), std::clamp(c.green, 0, 255), std::clamp(c.blue, 0, 255),
                 std::clamp(c.alpha, 0, 255)).ToPacked();
}

enum OpacityClass : uint8_t { kTransparent, kOpaque, kPartial };

inline uint8_t OpacityOf(uint32_t p)
{
    const uint32_t a = p >> 24;
    return a == 0 ? kTransparent : a == 255 ? kOpaque : kPartial;
}

// 1 when the pixel adds anything in additive mode, else 0.
inline uint8_t AdditiveClassOf(uint32_t p) { return Pixel::AdditiveAmount(p) != 0; }

// For each pixel, counts how many pixels from it to the right end of its row share its class,
// capped at 255. Classes A A A B give 3 2 1 1. Scanning right to left makes each count the one to
// its right plus 1. In a longer run every pixel beyond 255 also reads 255, so a reader steps 255
// and reads again.
template <class ClassFn>
void BuildRunLengths(const uint32_t* bits, int width, int height, std::vector<uint8_t>& out, ClassFn classOf)
{
    out.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = bits + size_t(y) * width;
        uint8_t* runs = out.data() + size_t(y) * width;
        int run = 0;
        uint8_t cls = 0;
        for (int x = width - 1; x >= 0; --x) {
            const uint8_t c = classOf(row[x]);
            run = (x == width - 1 || c != cls) ? 1 : std::min(run + 1, 255);
            cls = c;
            runs[x] = uint8_t(run);
        }
    }
}

Rect Bounds(const Image& image) { return Rect(0, 0, image.m_width, image.m_height); }

// Unlike DimensionsOk, zero sizes are allowed: an image may be 0 × 0.
bool ValidSize(int w, int h) { return w >= 0 && h >= 0 && w <= kMaxImageDimension && h <= kMaxImageDimension; }

// Runs of pixels through one formula, four at a time where SSE2 is there.
void BlendRunNormal(const uint32_t* s, uint32_t* d, int n, const uint16_t* table)
{
    // Four pixels per step where SIMD is built in; the scalar loop handles the rest, or all of
    // them without it.
    int j = 0;
#ifdef VEL_PIXEL_SIMD
    for (; j + 4 <= n; j += 4) Pixel::Store4(d + j, Pixel::BlendNormal4(Pixel::Load4(s + j), Pixel::Load4(d + j)));
#endif
    for (; j < n; ++j) d[j] = Pixel::BlendNormal(s[j], d[j], table);
}

void BlendRunAdditive(const uint32_t* s, uint32_t* d, int n)
{
    int j = 0;
#ifdef VEL_PIXEL_SIMD
    for (; j + 4 <= n; j += 4) Pixel::Store4(d + j, Pixel::BlendAdditive4(Pixel::Load4(s + j), Pixel::Load4(d + j)));
#endif
    for (; j < n; ++j) d[j] = Pixel::BlendAdditive(s[j], d[j]);
}

// The tint `k` is multiplied into each source pixel before the blend chosen by drawMode.
void BlendRunModulated(const uint32_t* s, uint32_t* d, int n, uint32_t k, int drawMode, const uint16_t* table)
{
    int j = 0;
#ifdef VEL_PIXEL_SIMD
    const __m128i kk = _mm_set1_epi32(int(k));
    if (drawMode == kDrawModeAdditive) {
        for (; j + 4 <= n; j += 4)
            Pixel::Store4(d + j, Pixel::BlendAdditive4(Pixel::Modulate4(Pixel::Load4(s + j), kk), Pixel::Load4(d + j)));
    } else {
        for (; j + 4 <= n; j += 4)
            Pixel::Store4(d + j, Pixel::BlendNormal4(Pixel::Modulate4(Pixel::Load4(s + j), kk), Pixel::Load4(d + j)));
    }
#endif
    for (; j < n; ++j) d[j] = Pixel::Blend(Pixel::Modulate(s[j], k), d[j], drawMode, table);
}

// A fill colour over n pixels.
void FillRunNormal(uint32_t s, uint32_t* d, int n, const uint16_t* table)
{
    int j = 0;
#ifdef VEL_PIXEL_SIMD
    const __m128i ss = _mm_set1_epi32(int(s));
    for (; j + 4 <= n; j += 4) Pixel::Store4(d + j, Pixel::BlendNormal4(ss, Pixel::Load4(d + j)));
#endif
    for (; j < n; ++j) d[j] = Pixel::BlendPartial(s, d[j], table);
}

void FillRunAdditive(uint32_t amount, uint32_t* d, int n)
{
    int j = 0;
#ifdef VEL_PIXEL_SIMD
    const __m128i aa = _mm_set1_epi32(int(amount));
    for (; j + 4 <= n; j += 4) Pixel::Store4(d + j, _mm_adds_epu8(Pixel::Load4(d + j), aa));
#endif
    for (; j < n; ++j) d[j] = Pixel::AddSaturate(amount, d[j]);
}

// Parametric clipping of a segment to `area`, whose right and bottom bounds are the last pixel
// inside; false when nothing of it is inside.
bool ClipSegment(const Rect& area, double& x1, double& y1, double& x2, double& y2)
{
    const double left = area.x, top = area.y;
    const double right = double(area.x) + area.width - 1, bottom = double(area.y) + area.height - 1;
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false; // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    // An end inside stays exactly as it was.
    const double ax = t0 > 0 ? x1 + t0 * dx : x1, ay = t0 > 0 ? y1 + t0 * dy : y1;
    // Likewise, the far end moves only when the segment leaves the area.
    if (t1 < 1) {
        x2 = x1 + t1 * dx;
        y2 = y1 + t1 * dy;
    }
    x1 = ax;
    y1 = ay;
    return true;
}

// The clipped blit: where (x, y) and srcRect overlap both images.
struct BlitArea {
    int dx, dy, sx, sy, w, h;
};

// Clips srcRect to the source, moves the destination by the same amount, clips that to the
// destination, then moves the source back. For srcRect (-2, 0, 10, 5) on an 8-wide source: s = (0,
// 0, 8, 5), and the destination starts at x + 2.
bool ClipBlit(const MemoryImage& dst, const Image& src, int x, int y, const Rect& srcRect, BlitArea& area)
{
    const Rect s = srcRect.Intersection(Bounds(src));
    if (s.IsEmpty()) return false;
    const int dx = x + (s.x - srcRect.x);
    const int dy = y + (s.y - srcRect.y);
    const Rect d = Rect(dx, dy, s.width, s.height).Intersection(Bounds(dst));
    if (d.IsEmpty()) return false;
    area = {d.x, d.y, s.x + (d.x - dx), s.y + (d.y - dy), d.width, d.height};
    return true;
}

} // namespace

// Image's copy constructor runs, then operator= copies the pixel storage and flags as well.
MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other)
{
    *this = other;
}

MemoryImage& MemoryImage::operator=(const MemoryImage& other)
{
    if (this == &other) return *this;
    Image::operator=(other);
    m_bits.clear();
    // Dropped first, so no compact form of the old content survives into the copy.
    DropCompactForms();
    // A source that holds only its compact form is copied in that form, without rebuilding 32-bit
    // pixels.
    if (other.m_bits.empty() && (other.m_runCoded || other.m_palletized)) {
        // The compact form is copied as it is: a copy costs no more memory than the original.
        m_width = other.m_width;
        m_height = other.m_height;
        m_palletized = other.m_palletized;
        m_colorIndices = other.m_colorIndices;
        std::copy(std::begin(other.m_colorTable), std::end(other.m_colorTable), m_colorTable);
        m_runCoded = other.m_runCoded;
        m_runRows = other.m_runRows;
        m_runSpans = other.m_runSpans;
        m_runPixels = other.m_runPixels;
        m_runClear = other.m_runClear;
        // m_bits is empty here, so BitsChanged bumps the counters but keeps the compact forms just
        // copied.
        BitsChanged();
    } else if (const uint32_t* bits = other.GetBits()) {
        SetBits(bits, other.m_width, other.m_height, false);
    }
    // Copied after SetBits, so they replace anything set while copying the pixels.
    m_hasTrans = other.m_hasTrans;
    m_hasAlpha = other.m_hasAlpha;
    m_isVolatile = other.m_isVolatile;
    m_forcedMode = other.m_forcedMode;
    m_purgeBits = other.m_purgeBits;
    m_wantPal = other.m_wantPal;
    m_app = other.m_app;
    return *this;
}

// Allocates width × height zero words (transparent black) plus the guard slot. An invalid size
// leaves a 0 × 0 image and returns false.
bool MemoryImage::Create(int width, int height)
{
    m_bits.clear();
    DropCompactForms();
    if (!ValidSize(width, height)) {
        m_width = m_height = 0;
        BitsChanged();
        return false;
    }
    m_width = width;
    m_height = height;
    m_bits.assign(size_t(width) * height + 1, 0);
    WriteGuard();
    // All pixels start with alpha 0, so the image is marked as having transparency.
    m_hasTrans = true;
    m_hasAlpha = true;
    BitsChanged();
    return true;
}

bool MemoryImage::SetBits(const uint32_t* pixels, int width, int height, bool commit)
{
    (void)commit; // the software display draws from the memory copy; nothing to hand over
    // Null pixels are accepted only for an empty image. ValidSize bounds both sides, so width *
    // height cannot overflow.
    if (!ValidSize(width, height) || (!pixels && width * height > 0)) return false;
    DropCompactForms();
    const size_t count = size_t(width) * height;
    // An image of the same size reuses its buffer instead of reallocating.
    if (m_width != width || m_height != height || m_bits.size() != count + 1) m_bits.assign(count + 1, 0);
    m_width = width;
    m_height = height;
    if (count) std::memcpy(m_bits.data(), pixels, count * sizeof(uint32_t));
    WriteGuard();
    BitsChanged();
    return true;
}

bool MemoryImage::TakeBits(std::vector<uint32_t>&& pixels, int width, int height)
{
    // Negative sides count as zero here, so the product cannot wrap before ValidSize refuses them.
    const size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    if (!ValidSize(width, height) || pixels.size() != count) return false;
    DropCompactForms();
    m_bits = std::move(pixels);
    // The vector's size must equal the area exactly; the guard goes after the last pixel.
    m_bits.push_back(0); // the guard word's slot
    m_width = width;
    m_height = height;
    WriteGuard();
    BitsChanged();
    return true;
}

void MemoryImage::WriteGuard()
{
    if (!m_bits.empty()) m_bits.back() = kImageGuardWord;
}

bool MemoryImage::CheckGuard() const
{
    // An image held only in compact form has no 32-bit buffer and so no guard to check.
    if ((m_palletized || m_runCoded) && m_bits.empty()) return true;
    return m_bits.empty() ? m_width * m_height == 0 : m_bits.back() == kImageGuardWord;
}

// Rebuilds 32-bit pixels from the run-coded or palette form. The compact form is kept, so drawing
// can still use it; it goes only when BitsChanged later sees the bits.
bool MemoryImage::EnsureBits()
{
    if (!m_bits.empty()) return true;
    if ((!m_palletized && !m_runCoded) || m_width * m_height == 0) return false;
    const size_t count = size_t(m_width) * m_height;
    m_bits.resize(count + 1);
    if (m_runCoded) {
        for (int y = 0; y < m_height; ++y) ExpandRow(y, 0, m_width, m_bits.data() + size_t(y) * m_width);
    } else {
        for (size_t i = 0; i < count; ++i) m_bits[i] = m_colorTable[m_colorIndices[i]];
    }
    WriteGuard();
    return true;
}

void MemoryImage::DropCompactForms()
{
    m_indexedColours.reset();
    m_palletized = false;
    // Swapping with an empty vector frees the memory, which clear() would keep.
    std::vector<uint8_t>().swap(m_colorIndices);
    m_runCoded = false;
    std::vector<uint32_t>().swap(m_runRows);
    std::vector<RunSpan>().swap(m_runSpans);
    std::vector<uint32_t>().swap(m_runPixels);
}

// Writes `w` pixels of row `sy`, starting at column `sx`, from the compact form. A palette image
// looks up each index. A run-coded row is first filled with the clear value, then overlaid with
// the spans.
void MemoryImage::ExpandRow(int sy, int sx, int w, uint32_t* out) const
{
    if (m_palletized) {
        const uint8_t* in = m_colorIndices.data() + size_t(sy) * m_width + sx;
        for (int i = 0; i < w; ++i) out[i] = m_colorTable[in[i]];
        return;
    }
    std::fill(out, out + w, m_runClear);
    const RunSpan* span = m_runSpans.data() + m_runRows[size_t(sy)];
    const RunSpan* last = m_runSpans.data() + m_runRows[size_t(sy) + 1];
    // Spans in a row are ordered by x, so this halves to the first span ending after sx. With
    // spans [0,5) and [10,20) and sx = 7, the first is skipped and copying starts with [10,20).
    span = std::partition_point(span, last, [sx](const RunSpan& r) { return r.x + (r.length & ~kPartialSpan) <= sx; });
    for (; span != last && span->x < sx + w; ++span) {
        const int a = std::max<int>(span->x, sx);
        const int b = std::min<int>(span->x + (span->length & ~kPartialSpan), sx + w);
        std::memcpy(out + (a - sx), m_runPixels.data() + span->offset + (a - span->x), size_t(b - a) * 4);
    }
}

void MemoryImage::CopyArea(const Rect& area, MemoryImage& out) const
{
    // The area must lie inside this image. If Create refuses the size, GetBits gives null and
    // `out` stays empty.
    out.Create(area.width, area.height);
    uint32_t* bits = out.GetBits();
    if (!bits) return;
    for (int row = 0; row < area.height; ++row)
        ExpandRow(area.y + row, area.x, area.width, bits + size_t(row) * area.width);
    out.BitsChanged();
}

uint32_t* MemoryImage::GetBits()
{
    // Null for an empty image. Otherwise the pixels may be rebuilt from the compact form first.
    if (m_width <= 0 || m_height <= 0) return nullptr;
    return EnsureBits() ? m_bits.data() : nullptr;
}

void MemoryImage::BitsChanged()
{
    // m_bitsChangedCount is what the run-length caches and the tinted colour cache compare
    // against.
    ++m_bitsChangedCount;
    ++m_stamp.revision;
    m_bitsChanged = true;
    // Written pixels make the colour table and the spans stale; the bits are the truth from now on.
    if ((m_palletized || m_runCoded) && !m_bits.empty()) DropCompactForms();
}

// Takes both flags from whichever form holds the image: spans, palette indices or 32-bit pixels.
void MemoryImage::RecomputeAlphaFlags()
{
    m_hasTrans = false;
    m_hasAlpha = false;
    if (m_runCoded && m_bits.empty()) {
        // The gaps between the spans are the transparent pixels.
        size_t covered = 0;
        for (const RunSpan& span : m_runSpans) {
            covered += span.length & ~kPartialSpan;
            m_hasAlpha = m_hasAlpha || (span.length & kPartialSpan) != 0;
        }
        // For example, 10 × 10 spans covering 90 pixels leave 10 clear pixels, so m_hasTrans is
        // set.
        m_hasTrans = covered < size_t(m_width) * m_height;
        return;
    }
    if (m_palletized && m_bits.empty()) {
        for (uint8_t index : m_colorIndices) {
            const uint32_t a = m_colorTable[index] >> 24;
            m_hasTrans = m_hasTrans || a == 0;
            m_hasAlpha = m_hasAlpha || (a != 0 && a != 255);
        }
        return;
    }
    const uint32_t* bits = GetBits();
    if (!bits) return;
    const size_t count = size_t(m_width) * m_height;
    // Most pictures are opaque over long stretches: a block whose alphas are all 255 is passed
    // over with one AND of its pixels, which the compiler does many at a time; only the other
    // blocks are looked at pixel by pixel.
    constexpr size_t kBlock = 64;
    // Stops as soon as both flags are set, since nothing more can change.
    for (size_t start = 0; start < count && !(m_hasTrans && m_hasAlpha); start += kBlock) {
        const size_t end = std::min(count, start + kBlock);
        if (end - start == kBlock) { // a whole block: a loop of fixed length, which is vectorised
            uint32_t all = 0xFF000000u;
            for (size_t i = 0; i < kBlock; ++i) all &= bits[start + i];
            // A block with any non-opaque pixel, or a shorter last block, is still scanned pixel
            // by pixel.
            if ((all >> 24) == 255) continue;
        }
        for (size_t i = start; i < end; ++i) {
            const uint32_t a = bits[i] >> 24;
            if (a == 0) m_hasTrans = true;
            else if (a != 255) m_hasAlpha = true;
        }
    }
}

// On success the 32-bit pixels are replaced by one index byte per pixel and a 256-entry table.
// More than 256 distinct values returns false and leaves the image unchanged.
bool MemoryImage::Palletize()
{
    if (m_palletized) return true;
    const uint32_t* bits = GetBits();
    if (!bits) return false;
    const size_t count = size_t(m_width) * m_height;
    // Distinct values go into a small open-addressed hash (at most 256 of 1024 slots used, so
    // probes stay short); a 257th ends the attempt. Font sheets, whose anti-aliased edges
    // change value at almost every pixel, made a sorted-table search the cost of loading them.
    constexpr uint32_t kSlotBits = 10;
    constexpr uint32_t kSlots = 1u << kSlotBits;
    uint32_t keys[kSlots];
    int16_t slotIndex[kSlots];
    std::fill(std::begin(slotIndex), std::end(slotIndex), int16_t(-1));
    auto slotOf = [&](uint32_t p) {
        // Multiplies, keeps the top 10 bits as the slot, then probes linearly, wrapping with the
        // mask.
        uint32_t h = (p * 0x9E3779B1u) >> (32 - kSlotBits);
        while (slotIndex[h] >= 0 && keys[h] != p) h = (h + 1) & (kSlots - 1);
        return h;
    };
    uint32_t table[256];
    int used = 0;
    // Sprite and font sheets are mostly long runs of their clear background, so a pixel equal
    // to the one before is skipped.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = bits[i];
        if (i > 0 && p == bits[i - 1]) continue;
        const uint32_t h = slotOf(p);
        // A value already in the table.
        if (slotIndex[h] >= 0) continue;
        if (used == 256) return false;
        keys[h] = p;
        slotIndex[h] = int16_t(used);
        table[used++] = p;
    }
    // The table is kept in ascending order, so equal pictures get equal tables.
    std::sort(table, table + used);
    // After sorting, each slot is pointed at its value's new position in the table.
    for (int i = 0; i < used; ++i) slotIndex[slotOf(table[i])] = int16_t(i);
    std::vector<uint8_t> indices(count);
    uint8_t index = 0;
    for (size_t i = 0; i < count; ++i) {
        // A repeat of the previous pixel reuses its index without probing.
        if (i == 0 || bits[i] != bits[i - 1]) index = uint8_t(slotIndex[slotOf(bits[i])]);
        indices[i] = index;
    }
    // Unused table entries are zero.
    std::fill(std::begin(m_colorTable), std::end(m_colorTable), 0u);
    std::copy(table, table + used, m_colorTable);
    // DropCompactForms clears m_palletized and the tinted colour cache, so the new form is stored
    // only after it.
    DropCompactForms();
    m_colorIndices = std::move(indices);
    m_palletized = true;
    // The 32-bit pixels are freed; GetBits rebuilds them from the indices when needed.
    std::vector<uint32_t>().swap(m_bits);
    return true;
}

namespace {

// Calls span(x, length, partial) for each maximal run of one row's pixels that are not fully
// transparent and share their opacity class.
template <class SpanFn> void ForEachSpan(const uint32_t* row, int width, SpanFn span)
{
    int x = 0;
    while (x < width) {
        const uint8_t cls = OpacityOf(row[x]);
        int end = x + 1;
        while (end < width && OpacityOf(row[end]) == cls) ++end;
        if (cls != kTransparent) span(x, end - x, cls == kPartial);
        x = end;
    }
}

} // namespace

// The bytes the run-coded form takes, or would take if built: a row table of height + 1 entries
// plus spans and pixels. It counts without building, expanding a palette image one row at a time.
// It does not check RunCode's rule on clear pixels.
size_t MemoryImage::RunCodedBytes() const
{
    if (m_runCoded) return m_runRows.size() * 4 + m_runSpans.size() * sizeof(RunSpan) + m_runPixels.size() * 4;
    if (m_width <= 0 || m_height <= 0 || (m_bits.empty() && !m_palletized)) return 0;
    std::vector<uint32_t> expanded(m_bits.empty() ? size_t(m_width) : 0);
    size_t spans = 0, pixels = 0;
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* row = m_bits.data() + size_t(y) * m_width;
        if (m_bits.empty()) {
            ExpandRow(y, 0, m_width, expanded.data());
            row = expanded.data();
        }
        ForEachSpan(row, m_width, [&](int, int length, bool) {
            ++spans;
            pixels += size_t(length);
        });
    }
    return (size_t(m_height) + 1) * 4 + spans * sizeof(RunSpan) + pixels * 4;
}

size_t MemoryImage::PixelBytes() const
{
    // Counts capacities, not sizes, so memory that is reserved but unused is included.
    return m_bits.capacity() * 4 + m_colorIndices.capacity() + m_runRows.capacity() * 4
           + m_runSpans.capacity() * sizeof(RunSpan) + m_runPixels.capacity() * 4 + m_rlAlphaData.capacity()
           + m_rlAdditiveData.capacity();
}

// Stores only the pixels that are not fully transparent, as spans per row. All clear pixels must
// have one value, because the gaps expand to the single m_runClear.
bool MemoryImage::RunCode()
{
    if (m_runCoded) {
        std::vector<uint32_t>().swap(m_bits); // a rebuilt copy for reading goes again
        return true;
    }
    const uint32_t* bits = GetBits();
    if (!bits) return false;
    const size_t count = size_t(m_width) * m_height;
    const uint32_t* clear = std::find_if(bits, bits + count, [](uint32_t p) { return (p >> 24) == 0; });
    const uint32_t clearValue = clear == bits + count ? 0 : *clear;
    // An image holding both 0x00000000 and 0x00FFFFFF is refused, since its gaps could not expand
    // to both.
    if (std::any_of(clear, bits + count, [&](uint32_t p) { return (p >> 24) == 0 && p != clearValue; }))
        return false;
    // Counted first, so that the tables are allocated once at their final size.
    size_t spanCount = 0, pixelCount = 0;
    for (int y = 0; y < m_height; ++y)
        ForEachSpan(bits + size_t(y) * m_width, m_width, [&](int, int length, bool) {
            ++spanCount;
            pixelCount += size_t(length);
        });
    std::vector<uint32_t> rows;
    std::vector<RunSpan> spans;
    std::vector<uint32_t> pixels;
    rows.reserve(size_t(m_height) + 1);
    spans.reserve(spanCount);
    pixels.reserve(pixelCount);
    for (int y = 0; y < m_height; ++y) {
        // rows[y] is the first span of row y. The extra entry pushed at the end lets row y's spans
        // be read as [rows[y], rows[y + 1]).
        rows.push_back(uint32_t(spans.size()));
        const uint32_t* row = bits + size_t(y) * m_width;
        ForEachSpan(row, m_width, [&](int x, int length, bool partial) {
            // Widths are at most kMaxImageDimension, well inside the 15 bits of the length.
            spans.push_back({uint16_t(x), uint16_t(length | (partial ? kPartialSpan : 0)), uint32_t(pixels.size())});
            pixels.insert(pixels.end(), row + x, row + x + length);
        });
    }
    rows.push_back(uint32_t(spans.size()));
    DropCompactForms();
    std::vector<uint32_t>().swap(m_bits);
    std::vector<uint8_t>().swap(m_rlAlphaData);
    std::vector<uint8_t>().swap(m_rlAdditiveData);
    // The run-length caches are freed and their counts marked stale, since they described the
    // 32-bit pixels just dropped.
    m_rlAlphaCount = m_rlAdditiveCount = -1;
    m_runRows = std::move(rows);
    m_runSpans = std::move(spans);
    m_runPixels = std::move(pixels);
    m_runClear = clearValue;
    m_runCoded = true;
    return true;
}

const uint8_t* MemoryImage::GetRunLengthAlphaData()
{
    const uint32_t* bits = GetBits();
    if (!bits) return nullptr;
    // Rebuilt when the pixels changed since the last build, or when the size no longer matches.
    if (m_rlAlphaCount != m_bitsChangedCount || m_rlAlphaData.size() != size_t(m_width) * m_height) {
        BuildRunLengths(bits, m_width, m_height, m_rlAlphaData, OpacityOf);
        m_rlAlphaCount = m_bitsChangedCount;
    }
    return m_rlAlphaData.data();
}

const uint8_t* MemoryImage::GetRunLengthAdditiveData()
{
    const uint32_t* bits = GetBits();
    if (!bits) return nullptr;
    if (m_rlAdditiveCount != m_bitsChangedCount || m_rlAdditiveData.size() != size_t(m_width) * m_height) {
        BuildRunLengths(bits, m_width, m_height, m_rlAdditiveData, AdditiveClassOf);
        m_rlAdditiveCount = m_bitsChangedCount;
    }
    return m_rlAdditiveData.data();
}

// A colour with alpha 0 or less draws nothing. In normal mode an opaque colour is written directly
// and any other colour is blended. In additive mode the colour's additive amount is added with
// saturation.
void MemoryImage::FillRect(const Rect& rect, const Color& color, int drawMode)
{
    const Rect r = rect.Intersection(Bounds(*this));
    uint32_t* bits = GetBits();
    if (r.IsEmpty() || !bits || color.alpha <= 0) return;
    const uint32_t s = ClampedPacked(color);
    const uint16_t* table = Pixel::BlendTable();
    const uint32_t amount = Pixel::AdditiveAmount(s);
    for (int y = r.y; y < r.y + r.height; ++y) {
        uint32_t* row = bits + size_t(y) * m_width + r.x;
        if (drawMode == kDrawModeAdditive) FillRunAdditive(amount, row, r.width);
        else if ((s >> 24) == 255) std::fill(row, row + r.width, s);
        else FillRunNormal(s, row, r.width, table);
    }
    BitsChanged();
}

// The outline covers (w + 1) × (h + 1) pixels: (0, 0, 3, 2) touches columns 0..3 and rows 0..2.
// The sides run from y + 1 to y + h - 1, so the corners are drawn only by the top and bottom rows.
void MemoryImage::DrawRect(const Rect& rect, const Color& color, int drawMode)
{
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    if (w < 0 || h < 0) return;
    // The four sides never overlap, so a translucent outline is blended once per pixel.
    FillRect(Rect(x, y, w + 1, 1), color, drawMode);
    // With h = 0 the bottom row would be the top row again, and with w = 0 the right side would be
    // the left one, so each is drawn only once.
    if (h > 0) FillRect(Rect(x, y + h, w + 1, 1), color, drawMode);
    FillRect(Rect(x, y + 1, 1, h - 1), color, drawMode);
    if (w > 0) FillRect(Rect(x + w, y + 1, 1, h - 1), color, drawMode);
}

void MemoryImage::ClearRect(const Rect& rect)
{
    // Pixels become 0 (transparent black) whatever drawing mode is in use.
    const Rect r = rect.Intersection(Bounds(*this));
    uint32_t* bits = GetBits();
    if (r.IsEmpty() || !bits) return;
    for (int y = r.y; y < r.y + r.height; ++y) {
        uint32_t* row = bits + size_t(y) * m_width + r.x;
        std::fill(row, row + r.width, 0u);
    }
    BitsChanged();
}

void MemoryImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode,
                           const Rect& clip)
{
    uint32_t* bits = GetBits();
    const Rect area = clip.Intersection(Bounds(*this));
    if (!bits || area.IsEmpty() || color.alpha <= 0) return;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    // The pixels of a segment must not depend on the clip: a part of the picture repainted
    // alone has to match the whole. So the segment is cut only to the image's neighbourhood
    // (which bounds the steps when an end lies far off) and each pixel is checked against the
    // clip.
    const Rect reach(-m_width, -m_height, 3 * m_width, 3 * m_height);
    if (!ClipSegment(reach, x1, y1, x2, y2)) return;
    const uint32_t s = ClampedPacked(color);
    const uint16_t* table = Pixel::BlendTable();
    // Halves round up: 2.5 gives 3 and -2.5 gives -2.
    auto toInt = [](double v) { return int64_t(std::floor(v + 0.5)); };
    int64_t ax = toInt(x1), ay = toInt(y1);
    const int64_t bx = toInt(x2), by = toInt(y2);
    // dy is kept negative, so one error term covers both axes in the stepping below.
    const int64_t dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    int64_t err = dx + dy;
    for (;;) {
        // Checked per pixel, so pixels outside the clip are stepped over but never written.
        if (area.Contains(int(ax), int(ay))) {
            uint32_t& d = bits[size_t(ay) * m_width + size_t(ax)];
            d = Pixel::Blend(s, d, drawMode, table);
        }
        if (ax == bx && ay == by) break;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) { err += dy; ax += sx; }
        if (e2 <= dx) { err += dx; ay += sy; }
    }
    BitsChanged();
}

void MemoryImage::BltRunCoded(const MemoryImage& src, int dx, int dy, int sx, int sy, int w, int h, uint32_t color,
                              int drawMode)
{
    // Every blend below is exact per pixel, so a span may be cut anywhere: the gaps between
    // the spans (clear pixels, which change nothing in any mode) are simply not visited.
    const bool white = color == 0xFFFFFFFF;
    const uint16_t* table = Pixel::BlendTable();
    for (int row = 0; row < h; ++row) {
        uint32_t* d = m_bits.data() + size_t(dy + row) * m_width + dx;
        const RunSpan* span = src.m_runSpans.data() + src.m_runRows[size_t(sy + row)];
        const RunSpan* last = src.m_runSpans.data() + src.m_runRows[size_t(sy + row) + 1];
        // A cel of a wide sheet starts somewhere along the row: its first span by halving.
        span = std::partition_point(span, last,
                                    [sx](const RunSpan& r) { return r.x + (r.length & ~kPartialSpan) <= sx; });
        for (; span != last && span->x < sx + w; ++span) {
            const int a = std::max<int>(span->x, sx);
            const int n = std::min<int>(span->x + (span->length & ~kPartialSpan), sx + w) - a;
            const uint32_t* s = src.m_runPixels.data() + span->offset + (a - span->x);
            uint32_t* out = d + (a - sx);
            // A tinted span is modulated and blended. An untinted span is added in additive mode,
            // copied when opaque, and blended when partial.
            if (!white) BlendRunModulated(s, out, n, color, drawMode, table);
            else if (drawMode == kDrawModeAdditive) BlendRunAdditive(s, out, n);
            else if (!(span->length & kPartialSpan)) std::memcpy(out, s, size_t(n) * sizeof(uint32_t));
            else BlendRunNormal(s, out, n, table);
        }
    }
}

const MemoryImage::IndexedColours& MemoryImage::ColoursFor(uint32_t color, int drawMode) const
{
    // Cached per tint, per mode and per m_bitsChangedCount, so a run of draws with one tint tints
    // the table only once.
    if (!m_indexedColours) m_indexedColours = std::make_unique<IndexedColours>();
    IndexedColours& c = *m_indexedColours;
    const bool additive = drawMode == kDrawModeAdditive;
    if (c.valid && c.color == color && c.additive == additive && c.changedCount == m_bitsChangedCount) return c;
    for (int i = 0; i < 256; ++i) {
        const uint32_t p = color == 0xFFFFFFFF ? m_colorTable[i] : Pixel::Modulate(m_colorTable[i], color);
        c.pixels[i] = p;
        // What a run of this entry does: nothing, a copy, or a blend.
        c.kind[i] = additive ? uint8_t(Pixel::AdditiveAmount(p) != 0 ? kPartial : kTransparent) : OpacityOf(p);
    }
    c.color = color;
    c.additive = additive;
    c.changedCount = m_bitsChangedCount;
    c.valid = true;
    return c;
}

void MemoryImage::BltIndexed(const MemoryImage& src, int dx, int dy, int sx, int sy, int w, int h, uint32_t color,
                             int drawMode)
{
    // The colour table is tinted once; each row is then walked in runs of one kind of entry,
    // and only the pixels that change something are looked up and drawn.
    const IndexedColours& c = src.ColoursFor(color, drawMode);
    // The scratch row is per thread and only ever grows.
    thread_local std::vector<uint32_t> scratch;
    if (scratch.size() < size_t(w)) scratch.resize(size_t(w));
    uint32_t* run = scratch.data();
    const uint16_t* table = Pixel::BlendTable();
    const bool additive = drawMode == kDrawModeAdditive;
    for (int row = 0; row < h; ++row) {
        const uint8_t* in = src.m_colorIndices.data() + size_t(sy + row) * src.m_width + sx;
        uint32_t* d = m_bits.data() + size_t(dy + row) * m_width + dx;
        int i = 0;
        while (i < w) {
            const uint8_t kind = c.kind[in[i]];
            int end = i + 1;
            while (end < w && c.kind[in[end]] == kind) ++end;
            if (kind != kTransparent) {
                for (int j = i; j < end; ++j) run[j - i] = c.pixels[in[j]];
                if (additive) BlendRunAdditive(run, d + i, end - i);
                else if (kind == kOpaque) std::memcpy(d + i, run, size_t(end - i) * sizeof(uint32_t));
                else BlendRunNormal(run, d + i, end - i, table);
            }
            i = end;
        }
    }
}

void MemoryImage::Blt(Image* srcImage, int x, int y, const Rect& srcRect, const Color& color, int drawMode)
{
    // Only MemoryImage sources are drawn; any other image is ignored.
    auto* src = dynamic_cast<MemoryImage*>(srcImage);
    BlitArea a;
    if (!src || !ClipBlit(*this, *src, x, y, srcRect, a)) return;
    uint32_t* dstBits = GetBits();
    if (!dstBits) return;
    if (color.alpha <= 0) return; // a fully transparent tint leaves every pixel as it was
    // The compact path is not used when drawing an image onto itself.
    if (src != this && src->DrawsFromCompactForm()) {
        // Compact sources are drawn from their own form, never rebuilt to 32 bits.
        if (src->m_runCoded) BltRunCoded(*src, a.dx, a.dy, a.sx, a.sy, a.w, a.h, ClampedPacked(color), drawMode);
        else BltIndexed(*src, a.dx, a.dy, a.sx, a.sy, a.w, a.h, ClampedPacked(color), drawMode);
        src->m_drawn = true;
        BitsChanged();
        return;
    }
    if (!src->GetBits()) return;
    // Drawing an image onto itself reads from a copy so that overlapping areas stay correct.
    MemoryImage copy;
    if (src == this) {
        // A full copy of this image, made before any pixel is written.
        copy = *this;
        src = &copy;
    }
    const uint32_t* srcBits = src->GetBits();
    const int sw = src->m_width;
    const uint32_t k = ClampedPacked(color);
    const bool white = k == 0xFFFFFFFF;
    const uint16_t* table = Pixel::BlendTable();
    // The run-length tables speed up only untinted draws, so they are not fetched for tinted ones.
    const uint8_t* runs = !white ? nullptr
                          : drawMode == kDrawModeAdditive ? src->GetRunLengthAdditiveData()
                                                          : src->GetRunLengthAlphaData();

    for (int row = 0; row < a.h; ++row) {
        const uint32_t* s = srcBits + size_t(a.sy + row) * sw + a.sx;
        uint32_t* d = dstBits + size_t(a.dy + row) * m_width + a.dx;
        if (!white) {
            // Tinted images are mostly small glyphs with short runs: one pass over the row.
            BlendRunModulated(s, d, a.w, k, drawMode, table);
            continue;
        }
        const uint8_t* rl = runs + size_t(a.sy + row) * sw + a.sx;
        int i = 0;
        while (i < a.w) {
            // Counts in the table run to the right end of the source row, so each run is cut at
            // the clipped width.
            const int run = std::min<int>(rl[i], a.w - i);
            const uint32_t first = s[i];
            if (drawMode != kDrawModeAdditive) {
                // Runs of one opacity class: skip transparent, copy opaque, blend the rest.
                const uint32_t alpha = first >> 24;
                if (alpha == 255) std::memcpy(d + i, s + i, size_t(run) * sizeof(uint32_t));
                else if (alpha != 0) BlendRunNormal(s + i, d + i, run, table);
            } else if (Pixel::AdditiveAmount(first) != 0) {
                BlendRunAdditive(s + i, d + i, run);
            }
            i += run;
        }
    }
    src->m_drawn = true;
    BitsChanged();
}

// Draws srcRect flipped left to right. Source columns outside the source keep their place in the
// mirrored rectangle, so the visible part lands where it would in the whole flip.
void MemoryImage::BltMirror(Image* srcImage, int x, int y, const Rect& srcRect, const Color& color, int drawMode)
{
    auto* src = dynamic_cast<MemoryImage*>(srcImage);
    if (!src || !GetBits()) return;
    const Rect sr = srcRect.Intersection(Bounds(*src));
    if (sr.IsEmpty()) return;
    if (src != this && src->DrawsFromCompactForm()) {
        // A plain copy of the part drawn, so the compact source stays compact.
        MemoryImage part;
        // CopyArea takes only the clipped part. The shifted rectangle, relative to that part,
        // clips back to the whole part in the recursive call.
        src->CopyArea(sr, part);
        BltMirror(&part, x, y, Rect(srcRect.x - sr.x, srcRect.y - sr.y, srcRect.width, srcRect.height), color,
                  drawMode);
        src->m_drawn = true;
        return;
    }
    if (!src->GetBits()) return;
    // Source column sr.x + sr.width - 1 - i lands on destination column x + (sr.x - srcRect.x) + i.
    const int destX0 = x + (srcRect.x + srcRect.width - (sr.x + sr.width));
    const int destY0 = y + (sr.y - srcRect.y);
    const Rect d = Rect(destX0, destY0, sr.width, sr.height).Intersection(Bounds(*this));
    if (d.IsEmpty()) return;
    MemoryImage copy;
    if (src == this) {
        copy = *this;
        src = &copy;
    }
    const uint32_t* srcBits = src->GetBits();
    uint32_t* dstBits = GetBits();
    const uint32_t k = ClampedPacked(color);
    const uint16_t* table = Pixel::BlendTable();
    for (int yy = d.y; yy < d.y + d.height; ++yy) {
        const int sy = sr.y + (yy - destY0);
        for (int xx = d.x; xx < d.x + d.width; ++xx) {
            const int sx = sr.x + sr.width - 1 - (xx - destX0);
            uint32_t p = srcBits[size_t(sy) * src->m_width + sx];
            if (k != 0xFFFFFFFF) p = Pixel::Modulate(p, k);
            uint32_t& dp = dstBits[size_t(yy) * m_width + xx];
            dp = Pixel::Blend(p, dp, drawMode, table);
        }
    }
    src->m_drawn = true;
    BitsChanged();
}

void MemoryImage::StretchBlt(Image* srcImage, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                             const Color& color, int drawMode, bool fastStretch)
{
    auto* src = dynamic_cast<MemoryImage*>(srcImage);
    if (!src || destRect.IsEmpty() || srcRect.IsEmpty()) return;
    // srcRect must lie wholly inside the source, or nothing is drawn.
    if (srcRect.Intersection(Bounds(*src)) != srcRect) return;
    const Rect d = destRect.Intersection(clip).Intersection(Bounds(*this));
    if (d.IsEmpty() || !GetBits()) return;
    if (src != this && src->DrawsFromCompactForm()) {
        MemoryImage part;
        src->CopyArea(srcRect, part);
        // The part holds exactly srcRect, so its whole area becomes the new source rectangle.
        StretchBlt(&part, destRect, Rect(0, 0, srcRect.width, srcRect.height), clip, color, drawMode, fastStretch);
        src->m_drawn = true;
        return;
    }
    if (!src->GetBits()) return;
    MemoryImage copy;
    if (src == this) {
        copy = *this;
        src = &copy;
    }
    const uint32_t* srcBits = src->GetBits();
    uint32_t* dstBits = GetBits();
    const int sw = src->m_width;
    const uint32_t k = ClampedPacked(color);
    const uint16_t* table = Pixel::BlendTable();

    for (int yy = d.y; yy < d.y + d.height; ++yy) {
        for (int xx = d.x; xx < d.x + d.width; ++xx) {
            uint32_t p;
            if (fastStretch) {
                // Nearest sample by truncating division: a 20-wide destination over a 10-wide
                // source maps offset 5 to source column 2.
                const int sx = srcRect.x + int(int64_t(xx - destRect.x) * srcRect.width / destRect.width);
                const int sy = srcRect.y + int(int64_t(yy - destRect.y) * srcRect.height / destRect.height);
                p = srcBits[size_t(sy) * sw + sx];
            } else {
                // Bilinear filtering between the four source pixels around the pixel centre,
                // in 8-bit fixed point, staying inside srcRect.
                const int64_t fx = ((int64_t(xx - destRect.x) * 2 + 1) * srcRect.width * 128) / destRect.width - 128;
                const int64_t fy = ((int64_t(yy - destRect.y) * 2 + 1) * srcRect.height * 128) / destRect.height - 128;
                const int64_t cfx = std::clamp<int64_t>(fx, 0, int64_t(srcRect.width - 1) * 256);
                const int64_t cfy = std::clamp<int64_t>(fy, 0, int64_t(srcRect.height - 1) * 256);
                const int x0 = int(cfx >> 8), y0 = int(cfy >> 8);
                const uint32_t wx = uint32_t(cfx & 255), wy = uint32_t(cfy & 255);
                const int x1 = std::min(x0 + 1, srcRect.width - 1), y1 = std::min(y0 + 1, srcRect.height - 1);
                const uint32_t* r0 = srcBits + size_t(srcRect.y + y0) * sw + srcRect.x;
                const uint32_t* r1 = srcBits + size_t(srcRect.y + y1) * sw + srcRect.x;
                const uint32_t q[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
                // The four weights always sum to 65536, so adding 32768 and shifting by 16 rounds
                // each channel back to 0..255.
                const uint32_t wq[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
                p = 0;
                // All four channels, alpha included, are filtered independently.
                for (int shift = 0; shift < 32; shift += 8) {
                    uint32_t sum = 0;
                    for (int n = 0; n < 4; ++n) sum += ((q[n] >> shift) & 0xFF) * wq[n];
                    p |= ((sum + 32768) >> 16) << shift;
                }
            }
            if (k != 0xFFFFFFFF) p = Pixel::Modulate(p, k);
            uint32_t& dp = dstBits[size_t(yy) * m_width + xx];
            dp = Pixel::Blend(p, dp, drawMode, table);
        }
    }
    src->m_drawn = true;
    BitsChanged();
}

void MemoryImage::BltRotated(Image* srcImage, double x, double y, const Rect& srcRect, const Rect& clip,
                             const Color& color, int drawMode, double angle, double centerX, double centerY)
{
    auto* src = dynamic_cast<MemoryImage*>(srcImage);
    if (!src || srcRect.IsEmpty() || srcRect.Intersection(Bounds(*src)) != srcRect) return;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(angle) || !std::isfinite(centerX) ||
        !std::isfinite(centerY))
        return;
    // The corners are turned about the pivot to find the bounding box. Each destination pixel
    // inside it is mapped back by the inverse rotation.
    const double c = std::cos(angle), s = std::sin(angle);
    const double px = x + centerX, py = y + centerY; // the pivot in destination coordinates
    // Bounding box of the turned rectangle, to visit only pixels that can be covered.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (auto [u, v] : {std::pair{0.0, 0.0}, {double(srcRect.width), 0.0}, {0.0, double(srcRect.height)},
                        {double(srcRect.width), double(srcRect.height)}}) {
        const double du = u - centerX, dv = v - centerY;
        const double dx = px + du * c + dv * s, dy = py - du * s + dv * c;
        minX = std::min(minX, dx), maxX = std::max(maxX, dx), minY = std::min(minY, dy), maxY = std::max(maxY, dy);
    }
    const Rect area = clip.Intersection(Bounds(*this));
    // Clamped to ±1e9 before conversion, so far-off coordinates cannot overflow int.
    const Rect box = Rect(int(std::floor(std::max(minX, -1e9))), int(std::floor(std::max(minY, -1e9))), 0, 0);
    const int x0 = std::max(area.x, box.x), y0 = std::max(area.y, box.y);
    const int x1 = std::min(area.x + area.width, int(std::ceil(std::min(maxX, 1e9)))),
              y1 = std::min(area.y + area.height, int(std::ceil(std::min(maxY, 1e9))));
    if (x0 >= x1 || y0 >= y1 || !GetBits()) return;
    // Handled after the bounds check, so a rotation landing wholly outside the clip never copies
    // the part.
    if (src != this && src->DrawsFromCompactForm()) {
        MemoryImage part;
        src->CopyArea(srcRect, part);
        BltRotated(&part, x, y, Rect(0, 0, srcRect.width, srcRect.height), clip, color, drawMode, angle, centerX,
                   centerY);
        src->m_drawn = true;
        return;
    }
    if (!src->GetBits()) return;
    MemoryImage copy;
    if (src == this) {
        copy = *this;
        src = &copy;
    }
    const uint32_t* srcBits = src->GetBits();
    uint32_t* dstBits = GetBits();
    const uint32_t k = ClampedPacked(color);
    const uint16_t* table = Pixel::BlendTable();
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            // Back from the destination pixel's centre into the source rectangle.
            const double dx = xx + 0.5 - px, dy = yy + 0.5 - py;
            const double u = centerX + dx * c - dy * s, v = centerY + dx * s + dy * c;
            if (!(u >= 0 && v >= 0 && u < srcRect.width && v < srcRect.height)) continue;
            // u and v are not negative here, so truncating to int takes the source pixel under the
            // centre.
            uint32_t p = srcBits[size_t(srcRect.y + int(v)) * src->m_width + size_t(srcRect.x + int(u))];
            if (k != 0xFFFFFFFF) p = Pixel::Modulate(p, k);
            uint32_t& d = dstBits[size_t(yy) * m_width + xx];
            d = Pixel::Blend(p, d, drawMode, table);
        }
    }
    src->m_drawn = true;
    BitsChanged();
}

} // namespace Vel
