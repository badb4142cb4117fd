// The owl's flattened heads. A flattened pixel must come out as the layers would make it over
// any background: that holds where at most one layer covers it (it is that layer's pixel) and
// where the lowest layer covering it is opaque (the layers above blend onto that, whatever lies
// below). A look with any other pixel is never flattened.
#include "game/owl/OwlPoses.h"

#include "framework/graphics/DrawDigest.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>

namespace Vel {
namespace {

MemoryImage* PixelsOf(Image* image)
{
    auto* memory = dynamic_cast<MemoryImage*>(image);
    return memory && memory->GetBits() ? memory : nullptr;
}

} // namespace

OwlPoses::Key OwlPoses::KeyOf(const Image* image)
{
    return image ? Key{image->m_stamp.id, image->m_stamp.revision} : Key{};
}

Rect OwlPoses::ContentBox(Image* image)
{
    MemoryImage* memory = PixelsOf(image);
    if (!memory)
        return Rect();
    const Key key = KeyOf(memory);
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it)
        if (it->key == key) {
            m_boxes.splice(m_boxes.begin(), m_boxes, it);
            return it->box;
        }
    const uint32_t* bits = memory->GetBits();
    const int w = memory->GetWidth(), h = memory->GetHeight();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bits[size_t(y) * size_t(w) + size_t(x)] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    const Rect box = right < 0 ? Rect() : Rect(left, top, right + 1 - left, bottom + 1 - top);
    m_boxes.push_front(Box{key, box});
    // The owl's twelve layers and a few spare: images loaded anew push out the old ones.
    if (m_boxes.size() > 16)
        m_boxes.pop_back();
    return box;
}

OwlPoses::Head& OwlPoses::HeadFor(Image* face, Image* eyes, Image* beak)
{
    const Key keys[3] = {KeyOf(face), KeyOf(eyes), KeyOf(beak)};
    for (auto it = m_heads.begin(); it != m_heads.end(); ++it)
        if (std::equal(keys, keys + 3, it->keys)) {
            m_heads.splice(m_heads.begin(), m_heads, it);
            return m_heads.front();
        }
    m_heads.emplace_front();
    Head& head = m_heads.front();
    head.face = face;
    head.eyes = eyes;
    head.beak = beak;
    std::copy(keys, keys + 3, head.keys);
    Build(head);
    if (m_heads.size() > kMaxHeads)
        m_heads.pop_back();
    return head;
}

void OwlPoses::Build(Head& head)
{
    ++m_headsBuilt;
    head.flat = false;
    MemoryImage* layers[3] = {PixelsOf(head.face), PixelsOf(head.eyes), PixelsOf(head.beak)};
    if (!layers[0] || (head.eyes && !layers[1]) || (head.beak && !layers[2]))
        return;
    Rect box;
    for (MemoryImage* layer : layers)
        if (layer)
            box = box.Union(ContentBox(layer));
    head.box = box;
    if (box.IsEmpty()) {
        head.flat = true; // nothing to draw
        return;
    }
    // The layers drawn as the screen draws them, onto opaque black: right wherever the lowest
    // covering layer is opaque, since nothing of the black then shows.
    MemoryImage drawn;
    if (!drawn.Create(box.width, box.height) || !head.picture.Create(box.width, box.height))
        return;
    std::fill_n(drawn.GetBits(), size_t(box.width) * size_t(box.height), 0xFF000000u);
    drawn.BitsChanged();
    Graphics g(&drawn);
    for (MemoryImage* layer : layers)
        if (layer)
            g.DrawImage(layer, -box.x, -box.y);

    const uint32_t* composed = drawn.GetBits();
    uint32_t* out = head.picture.GetBits();
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x) {
            int covering = 0;
            uint32_t lowest = 0, only = 0;
            for (MemoryImage* layer : layers) {
                if (!layer)
                    continue;
                const int lx = box.x + x, ly = box.y + y;
                if (lx >= layer->GetWidth() || ly >= layer->GetHeight())
                    continue;
                const uint32_t p = layer->GetBits()[size_t(ly) * size_t(layer->GetWidth()) + size_t(lx)];
                if ((p >> 24) == 0)
                    continue;
                if (covering++ == 0)
                    lowest = p;
                only = p;
            }
            uint32_t& pixel = out[size_t(y) * size_t(box.width) + size_t(x)];
            if (covering <= 1)
                pixel = only;
            else if ((lowest >> 24) == 255)
                pixel = composed[size_t(y) * size_t(box.width) + size_t(x)];
            else
                return; // a partly transparent pixel under another: no single picture does that
        }
    head.picture.BitsChanged();
    head.flat = true;
}

bool OwlPoses::Draw(Graphics* g, Image* face, Image* halo, Image* eyes, Image* beak, int x, int y)
{
    // Plain copies and blends only: a tint or another mode applied to the flattened picture is
    // not what it does to each layer, and scaled drawing resamples. On a digest the picture and
    // the halo's rows stand for the layers too: a halo step then changes only the halo's box.
    if (!g || !face || g->GetImageTint() || g->GetDrawMode() != kDrawModeNormal || g->m_scaleX != 1
        || g->m_scaleY != 1
        || !(dynamic_cast<MemoryImage*>(g->m_destImage) || dynamic_cast<DigestImage*>(g->m_destImage)))
        return false;
    // The halo is drawn last instead of second: the same picture as long as it covers nothing
    // of the eyes and the beak.
    Rect haloBox;
    if (halo) {
        if (!PixelsOf(halo))
            return false;
        haloBox = ContentBox(halo);
        if (haloBox.Intersects(ContentBox(eyes)) || haloBox.Intersects(ContentBox(beak)))
            return false;
    }
    Head& head = HeadFor(face, eyes, beak);
    if (!head.flat)
        return false;
    if (!head.box.IsEmpty())
        g->DrawImage(&head.picture, x + head.box.x, y + head.box.y);
    if (!haloBox.IsEmpty())
        g->DrawImage(halo, x + haloBox.x, y + haloBox.y, haloBox);
    for (Image* layer : {face, halo, eyes, beak})
        if (layer)
            layer->m_drawn = true;
    return true;
}

} // namespace Vel
