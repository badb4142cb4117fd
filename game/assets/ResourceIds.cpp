// The handles of every resource identifier and the binding of each group to them.
#include "game/assets/ResourceIds.h"

#include "framework/resources/ResourceManager.h"

#include <iterator>

namespace Vel {

#define QV_DEFINE_IMAGE(name) Image* name = nullptr;
#define QV_DEFINE_SOUND(name) int name = -1;
#define QV_DEFINE_FONT(name) Font* name = nullptr;
QV_ALL_RESOURCES(QV_DEFINE_IMAGE, QV_DEFINE_SOUND, QV_DEFINE_FONT)

namespace {

#define QV_BIND_IMAGE(name) ResourceBinding{#name, ResourceKind::Image, &name},
#define QV_BIND_SOUND(name) ResourceBinding{#name, ResourceKind::Sound, &name},
#define QV_BIND_FONT(name) ResourceBinding{#name, ResourceKind::Font, &name},

const ResourceBinding kInitBindings[] = {QV_INIT_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};
const ResourceBinding kTitleScreenBindings[] = {QV_TITLESCREEN_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};
const ResourceBinding kGameBindings[] = {QV_GAME_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};
const ResourceBinding kProgramBindings[] = {QV_PROGRAM_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};
const ResourceBinding kFaceBindings[] = {QV_FACES_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};
const ResourceBinding kSmallFaceBindings[] = {QV_SMALL_FACES_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};

static_assert(std::size(kInitBindings) + std::size(kTitleScreenBindings) + std::size(kGameBindings)
                  + std::size(kProgramBindings) + std::size(kFaceBindings) + std::size(kSmallFaceBindings)
              == kResourceIdCount);

} // namespace
const char* GroupName(ResourceGroup group)
{
    switch (group) {
    case ResourceGroup::Init:
        return "Init";
    case ResourceGroup::TitleScreen:
        return "TitleScreen";
    case ResourceGroup::Game:
        return "Game";
    case ResourceGroup::Program:
        return "Quorvane";
    case ResourceGroup::Faces:
        return "Faces";
    case ResourceGroup::SmallFaces:
        return "SmallFaces";
    }
    return "";
}

std::span<const ResourceBinding> GroupBindings(ResourceGroup group)
{
    switch (group) {
    case ResourceGroup::Init:
        return kInitBindings;
    case ResourceGroup::TitleScreen:
        return kTitleScreenBindings;
    case ResourceGroup::Game:
        return kGameBindings;
    case ResourceGroup::Program:
        return kProgramBindings;
    case ResourceGroup::Faces:
        return kFaceBindings;
    case ResourceGroup::SmallFaces:
        return kSmallFaceBindings;
    }
    return {};
}

bool BindGroupIds(ResourceManager* manager, ResourceGroup group)
{
    if (!manager)
        return false;
    try {
        for (const ResourceBinding& b : GroupBindings(group)) {
            switch (b.kind) {
            case ResourceKind::Image:
                *static_cast<Image**>(b.handle) = manager->RequireImage(b.id).Get();
                break;
            case ResourceKind::Sound:
                *static_cast<int*>(b.handle) = manager->RequireSound(b.id);
                break;
            case ResourceKind::Font:
                *static_cast<Font**>(b.handle) = manager->RequireFont(b.id);
                break;
            }
        }
    } catch (const ResourceManagerException&) {
        return false; // the manager has recorded which id is missing
    }
    return true;
}

void UnbindGroupIds(ResourceGroup group)
{
    for (const ResourceBinding& b : GroupBindings(group)) {
        switch (b.kind) {
        case ResourceKind::Image:
            *static_cast<Image**>(b.handle) = nullptr;
            break;
        case ResourceKind::Sound:
            *static_cast<int*>(b.handle) = -1;
            break;
        case ResourceKind::Font:
            *static_cast<Font**>(b.handle) = nullptr;
            break;
        }
    }
}

void ReleaseImageId(ResourceManager* manager, ResourceGroup group, Image*& handle)
{
    for (const ResourceBinding& b : GroupBindings(group)) {
        if (b.kind == ResourceKind::Image && b.handle == &handle) {
            manager->ReplaceImage(b.id, {});
            handle = nullptr;
            return;
        }
    }
}

bool BindInitIds(ResourceManager* manager) { return BindGroupIds(manager, ResourceGroup::Init); }
bool BindTitleScreenIds(ResourceManager* manager) { return BindGroupIds(manager, ResourceGroup::TitleScreen); }
bool BindGameIds(ResourceManager* manager) { return BindGroupIds(manager, ResourceGroup::Game); }
bool BindProgramIds(ResourceManager* manager) { return BindGroupIds(manager, ResourceGroup::Program); }

Font* FontOf(TextFont font)
{
    switch (font) {
    case TextFont::Menu2:
        return FONT_MENU2;
    case TextFont::Menu3:
        return FONT_MENU3;
    case TextFont::Menu4:
        return FONT_MENU4;
    case TextFont::Menu1:
        break;
    }
    return FONT_MENU1;
}

} // namespace Vel
