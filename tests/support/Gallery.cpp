// The gallery: every screen of tests/support/GalleryScreens.cpp saved as
// build/gallery/<name>.png, and a contact page (build/gallery/contact.png) of small copies of them
// all, each named underneath, for a look at the whole game at once. With QV_TEST_LANG set to a
// locale ("es_ES.UTF-8") the game starts in its language and the pictures go to
// build/gallery-<language>/.
#include "tests/support/GalleryScreens.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageWriter.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

const std::string kGallery = [] {
    const char* lang = std::getenv("QV_TEST_LANG");
    const std::string language = lang ? std::string(lang).substr(0, std::string(lang).find_first_of("_.@")) : "";
    return std::string(QV_BUILD_DIR) + (language.empty() || language == "C" ? "/gallery" : "/gallery-" + language);
}();

constexpr int kThumbWidth = 240;
constexpr int kThumbHeight = 180;
constexpr int kLabelHeight = 20;
constexpr int kGap = 6;
constexpr int kColumns = 7;
constexpr uint32_t kPaper = 0xFF202020u;

// Pixels of a width x height picture, 0xAARRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> bits;
};

// `from` shrunk to width x height, each pixel the mean of the source pixels it covers (a box
// filter, so text stays legible where nearest-pixel sampling would drop strokes).
Picture Shrink(const uint32_t* from, int fromWidth, int fromHeight, int width, int height)
{
    Picture to{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
    for (int y = 0; y < height; ++y) {
        const int y0 = y * fromHeight / height;
        const int y1 = std::max(y0 + 1, (y + 1) * fromHeight / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * fromWidth / width;
            const int x1 = std::max(x0 + 1, (x + 1) * fromWidth / width);
            uint32_t r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint32_t p = from[size_t(sy) * size_t(fromWidth) + size_t(sx)];
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            to.bits[size_t(y) * size_t(width) + size_t(x)] = 0xFF000000u | (r / n) << 16 | (g / n) << 8 | (b / n);
        }
    }
    return to;
}

// The name in the game's smallest font on the page's paper, squeezed sideways when it is wider
// than a thumbnail.
Picture Label(QvTest::GameTestApp& app, const std::string& name)
{
    Vel::Font* font = app.GetResourceManager() ? app.GetResourceManager()->GetFont("FONT_MENU4") : nullptr;
    const int width = font ? std::max(kThumbWidth, font->StringWidth(name) + 4) : kThumbWidth;
    std::vector<uint32_t> paper(size_t(width) * kLabelHeight, kPaper);
    Vel::MemoryImage image;
    image.SetBits(paper.data(), width, kLabelHeight);
    if (font) {
        Vel::Graphics g(&image);
        g.SetFont(font);
        g.SetColor(Vel::Color(240, 240, 240));
        g.DrawString(name, (width - font->StringWidth(name)) / 2, font->GetAscent() + 1);
    }
    return Shrink(image.GetBits(), width, kLabelHeight, kThumbWidth, kLabelHeight);
}

struct Cell {
    Picture thumb;
    Picture label;
};

std::vector<Cell>& Cells()
{
    static std::vector<Cell> cells;
    return cells;
}

void SaveScreen(const std::string& name, QvTest::GameTestApp& app)
{
    std::filesystem::create_directories(kGallery);
    Vel::MemoryImage& screen = *app.GetScreenImage();
    const std::string path = kGallery + "/" + name + ".png";
    std::string error;
    if (!Vel::SavePng(screen, path, &error))
        ADD_FAILURE() << path << ": " << error;
    std::printf("%s\n", path.c_str());
    Cells().push_back({Shrink(screen.GetBits(), screen.GetWidth(), screen.GetHeight(), kThumbWidth, kThumbHeight),
                       Label(app, name)});
}

// The thumbnails in rows of kColumns, in the order the screens were reached.
bool WriteContactPage(const std::string& path)
{
    const std::vector<Cell>& cells = Cells();
    if (cells.empty())
        return false;
    const int rows = (int(cells.size()) + kColumns - 1) / kColumns;
    const int cellHeight = kThumbHeight + kLabelHeight;
    const int width = kGap + kColumns * (kThumbWidth + kGap);
    const int height = kGap + rows * (cellHeight + kGap);
    std::vector<uint32_t> page(size_t(width) * size_t(height), kPaper);
    const auto blit = [&](const Picture& p, int left, int top) {
        for (int y = 0; y < p.height; ++y)
            std::copy_n(&p.bits[size_t(y) * size_t(p.width)], p.width, &page[size_t(top + y) * size_t(width) + size_t(left)]);
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        const int left = kGap + int(i % kColumns) * (kThumbWidth + kGap);
        const int top = kGap + int(i / kColumns) * (cellHeight + kGap);
        blit(cells[i].thumb, left, top);
        blit(cells[i].label, left, top + kThumbHeight);
    }
    const std::vector<uint8_t> png = Vel::EncodePng(page.data(), width, height);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return !png.empty() && bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QvTest::SetScreenSink(SaveScreen);
    const int failed = RUN_ALL_TESTS();
    const std::string contact = kGallery + "/contact.png";
    if (!WriteContactPage(contact)) {
        std::fprintf(stderr, "gallery: could not write %s\n", contact.c_str());
        return 1;
    }
    std::printf("%s (%zu screens)\n", contact.c_str(), Cells().size());
    return failed;
}
