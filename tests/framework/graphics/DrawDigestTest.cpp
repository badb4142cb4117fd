// The digest image stands for the picture drawn on it: the same drawing gives the same digest,
// and every change a screen could show (a position, a colour, a source's pixels, another image
// in a freed one's place) gives another, while what the clip keeps out does not count.
#include "framework/graphics/DrawDigest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

using Vel::Color;
using Vel::DigestImage;
using Vel::Graphics;
using Vel::MemoryImage;
using Vel::Rect;

namespace {

std::unique_ptr<MemoryImage> Tile()
{
    auto image = std::make_unique<MemoryImage>();
    image->Create(8, 8);
    return image;
}

uint64_t DigestOf(const std::function<void(Graphics&)>& draw)
{
    DigestImage screen(100, 100);
    Graphics g(&screen);
    draw(g);
    return screen.Value();
}

TEST(DrawDigestTest, TheSameDrawingGivesTheSameDigestAndAnyVisibleChangeAnother)
{
    const auto tile = Tile();
    const auto other = Tile();
    auto scene = [&](Graphics& g, int x, Color fill, MemoryImage* image) {
        g.SetColor(fill);
        g.FillRect(0, 0, 100, 100);
        g.DrawImage(image, x, 10);
    };
    const uint64_t base = DigestOf([&](Graphics& g) { scene(g, 10, Color(1, 2, 3), tile.get()); });
    EXPECT_EQ(DigestOf([&](Graphics& g) { scene(g, 10, Color(1, 2, 3), tile.get()); }), base);

    const struct {
        const char* what;
        std::function<void(Graphics&)> draw;
    } changes[] = {
        {"moved a pixel", [&](Graphics& g) { scene(g, 11, Color(1, 2, 3), tile.get()); }},
        {"another colour", [&](Graphics& g) { scene(g, 10, Color(1, 2, 4), tile.get()); }},
        {"another image of the same size", [&](Graphics& g) { scene(g, 10, Color(1, 2, 3), other.get()); }},
        {"one call more", [&](Graphics& g) {
             scene(g, 10, Color(1, 2, 3), tile.get());
             g.DrawLine(0, 0, 5, 5);
         }},
        {"the two calls swapped", [&](Graphics& g) {
             g.DrawImage(tile.get(), 10, 10);
             g.SetColor(Color(1, 2, 3));
             g.FillRect(0, 0, 100, 100);
         }},
    };
    for (const auto& change : changes)
        EXPECT_NE(DigestOf(change.draw), base) << change.what;
}

TEST(DrawDigestTest, ASourceWhosePixelsChangedOrAnImageInAFreedOnesPlaceCounts)
{
    auto tile = Tile();
    auto draw = [&](Graphics& g) { g.DrawImage(tile.get(), 0, 0); };
    const uint64_t before = DigestOf(draw);

    tile->GetBits()[0] = 0xFFFFFFFF;
    tile->BitsChanged();
    const uint64_t written = DigestOf(draw);
    EXPECT_NE(written, before);

    // Drawing into it through a Graphics is a write as well.
    Graphics onTile(tile.get());
    onTile.SetColor(Color(9, 9, 9));
    onTile.FillRect(0, 0, 2, 2);
    EXPECT_NE(DigestOf(draw), written);

    // A copy and an image made anew are other images, even where the old one stood.
    const uint64_t last = DigestOf(draw);
    MemoryImage copy(*tile);
    EXPECT_NE(DigestOf([&](Graphics& g) { g.DrawImage(&copy, 0, 0); }), last);
    tile.reset();
    tile = Tile();
    EXPECT_NE(DigestOf(draw), last);
}

TEST(DrawDigestTest, WhatTheClipKeepsOutDoesNotCount)
{
    const auto tile = Tile();
    auto clipped = [&](int x) {
        return DigestOf([&](Graphics& g) {
            g.ClipRect(0, 0, 50, 50);
            g.DrawImage(tile.get(), 0, 0);
            g.DrawImage(tile.get(), x, 0); // wholly outside the clip
        });
    };
    EXPECT_EQ(clipped(60), clipped(70));
    // Half inside: the part that shows moved.
    EXPECT_NE(clipped(45), clipped(46));
}

} // namespace
