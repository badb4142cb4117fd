// The owl's head (face, eyes and beak) flattened into one picture per look, so a frame of the
// bobbing owl blits one picture and the halo's own few rows instead of four whole layers.
#pragma once

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

#include <cstdint>
#include <list>

namespace Vel {

class Graphics;
class Image;

class OwlPoses {
public:
    // Heads kept: the open eyes, the three blink frames and the beak's four talking frames.
    static constexpr size_t kMaxHeads = 8;

    OwlPoses() = default;
    // A copy starts empty and builds its pictures when it first draws.
    OwlPoses(const OwlPoses&) {}
    OwlPoses& operator=(const OwlPoses&) { return *this; }

    // Draws face, halo, eyes and beak (any but the face may be null), each with its top-left
    // corner at (x, y), exactly as drawing them one after another onto `g` would. False, having
    // drawn nothing, when this look or this Graphics cannot be drawn from the flattened picture
    // (a tint, a draw mode or a scale on `g`, art whose layers overlap in ways a flattened picture
    // cannot reproduce); the caller then draws the layers itself.
    bool Draw(Graphics* g, Image* face, Image* halo, Image* eyes, Image* beak, int x, int y);

    // The pixels of `image` that are not fully transparent: the part that drawing it can change
    // (empty when none, or when the image has no pixels in memory). Remembered per image.
    Rect ContentBox(Image* image);

    // Pictures built so far, for tests: a look drawn again reuses its picture.
    int HeadsBuilt() const { return m_headsBuilt; }

private:
    // Which pixels an image held when a picture was made from it: its stamp, so that an image
    // loaded again where a freed one stood is not taken for it. A missing layer is {0, 0}.
    struct Key {
        uint64_t id = 0;
        uint64_t revision = 0;
        bool operator==(const Key&) const = default;
    };
    static Key KeyOf(const Image* image);

    struct Head {
        Image* face = nullptr;
        Image* eyes = nullptr;
        Image* beak = nullptr;
        Key keys[3];       // the layers' stamps when built
        bool flat = false; // false: the layers cannot be flattened exactly
        Rect box;            // where `picture` goes, from the layers' corner
        MemoryImage picture;
    };
    struct Box {
        Key key;
        Rect box;
    };

    Head& HeadFor(Image* face, Image* eyes, Image* beak);
    void Build(Head& head);

    std::list<Head> m_heads; // most recently used first
    std::list<Box> m_boxes;
    int m_headsBuilt = 0;
};

} // namespace Vel
