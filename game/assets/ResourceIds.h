// The game's resource identifiers: one global handle per image, sound and font of the manifest,
// bound once after its group has loaded and read-only afterwards. Screens name them directly.
#pragma once

#include "game/assets/ResourceList.h"

#include <span>
#include <string>

namespace Vel {

class Font;
class Image;
class ResourceManager;

// The groups of "properties\resources.xml": the first four in the order they are loaded at
// start-up; the two sizes of faces only while a test that shows them runs.
enum class ResourceGroup { Init, TitleScreen, Game, Program, Faces, SmallFaces };
const char* GroupName(ResourceGroup group);

enum class ResourceKind { Image, Sound, Font };

struct ResourceBinding {
    const char* id;
    ResourceKind kind;
    void* handle; // Image**, int* or Font**, by kind
};

// Every identifier of a group, in the order it is bound.
std::span<const ResourceBinding> GroupBindings(ResourceGroup group);
inline constexpr int kResourceIdCount = 93;

// Each looks up every identifier of its group (the Require... lookups) and stores the result in
// its handle; false at the first one that is missing (the manager keeps the error text).
// Handles bound before the failure keep their values.
bool BindInitIds(ResourceManager* manager);
bool BindTitleScreenIds(ResourceManager* manager);
bool BindGameIds(ResourceManager* manager);
bool BindProgramIds(ResourceManager* manager);
bool BindGroupIds(ResourceManager* manager, ResourceGroup group);
// Sets the group's handles back to null / -1, for a group whose resources were freed.
void UnbindGroupIds(ResourceGroup group);
// Lets go of one bound image of `group` before its group goes: the handle becomes null and the
// manager forgets the picture, which the image registry's next purge frees.
void ReleaseImageId(ResourceManager* manager, ResourceGroup group, Image*& handle);

// The game's four text fonts, numbered as the screens' layouts store them.
enum class TextFont : int { Menu1 = 0, Menu2 = 1, Menu3 = 2, Menu4 = 3 };
Font* FontOf(TextFont font); // FONT_MENU1 .. FONT_MENU4

// One global handle per identifier, named as in the manifest (see ResourceList.h).
#define QV_DECLARE_IMAGE(name) extern Image* name;
#define QV_DECLARE_SOUND(name) extern int name;
#define QV_DECLARE_FONT(name) extern Font* name;
QV_ALL_RESOURCES(QV_DECLARE_IMAGE, QV_DECLARE_SOUND, QV_DECLARE_FONT)
#undef QV_DECLARE_IMAGE
#undef QV_DECLARE_SOUND
#undef QV_DECLARE_FONT

} // namespace Vel
