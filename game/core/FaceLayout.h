// How a face is layered: five parts over one 170 x 210 box (the crowd's small twins are the same
// at half size). The face and hair sheets cover the whole box; the eyes, nose and mouth sheets
// hold only their band of it, so the sheets decoded for a test take a third less memory. The
// art tool paints each band from its top and the screens draw it there; both read these rows.
#pragma once

namespace Vel {

enum class FacePart { Face, Hair, Eyes, Nose, Mouth };

struct FaceBand {
    int top = 0;    // below the top of the large box; halved for the small faces
    int height = 0; // the large sheets' cel height; halved for the small ones
};

inline constexpr int kFaceBoxWidth = 170;
inline constexpr int kFaceBoxHeight = 210;

// Even numbers, so that the halves are whole pixels. Each band holds its part with a few pixels
// of margin for the anti-aliased edge.
inline constexpr FaceBand BandOf(FacePart part)
{
    switch (part) {
    case FacePart::Eyes:
        return {64, 56};
    case FacePart::Nose:
        return {84, 52};
    case FacePart::Mouth:
        return {126, 36};
    case FacePart::Face:
    case FacePart::Hair:
        break;
    }
    return {0, kFaceBoxHeight};
}

} // namespace Vel
