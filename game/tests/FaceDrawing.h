// Drawing a person's face from the five layered sheets, large (the faces to learn, the face to
// find) or small (the crowd).
#pragma once

#include "game/tests/rules/Memory2.h"

namespace Vel {

class Graphics;

enum class FaceSize { Large, Small };

// The five parts of a face with its box's top-left corner at (x, y); parts whose sheet is not
// loaded are left out.
void DrawFace(Graphics& g, const Person& person, int x, int y, FaceSize size = FaceSize::Large);

} // namespace Vel
