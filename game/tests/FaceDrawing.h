// Drawing a person's face from the five layered sheets, large (the faces to learn, the face to
// find) or small (the crowd), and a crowd's faces kept at a smaller size still.
#pragma once

#include "game/tests/rules/Memory2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vel {

class Graphics;
class MemoryImage;

enum class FaceSize { Large, Small };

// The five parts of a face with its box's top-left corner at (x, y); parts whose sheet is not
// loaded are left out.
void DrawFace(Graphics& g, const Person& person, int x, int y, FaceSize size = FaceSize::Large);

// The faces of a crowd too large for the small sheets' size, each made once from those sheets at
// the size the crowd shows it and kept: a repaint copies one picture per face instead of scaling
// five parts, and no sheet of another size is decoded. What it keeps is one small picture per
// face shown, freed by Clear when the crowd is gone.
class CrowdFaces {
public:
    CrowdFaces();
    ~CrowdFaces();
    CrowdFaces(const CrowdFaces&) = delete;
    CrowdFaces& operator=(const CrowdFaces&) = delete;

    // Crowd person `slot` with its box's top-left at (x, y), `width` x `height`: at the small
    // sheets' size straight from them, at any other size from the face kept for the slot (made
    // anew when the person, the size or the sheets changed).
    void Draw(Graphics& g, const Person& person, int slot, int x, int y, int width, int height);
    void Clear();
    // The bytes of the faces kept.
    size_t Bytes() const;

private:
    struct Entry;
    std::vector<Entry> m_entries;
};

// The game's one crowd (there is never more than one on screen).
CrowdFaces& TheCrowdFaces();

} // namespace Vel
