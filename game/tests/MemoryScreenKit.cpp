// The memory screens' shared pieces.
#include "game/tests/MemoryScreenKit.h"

#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/ui/ScreenKit.h"

#include <algorithm>
#include <array>

namespace Vel {

TextFont DoneButtonFont(const BoardData& d) { return d.texts.language == 1 ? TextFont::Menu4 : TextFont::Menu3; }

void SetMemoryScreen(BoardCtx& ctx, BoardState state, std::initializer_list<const char*> keys, int doneButton)
{
    BoardData& d = ctx.d;
    SetState(d, state);
    ClearButtons(d.ui, LayoutId::GameBoard);
    int i = 0;
    for (const char* key : keys) {
        AddButton(d.ui, d.texts.table, LayoutId::GameBoard, i == doneButton ? DoneButtonFont(d) : TextFont::Menu3, key,
                  ButtonStyle::Button2);
        ++i;
    }
}

int TakeClickedButton(BoardCtx& ctx)
{
    Ui& ui = ctx.d.ui;
    const LayoutId saved = ui.currentLayout;
    ui.currentLayout = LayoutId::GameBoard;
    HitTestButtons(ui);
    ui.currentLayout = saved;
    const int hovered = ui.Hovered(LayoutId::GameBoard);
    if (ui.in.mouseButton != 1 || hovered < 0)
        return -1;
    ui.in.mouseButton = 0;
    return hovered;
}

void DrawFace(Graphics& g, const Person& person, int x, int y)
{
    const std::array<Image*, kSkinCount> faces = {IMAGE_HEAD_FACES_WHITE, IMAGE_HEAD_FACES_TAN, IMAGE_HEAD_FACES_BLACK};
    const std::array<Image*, kHairColourCount> hair = {IMAGE_HEAD_HAIR_BLOND, IMAGE_HEAD_HAIR_RED,
                                                       IMAGE_HEAD_HAIR_BROWN};
    const auto part = [&](Image* sheet, int cel) {
        if (sheet) // a cel out of the sheet draws nothing
            g.DrawCel(sheet, x, y, cel);
    };
    part(faces[size_t(std::clamp(person.skin, 0, kSkinCount - 1))], person.faceCel);
    part(hair[size_t(std::clamp(person.hairColour, 0, kHairColourCount - 1))], person.hairCel);
    part(IMAGE_HEAD_EYES, person.eyesCel);
    part(IMAGE_HEAD_NOSES, person.noseCel);
    part(IMAGE_HEAD_MOUTHS, person.mouthCel);
}

} // namespace Vel
