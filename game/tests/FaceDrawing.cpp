// Drawing a face from the five layered sheets.
#include "game/tests/FaceDrawing.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/assets/ResourceIds.h"
#include "game/core/FaceLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Vel {
namespace {

// The sheets of one size of face: by skin, by hair colour, and the parts every face shares.
struct FaceSheets {
    std::array<Image*, kSkinCount> faces;
    std::array<Image*, kHairColourCount> hair;
    Image* eyes;
    Image* noses;
    Image* mouths;
};

FaceSheets SheetsOf(FaceSize size)
{
    if (size == FaceSize::Small)
        return {{IMAGE_HEAD_FACES_WHITE_SMALL, IMAGE_HEAD_FACES_TAN_SMALL, IMAGE_HEAD_FACES_BLACK_SMALL},
                {IMAGE_HEAD_HAIR_BLOND_SMALL, IMAGE_HEAD_HAIR_RED_SMALL, IMAGE_HEAD_HAIR_BROWN_SMALL},
                IMAGE_HEAD_EYES_SMALL,
                IMAGE_HEAD_NOSES_SMALL,
                IMAGE_HEAD_MOUTHS_SMALL};
    return {{IMAGE_HEAD_FACES_WHITE, IMAGE_HEAD_FACES_TAN, IMAGE_HEAD_FACES_BLACK},
            {IMAGE_HEAD_HAIR_BLOND, IMAGE_HEAD_HAIR_RED, IMAGE_HEAD_HAIR_BROWN},
            IMAGE_HEAD_EYES,
            IMAGE_HEAD_NOSES,
            IMAGE_HEAD_MOUTHS};
}

constexpr int kSmallWidth = kFaceBoxWidth / 2;
constexpr int kSmallHeight = kFaceBoxHeight / 2;

// Which pixels the small sheets hold now: none loaded, loaded, or loaded anew, each differs.
std::array<uint64_t, 2 * 9> SmallSheetStamps()
{
    const FaceSheets s = SheetsOf(FaceSize::Small);
    const Image* sheets[9] = {s.faces[0], s.faces[1], s.faces[2], s.hair[0], s.hair[1], s.hair[2],
                              s.eyes,     s.noses,    s.mouths};
    std::array<uint64_t, 2 * 9> stamps{};
    for (size_t i = 0; i < 9; ++i)
        if (sheets[i]) {
            stamps[2 * i] = sheets[i]->m_stamp.id;
            stamps[2 * i + 1] = sheets[i]->m_stamp.revision;
        }
    return stamps;
}

// For each pixel of a row `to` pixels long, the pixels of a row `from` long that it covers and
// how much of each, adding up to 1.
struct Cover {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Cover> Covers(int from, int to)
{
    std::vector<Cover> covers(static_cast<size_t>(to));
    const double step = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = (i + 1) * step;
        Cover& c = covers[size_t(i)];
        c.first = int(std::floor(a));
        for (int k = c.first; k < from && k < b; ++k)
            c.weights.push_back(float((std::min(b, k + 1.0) - std::max(a, double(k))) / step));
    }
    return covers;
}

// `src` (w x h) shrunk onto `dst` (dw x dh): each pixel the average of the area it covers, taken
// with the colours weighted by their opacity, so that the clear pixels around a face do not
// darken its edge.
void Shrink(const uint32_t* src, int w, int h, uint32_t* dst, int dw, int dh)
{
    std::vector<std::array<float, 4>> plane(size_t(w) * h);
    for (size_t i = 0; i < plane.size(); ++i) {
        const uint32_t p = src[i];
        const float a = float(p >> 24) / 255.0f;
        plane[i] = {float((p >> 16) & 255) * a, float((p >> 8) & 255) * a, float(p & 255) * a, a};
    }
    const std::vector<Cover> across = Covers(w, dw), down = Covers(h, dh);
    std::vector<std::array<float, 4>> narrow(size_t(dw) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < dw; ++x) {
            std::array<float, 4> sum{};
            const Cover& c = across[size_t(x)];
            for (size_t k = 0; k < c.weights.size(); ++k)
                for (size_t ch = 0; ch < 4; ++ch)
                    sum[ch] += plane[size_t(y) * w + c.first + k][ch] * c.weights[k];
            narrow[size_t(y) * dw + x] = sum;
        }
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            std::array<float, 4> sum{};
            const Cover& c = down[size_t(y)];
            for (size_t k = 0; k < c.weights.size(); ++k)
                for (size_t ch = 0; ch < 4; ++ch)
                    sum[ch] += narrow[(c.first + k) * dw + x][ch] * c.weights[k];
            const float a = sum[3];
            const auto channel = [a](float v) { return uint32_t(std::clamp(v / a + 0.5f, 0.0f, 255.0f)); };
            const uint32_t alpha = uint32_t(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
            dst[size_t(y) * dw + x] =
                alpha == 0 ? 0 : alpha << 24 | channel(sum[0]) << 16 | channel(sum[1]) << 8 | channel(sum[2]);
        }
}

} // namespace

void DrawFace(Graphics& g, const Person& person, int x, int y, FaceSize size)
{
    const FaceSheets sheets = SheetsOf(size);
    const int halve = size == FaceSize::Small ? 1 : 0;
    // Back to front; a band sheet is drawn at its band's top. A cel out of the sheet draws nothing.
    const auto part = [&](Image* sheet, FacePart which, int cel) {
        if (sheet)
            g.DrawCel(sheet, x, y + (BandOf(which).top >> halve), cel);
    };
    part(sheets.faces[size_t(std::clamp(person.skin, 0, kSkinCount - 1))], FacePart::Face, person.faceCel);
    part(sheets.hair[size_t(std::clamp(person.hairColour, 0, kHairColourCount - 1))], FacePart::Hair,
         person.hairCel);
    part(sheets.eyes, FacePart::Eyes, person.eyesCel);
    part(sheets.noses, FacePart::Nose, person.noseCel);
    part(sheets.mouths, FacePart::Mouth, person.mouthCel);
}

struct CrowdFaces::Entry {
    // What the face was made from: the person's parts, the size and the sheets.
    std::array<int, 9> look{};
    std::array<uint64_t, 18> sheets{};
    std::unique_ptr<MemoryImage> image;
};

CrowdFaces::CrowdFaces() = default;
CrowdFaces::~CrowdFaces() = default;

void CrowdFaces::Draw(Graphics& g, const Person& person, int slot, int x, int y, int width, int height)
{
    if (width == kSmallWidth && height == kSmallHeight) {
        DrawFace(g, person, x, y, FaceSize::Small);
        return;
    }
    if (slot < 0 || width <= 0 || height <= 0 || width > kSmallWidth || height > kSmallHeight)
        return;
    if (size_t(slot) >= m_entries.size())
        m_entries.resize(size_t(slot) + 1);
    Entry& e = m_entries[size_t(slot)];
    const std::array<int, 9> look = {person.skin,     person.faceCel, person.hairCel, person.hairColour, person.eyesCel,
                                     person.noseCel,  person.mouthCel, width,         height};
    const std::array<uint64_t, 18> sheets = SmallSheetStamps();
    if (!e.image || e.look != look || e.sheets != sheets) {
        MemoryImage whole;
        whole.Create(kSmallWidth, kSmallHeight);
        Graphics wg(&whole);
        DrawFace(wg, person, 0, 0, FaceSize::Small);
        if (!e.image)
            e.image = std::make_unique<MemoryImage>();
        e.image->Create(width, height);
        Shrink(whole.GetBits(), kSmallWidth, kSmallHeight, e.image->GetBits(), width, height);
        e.image->BitsChanged();
        e.image->RecomputeAlphaFlags();
        e.image->RunCode(); // the clear corners around the head take no memory
        e.look = look;
        e.sheets = sheets;
    }
    g.DrawImage(e.image.get(), x, y);
}

void CrowdFaces::Clear() { std::vector<Entry>().swap(m_entries); }

size_t CrowdFaces::Bytes() const
{
    size_t bytes = 0;
    for (const Entry& e : m_entries)
        bytes += e.image ? e.image->PixelBytes() : 0;
    return bytes;
}

CrowdFaces& TheCrowdFaces()
{
    static CrowdFaces faces;
    return faces;
}

} // namespace Vel
