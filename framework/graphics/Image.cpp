// The image base: cel geometry; its drawing primitives draw nothing, having no pixels.
#include "framework/graphics/Image.h"

#include <atomic>

namespace Vel {

// Only uniqueness is needed, not ordering with other memory, so a relaxed increment is enough.
// Numbers start at 1, so 0 is never issued.
uint64_t ImageStamp::Next()
{
    // Images are made on the loader thread too.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// With 3 columns, cel 7 is row 2, column 1; with only 2 rows, that row is out of range and the
// result is empty.
Rect Image::GetCelRect(int cel) const
{
    if (m_numRows < 1 || m_numCols < 1 || cel < 0) return Rect();
    const int row = cel / m_numCols;
    const int col = cel % m_numCols;
    if (row >= m_numRows) return Rect();
    return Rect(col * GetCelWidth(), row * GetCelHeight(), GetCelWidth(), GetCelHeight());
}

bool Image::SetCelGrid(int rows, int cols)
{
    // A refused grid leaves the previous grid in place.
    if (rows < 1 || cols < 1) return false;
    m_numRows = rows;
    m_numCols = cols;
    return true;
}

// With these empty primitives, a plain Image accepts every drawing call and changes nothing.
void Image::FillRect(const Rect&, const Color&, int) {}
void Image::DrawRect(const Rect&, const Color&, int) {}
void Image::ClearRect(const Rect&) {}
void Image::DrawLine(double, double, double, double, const Color&, int, const Rect&) {}
void Image::Blt(Image*, int, int, const Rect&, const Color&, int) {}
void Image::BltMirror(Image*, int, int, const Rect&, const Color&, int) {}
void Image::StretchBlt(Image*, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}
void Image::BltRotated(Image*, double, double, const Rect&, const Rect&, const Color&, int, double, double, double) {}

} // namespace Vel
