// Drawing a face from the five layered sheets.
#include "game/tests/FaceDrawing.h"

#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/core/FaceLayout.h"

#include <algorithm>
#include <array>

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

} // namespace Vel
