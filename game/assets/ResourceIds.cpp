// The handles of every resource identifier and the binding of each group to them.
#include "game/assets/ResourceIds.h"

#include "framework/resources/ResourceManager.h"

#include <iterator>

namespace Vel {

// Every global handle starts unbound, null for images and fonts and -1 for sounds. UnbindGroupIds
// writes these same values back.
#define QV_DEFINE_IMAGE(name) Image* name = nullptr;
#define QV_DEFINE_SOUND(name) int name = -1;
#define QV_DEFINE_FONT(name) Font* name = nullptr;
QV_ALL_RESOURCES(QV_DEFINE_IMAGE, QV_DEFINE_SOUND, QV_DEFINE_FONT)

namespace {

// Each binding holds the identifier's name as text, its kind and the address of its global handle,
// so one table drives binding, unbinding and releasing.
#define QV_BIND_IMAGE(name) ResourceBinding{#name, ResourceKind::Image, &name},
#define QV_BIND_SOUND(name) ResourceBinding{#name, ResourceKind::Sound, &name},
#define QV_BIND_FONT(name) ResourceBinding{#name, ResourceKind::Font, &name},

constexpr ResourceBinding kInitBindings[] = {QV_INIT_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};
constexpr ResourceBinding kTitleScreenBindings[] = {QV_TITLESCREEN_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};
constexpr ResourceBinding kGameBindings[] = {QV_GAME_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};
constexpr ResourceBinding kProgramBindings[] = {QV_PROGRAM_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};
constexpr ResourceBinding kFaceBindings[] = {QV_FACES_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};
constexpr ResourceBinding kSmallFaceBindings[] = {QV_SMALL_FACES_RESOURCES(QV_BIND_IMAGE, QV_BIND_SOUND, QV_BIND_FONT)};

struct GroupRow {
    ResourceGroup group;
    const char* name;
    std::span<const ResourceBinding> bindings;
};

// One row a group, in the order of ResourceGroup.
constexpr GroupRow kGroups[] = {
    {ResourceGroup::Init, "Init", kInitBindings},
    {ResourceGroup::TitleScreen, "TitleScreen", kTitleScreenBindings},
    {ResourceGroup::Game, "Game", kGameBindings},
    {ResourceGroup::Program, "Quorvane", kProgramBindings},
    {ResourceGroup::Faces, "Faces", kFaceBindings},
    {ResourceGroup::SmallFaces, "SmallFaces", kSmallFaceBindings},
};

// Every group in its place, and every identifier in one group.
constexpr bool GroupsComplete()
{
    // The check traces each row: the row at index i must carry the group whose enum value is i.
    // The binding counts are summed and compared with kResourceIdCount (93), so this checks the
    // total, not which identifiers each group holds.
    size_t ids = 0;
    for (size_t i = 0; i < std::size(kGroups); ++i) {
        if (size_t(kGroups[i].group) != i)
            return false;
        ids += kGroups[i].bindings.size();
    }
    // Six rows are required, since SmallFaces is the last enumerator and its value is 5.
    return std::size(kGroups) == size_t(ResourceGroup::SmallFaces) + 1 && ids == size_t(kResourceIdCount);
}
// A row out of order or a wrong total stops the build here, which is what lets RowOf index kGroups
// directly.
static_assert(GroupsComplete());

const GroupRow* RowOf(ResourceGroup group)
{
    // The enum value is the row index. A value outside the table gives null instead of reading
    // past its end.
    const size_t i = size_t(group);
    return i < std::size(kGroups) ? &kGroups[i] : nullptr;
}

} // namespace

const char* GroupName(ResourceGroup group)
{
    const GroupRow* row = RowOf(group);
    // An unknown group has an empty name.
    return row ? row->name : "";
}

std::span<const ResourceBinding> GroupBindings(ResourceGroup group)
{
    const GroupRow* row = RowOf(group);
    // An unknown group has no bindings, so binding it succeeds without storing anything and
    // unbinding it does nothing.
    return row ? row->bindings : std::span<const ResourceBinding>();
}

bool BindGroupIds(ResourceManager* manager, ResourceGroup group)
{
    // A null manager fails before any handle is written.
    if (!manager)
        return false;
    // A missing identifier leaves the loop through ResourceManagerException, so handles bound
    // earlier in the group keep their new values.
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

// Only the handles change; the manager's resources are not touched.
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

// The binding is found by the handle's address, so the argument must be the global handle itself.
// A handle that is not in this group's bindings leaves both the manager and the handle unchanged.
void ReleaseImageId(ResourceManager* manager, ResourceGroup group, Image*& handle)
{
    for (const ResourceBinding& b : GroupBindings(group)) {
        if (b.kind == ResourceKind::Image && b.handle == &handle) {
            // The identifier's entry is replaced with an empty image before the handle is cleared.
            manager->ReplaceImage(b.id, {});
            handle = nullptr;
            return;
        }
    }
}

// Faces and SmallFaces have no wrapper of their own and are bound through BindGroupIds.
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
    // Menu1, and any value outside the four enumerators, falls through to FONT_MENU1.
    return FONT_MENU1;
}

} // namespace Vel
