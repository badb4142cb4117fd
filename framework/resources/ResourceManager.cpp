// Reading the manifest into groups, loading and freeing them, and looking resources up by id.
#include "framework/resources/ResourceManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "framework/fonts/ImageFont.h"
#include "framework/fonts/SysFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/resources/ResourceHost.h"
#include "framework/resources/XMLParser.h"
#include "framework/sound/SoundManager.h"

namespace Vel {

namespace {

// Decoded pictures are large buffers that live for a moment (a file read ahead, then stored
// compactly) or for a whole screen family, allocated on the loading threads. The allocator
// would otherwise raise its map threshold after the first one is freed and serve the next ones
// from the heaps, where the freed space stays with the process and adds up to the peak; with a
// fixed threshold each is mapped on its own and given back to the system as soon as it is freed.
void KeepLargeBuffersMapped()
{
#ifdef __GLIBC__
    // The function-local static runs mallopt once per process, on the first ResourceManager built,
    // however many are made later; the result is kept only to force that single call. Under glibc,
    // setting M_MMAP_THRESHOLD explicitly also stops the allocator from moving the threshold on
    // its own.
    static const bool done = [] { return mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1; }();
    (void)done;
#endif
}

// Decoded files waiting for the loader at most: enough to keep the helper busy, few enough
// that the waiting pictures add little to memory.
constexpr size_t kPrefetchLookahead = 2;

// Each char is cast to uint8_t before std::tolower because a negative char value is undefined
// there. Used to make the "anim" attribute case-insensitive, so "Loop" and "LOOP" both match
// "loop".
std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(uint8_t(c)));
    return s;
}

// Only one trailing separator goes: "images/" becomes "images", but "images//" becomes "images/".
std::string StripTrailingSlash(std::string s)
{
    if (!s.empty() && (s.back() == '/' || s.back() == '\\'))
        s.pop_back();
    return s;
}

// The file name of a path without its folder and extension.
std::string BaseName(const std::string& path)
{
    // "gfx/ui/button.png" gives "button". The dot is searched only after the folder is cut off, so
    // "dir.v2/file" gives "file". Only the last extension goes ("a.tar.gz" gives "a.tar"), and
    // ".hidden" gives an empty name.
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

// Like "%d": a leading integer, 0 when there is none; out-of-range values are clamped.
int ScanInt(const std::string& s)
{
    // strtoll skips leading blanks and stops at the first non-digit, so "12px" gives 12 and "abc"
    // gives 0; "99999999999" is clamped to INT_MAX.
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    return int(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Reads every integer in the text, skipping any character that cannot start one. "0,1,2" gives
// {0,1,2}, and "1-2" gives {1,-2} because the minus sign starts the second number. A text with no
// digits gives an empty list.
std::vector<int> ScanIntList(const std::string& s)
{
    std::vector<int> out;
    const char* p = s.c_str();
    while (*p) {
        char* end = nullptr;
        const long long v = std::strtoll(p, &end, 10);
        if (end == p) {
            ++p; // separators and stray characters
            continue;
        }
        out.push_back(int(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
        p = end;
    }
    return out;
}

// Splits on commas and whitespace. Runs of separators produce no empty tags, so "bold,  big" gives
// {"bold","big"}.
std::vector<std::string> SplitTags(const std::string& s)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!cur.empty())
                out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

} // namespace

// The commit flag is ignored; the image is loaded through the font image registry of this host.
std::unique_ptr<DDImage> ResourceHost::GetImage(const std::string& path, bool commit)
{
    (void)commit; // the software display keeps the pixels in memory either way
    return LoadDDImage(path, FontImageRegistry(this), true);
}

// When no sound manager is passed, the host's is used. It may still end up null, and then every
// sound load fails.
ResourceManager::ResourceManager(ResourceHost* host, SoundManager* soundManager)
    : m_host(host), m_soundManager(soundManager)
{
    KeepLargeBuffersMapped();
    if (!m_soundManager && m_host)
        m_soundManager = m_host->GetSoundManager();
}

// Read-ahead is stopped before anything is released. The empty group name makes DeleteResources
// release the loaded data of every group.
ResourceManager::~ResourceManager()
{
    EndPrefetch();
    DeleteGroup("");
}

ImageRegistry* ResourceManager::Images()
{
    return FontImageRegistry(m_host);
}

bool ResourceManager::Fail(const std::string& text)
{
    if (!m_hasFailed) {
        m_hasFailed = true;
        m_error = text;
        if (m_xmlParser) {
            const int line = m_xmlParser->GetCurrentLineNum();
            if (line > 0)
                m_error += " on Line " + std::to_string(line);
            if (!m_xmlParser->GetFileName().empty())
                m_error += " in File '" + m_xmlParser->GetFileName() + "'";
        }
    }
    return false;
}

// m_xmlParser points at a local parser and is cleared before returning, so a later Fail never
// reads a dead parser. m_hasFailed is not reset here, so a failure recorded earlier also makes the
// result false.
bool ResourceManager::ParseManifest(const std::string& fileName)
{
    XMLParser parser;
    m_xmlParser = &parser;
    bool ok;
    if (!parser.OpenFile(fileName))
        ok = Fail("Resource file not found: " + fileName);
    else
        ok = DoParseManifest();
    m_xmlParser = nullptr;
    return ok && !m_hasFailed;
}

// Same as ParseManifest, but the manifest comes from text already in memory.
bool ResourceManager::ParseManifestText(const std::string& text, const std::string& fileName)
{
    XMLParser parser;
    parser.SetString(text, fileName);
    m_xmlParser = &parser;
    const bool ok = DoParseManifest();
    m_xmlParser = nullptr;
    return ok && !m_hasFailed;
}

// Everything before the opening ResourceManifest start tag is skipped. Reaching the end first is a
// failure, reported with the reader's own error text when it has one.
bool ResourceManager::DoParseManifest()
{
    XMLElement element;
    for (;;) {
        if (!m_xmlParser->NextElement(&element)) {
            if (m_xmlParser->HasFailed())
                return Fail(m_xmlParser->GetErrorText());
            return Fail("Expecting ResourceManifest tag");
        }
        if (element.type == XMLElement::TYPE_START && element.value == "ResourceManifest")
            break;
    }
    return ParseResources();
}

// Each top-level Resources section names a group. Resources are appended to that group's list in
// manifest order, which is the order they are later loaded in.
bool ResourceManager::ParseResources()
{
    XMLElement element;
    for (;;) {
        if (!m_xmlParser->NextElement(&element)) {
            if (m_xmlParser->HasFailed())
                return Fail(m_xmlParser->GetErrorText());
            return true; // the reader only ends cleanly once every element is closed
        }
        // A top-level end element closes the manifest and finishes parsing successfully.
        if (element.type == XMLElement::TYPE_END)
            return true; // </ResourceManifest>
        if (element.type == XMLElement::TYPE_ELEMENT)
            return Fail("Element Not Expected '" + element.value + "'");
        // Element kinds other than start, end and TYPE_ELEMENT are skipped.
        if (element.type != XMLElement::TYPE_START)
            continue;
        if (element.value != "Resources")
            return Fail("Invalid Section '" + element.value + "'");
        if (!element.HasAttribute("id"))
            return Fail("No id specified.");
        m_currentGroupName = element.GetAttribute("id");
        // operator[] creates the group's list when the id is new. A second section with the same
        // id appends to the existing list.
        m_currentGroup = &m_resGroupMap[m_currentGroupName];

        for (;;) {
            if (!m_xmlParser->NextElement(&element)) {
                if (m_xmlParser->HasFailed())
                    return Fail(m_xmlParser->GetErrorText());
                return Fail("Unexpected End of File");
            }
            if (element.type == XMLElement::TYPE_END)
                break; // </Resources>
            if (element.type == XMLElement::TYPE_ELEMENT)
                return Fail("Element Not Expected '" + element.value + "'");
            if (element.type != XMLElement::TYPE_START)
                continue;
            const std::string name = element.value;
            bool ok;
            if (name == "Image")
                ok = ParseImageResource(element);
            else if (name == "Sound")
                ok = ParseSoundResource(element);
            else if (name == "Font")
                ok = ParseFontResource(element);
            else if (name == "SetDefaults")
                ok = ParseSetDefaults(element);
            else
                return Fail("Invalid Section '" + name + "'");
            if (!ok)
                return false;
            // A resource tag must be closed right away; any element nested inside it fails here.
            XMLElement end;
            if (!m_xmlParser->NextElement(&end)) {
                if (m_xmlParser->HasFailed())
                    return Fail(m_xmlParser->GetErrorText());
                return Fail("Unexpected element found.");
            }
            if (end.type != XMLElement::TYPE_END)
                return Fail("Unexpected element found.");
        }
        // No group is current between sections.
        m_currentGroup = nullptr;
    }
}

// Defaults stay in force for every following resource in the manifest, across section boundaries,
// until the next SetDefaults. "images" and "images/" both become "images/", and an empty path
// clears the folder. An idprefix of "ui/" is stored as "ui", so an image "button.png" gets the id
// "uibutton".
bool ResourceManager::ParseSetDefaults(XMLElement& element)
{
    if (element.HasAttribute("path")) {
        // An empty path means "no folder", not the root.
        const std::string path = StripTrailingSlash(element.GetAttribute("path"));
        m_defaultPath = path.empty() ? std::string() : path + "/";
    }
    if (element.HasAttribute("idprefix"))
        m_defaultIdPrefix = StripTrailingSlash(element.GetAttribute("idprefix"));
    return true;
}

// `owned` takes the resource at once, so every early Fail deletes it. The raw pointer pushed into
// the group list stays valid after the move into the map, because moving the unique_ptr does not
// move the object.
bool ResourceManager::ParseCommonResource(XMLElement& element, BaseRes* res,
                                          std::map<std::string, std::unique_ptr<BaseRes>>& resMap)
{
    std::unique_ptr<BaseRes> owned(res);
    if (!element.HasAttribute("path"))
        return Fail("No path specified.");
    const std::string path = element.GetAttribute("path");
    // Paths starting with '!' are special and get no default folder. "!program" marks a resource
    // the program supplies itself; loading, counting and group lookups skip it.
    if (!path.empty() && path[0] == '!') {
        res->m_path = path;
        res->m_fromProgram = path == "!program";
    } else {
        res->m_path = m_defaultPath + path;
    }
    // Without an id attribute, the id is the file's base name plus the prefix: prefix "UI_" and
    // path "btn_ok.png" give "UI_btn_ok". Duplicates are checked per map only, so an image and a
    // sound may share an id.
    res->m_id = m_defaultIdPrefix + (element.HasAttribute("id") ? element.GetAttribute("id") : BaseName(path));
    if (resMap.count(res->m_id))
        return Fail("Resource already defined.");
    res->m_xmlAttributes = element.attributes;
    res->m_resGroup = m_currentGroupName;
    if (m_currentGroup)
        m_currentGroup->push_back(res);
    resMap[res->m_id] = std::move(owned);
    return true;
}

bool ResourceManager::ParseSoundResource(XMLElement& element)
{
    auto* res = new SoundRes();
    res->m_type = ResType_Sound;
    if (!ParseCommonResource(element, res, m_soundMap))
        return false;
    // A negative volume is ignored. Text strtod cannot parse gives 0, which is accepted as volume
    // 0.
    if (element.HasAttribute("volume")) {
        const double volume = std::strtod(element.GetAttribute("volume").c_str(), nullptr);
        if (volume >= 0)
            res->m_volume = volume;
    }
    // Pan 0 leaves the default panning in place.
    if (element.HasAttribute("pan")) {
        const int pan = ScanInt(element.GetAttribute("pan"));
        if (pan != 0)
            res->m_panning = pan;
    }
    return true;
}

bool ResourceManager::ParseImageResource(XMLElement& element)
{
    auto* res = new ImageRes();
    res->m_type = ResType_Image;
    if (!ParseCommonResource(element, res, m_imageMap))
        return false;
    const auto has = [&](const char* name) { return element.HasAttribute(name); };
    const auto get = [&](const char* name) { return element.GetAttribute(name); };

    // Only the presence of these attributes counts, not their values, so nopal="false" still turns
    // palettising off.
    res->m_palletize = !has("nopal");
    res->m_a4r4g4b4 = has("a4r4g4b4");
    res->m_a8r8g8b8 = has("a8r8g8b8");
    res->m_ddSurface = has("ddsurface");
    res->m_minSubdivide = has("minsubdivide");
    res->m_noAlpha = has("noalpha");
    // The software display never has 3D acceleration, so "nobits2d" applies and "nobits3d" not.
    res->m_purgeBits = has("nobits") || has("nobits2d");
    if (has("alphaimage"))
        res->m_alphaImage = m_defaultPath + get("alphaimage");
    if (has("alphagrid"))
        res->m_alphaGridImage = m_defaultPath + get("alphagrid");
    // Read as hex: "FF00FF" gives 0xFF00FF, and a "0x" prefix is also accepted.
    if (has("alphacolor"))
        res->m_alphaColor = uint32_t(std::strtoul(get("alphacolor").c_str(), nullptr, 16));
    if (has("variant"))
        res->m_variant = get("variant");
    if (has("rows")) {
        res->m_rows = ScanInt(get("rows"));
        // A cel needs at least one pixel, so no image has more rows than kMaxImageDimension.
        if (res->m_rows < 1 || res->m_rows > kMaxImageDimension)
            return Fail("Invalid number of rows.");
    }
    if (has("cols")) {
        res->m_cols = ScanInt(get("cols"));
        if (res->m_cols < 1 || res->m_cols > kMaxImageDimension)
            return Fail("Invalid number of cols.");
    }

    AnimInfo& anim = res->m_animInfo;
    // A missing "anim" attribute means no animation.
    const std::string animType = Lower(has("anim") ? get("anim") : "none");
    if (animType == "none")
        anim.m_animType = AnimInfo::kNone;
    else if (animType == "once")
        anim.m_animType = AnimInfo::kOnce;
    else if (animType == "loop")
        anim.m_animType = AnimInfo::kLoop;
    else if (animType == "pingpong")
        anim.m_animType = AnimInfo::kPingPong;
    else
        return Fail("Invalid animation type.");

    if (anim.m_animType != AnimInfo::kNone) {
        const int frameDelay = has("framedelay") ? ScanInt(get("framedelay")) : 0;
        const int beginDelay = has("begindelay") ? ScanInt(get("begindelay")) : 0;
        const int endDelay = has("enddelay") ? ScanInt(get("enddelay")) : 0;
        // The cel count is the larger of rows and cols, at least 1, so an 8-column strip has 8
        // cels. The frame delay is raised to at least 1.
        anim.m_numCels = std::max(1, std::max(res->m_rows, res->m_cols));
        anim.m_frameDelay = std::max(1, frameDelay);
        anim.m_frameMap = ScanIntList(get("framemap"));
        anim.m_perFrameDelay = ScanIntList(get("perframedelay"));
        // Ping-pong replaces any given framemap with a forward-then-back sequence that does not
        // repeat the ends. With 4 cels it is 0,1,2,3,2,1 (six frames); with 2 cels it is 0,1.
        if (anim.m_animType == AnimInfo::kPingPong && anim.m_numCels > 1) {
            anim.m_frameMap.clear();
            for (int i = 0; i < anim.m_numCels; ++i)
                anim.m_frameMap.push_back(i);
            for (int i = anim.m_numCels - 2; i >= 1; --i)
                anim.m_frameMap.push_back(i);
        }
        // frames is always at least 1: with no framemap it is the cel count, itself at least 1. So
        // front() and back() below are valid.
        const size_t frames = anim.m_frameMap.empty() ? size_t(anim.m_numCels) : anim.m_frameMap.size();
        // The delay list is padded or cut to one entry per frame, and entries below 1 take the
        // frame delay; begin/end delays then override the first/last entry. With frameDelay 5, 4
        // frames, perframedelay "10" and enddelay 20, the list is {10,5,5,20} and the total is 40.
        // The sum is taken in long long and clamped to int.
        if (!anim.m_perFrameDelay.empty() || beginDelay > 0 || endDelay > 0) {
            anim.m_perFrameDelay.resize(frames, anim.m_frameDelay);
            for (int& delay : anim.m_perFrameDelay)
                if (delay < 1)
                    delay = anim.m_frameDelay;
            if (beginDelay > 0)
                anim.m_perFrameDelay.front() = beginDelay;
            if (endDelay > 0)
                anim.m_perFrameDelay.back() = endDelay;
            long long total = 0;
            for (int delay : anim.m_perFrameDelay)
                total += delay;
            anim.m_totalCycles = int(std::min<long long>(total, std::numeric_limits<int>::max()));
        } else {
            // With uniform delays the total is frames × delay, e.g. 6 frames at 5 give 30, clamped
            // to int.
            anim.m_totalCycles =
                int(std::min<long long>((long long)frames * anim.m_frameDelay, std::numeric_limits<int>::max()));
        }
    }
    return true;
}

bool ResourceManager::ParseFontResource(XMLElement& element)
{
    auto* res = new FontRes();
    res->m_type = ResType_Font;
    if (!ParseCommonResource(element, res, m_fontMap))
        return false;
    if (element.HasAttribute("image"))
        res->m_imagePath = element.GetAttribute("image");
    if (element.HasAttribute("tags"))
        res->m_tags = element.GetAttribute("tags");
    // "!sys:Name" paths are system fonts. Because the path starts with '!', no default folder was
    // prefixed. A point size of at least 1 is required.
    if (res->m_path.rfind("!sys:", 0) == 0) {
        res->m_sysFont = true;
        res->m_size = element.HasAttribute("size") ? ScanInt(element.GetAttribute("size")) : -1;
        if (res->m_size < 1)
            return Fail("SysFont needs point size");
        res->m_bold = element.HasAttribute("bold");
        res->m_italic = element.HasAttribute("italic");
        res->m_shadow = element.HasAttribute("shadow");
        res->m_underline = element.HasAttribute("underline");
    }
    return true;
}

// An image counts as loaded when it holds a handle, a sound when it has an id of 0 or more, and a
// font when it holds a font object.
bool ResourceManager::IsLoaded(const BaseRes* res)
{
    switch (res->m_type) {
    case ResType_Image: return bool(static_cast<const ImageRes*>(res)->m_image);
    case ResType_Sound: return static_cast<const SoundRes*>(res)->m_soundId >= 0;
    case ResType_Font: return static_cast<const FontRes*>(res)->m_font != nullptr;
    }
    return false;
}

bool ResourceManager::LoadResource(BaseRes* res)
{
    switch (res->m_type) {
    case ResType_Image: return LoadImageRes(static_cast<ImageRes*>(res));
    case ResType_Sound: return LoadSoundRes(static_cast<SoundRes*>(res));
    case ResType_Font: return LoadFontRes(static_cast<FontRes*>(res));
    }
    return false;
}

namespace {

// Resource images are only drawn from, so they keep the smallest form that draws them
// exactly: the run-coded spans (sprite sheets, mostly clear), a colour table (few colours,
// little clear space; only when it saves half, as drawing expands its rows), or 32 bits.
void StoreCompactly(MemoryImage& image)
{
    // Plain form is 4 bytes per pixel. The indexed estimate is 1 byte per pixel plus a 256-entry
    // table of 4 bytes. For 100x100, plain is 40000 and indexed 11000. If run-coded is 30000, then
    // 22000 < 30000 and palettising is tried; if that fails (more than 256 colours), run-coding
    // follows because 30000 < 40000. If run-coded is 15000, the image goes straight to run-coding.
    const size_t plain = size_t(image.GetWidth()) * size_t(image.GetHeight()) * 4;
    const size_t runs = image.RunCodedBytes();
    const size_t indexed = plain / 4 + 1024;
    if (indexed * 2 < std::min(runs, plain) && image.Palletize())
        return;
    // RunCode may refuse, and the image then stays in 32 bits.
    if (runs < plain)
        image.RunCode();
}

} // namespace

bool ResourceManager::LoadImageRes(ImageRes* res)
{
    bool isNew = false;
    // Images are shared by path, variant and alpha colour, and the read-ahead may already hold the
    // decoded file. isNew tells whether this call created the shared image.
    ImageHandle handle = Images()->GetSharedImage(res->m_path, res->m_variant, &isNew, res->m_alphaColor, m_prefetch.get());
    DDImage* image = handle.GetDDImage();
    if (!image)
        return Fail("Failed to load image: " + res->m_path);

    // Alpha merging, flags and compaction are done only by the call that created the shared image.
    // The cel grid and animation below are applied on every call, so the latest resource to load
    // it sets them.
    if (isNew) {
        // The lowest 8 bits of each alpha-image pixel become the target's alpha. In grid mode the
        // alpha image is one cel wide and high and is applied to every cel; otherwise it must
        // match the whole image. With 4 columns over 256 pixels, celW is 64. Pixels left over by
        // the integer division are not touched.
        const auto mergeAlpha = [&](const std::string& alphaPath, bool grid) {
            auto alpha = LoadImageFile(alphaPath, false);
            if (!alpha)
                return Fail("Failed to load image: " + alphaPath);
            const int cols = grid ? std::max(1, res->m_cols) : 1;
            const int rows = grid ? std::max(1, res->m_rows) : 1;
            const int celW = image->GetWidth() / cols;
            const int celH = image->GetHeight() / rows;
            if (alpha->width != celW || alpha->height != celH) {
                char text[1024];
                std::snprintf(text, sizeof text, grid ? "GridAlphaImage size mismatch between %s and %s"
                                                      : "AlphaImage size mismatch between %s and %s",
                              res->m_path.c_str(), alphaPath.c_str());
                return Fail(text);
            }
            uint32_t* bits = image->GetBits();
            if (!bits)
                return Fail("Failed to load image: " + res->m_path);
            const int width = image->GetWidth();
            for (int cy = 0; cy < rows; ++cy)
                for (int cx = 0; cx < cols; ++cx)
                    for (int y = 0; y < celH; ++y)
                        for (int x = 0; x < celW; ++x) {
                            uint32_t& p = bits[size_t(cy * celH + y) * size_t(width) + size_t(cx * celW + x)];
                            const uint32_t a = alpha->bits[size_t(y) * size_t(celW) + size_t(x)] & 0xFF;
                            p = (p & 0x00FFFFFFu) | a << 24;
                        }
            // The pixels were written in place, so BitsChanged follows to have the derived tables
            // rebuilt.
            image->BitsChanged();
            return true;
        };
        if (!res->m_alphaImage.empty() && !mergeAlpha(res->m_alphaImage, false))
            return false;
        if (!res->m_alphaGridImage.empty() && !mergeAlpha(res->m_alphaGridImage, true))
            return false;
        // The flags are recomputed after both merges so they reflect the final alpha, and before
        // compaction reads the pixels.
        image->RecomputeAlphaFlags();
        image->m_purgeBits = res->m_purgeBits;
        image->m_wantDDSurface = res->m_ddSurface;
        if (res->m_palletize)
            StoreCompactly(*image);
    }
    image->SetCelGrid(res->m_rows, res->m_cols);
    if (res->m_animInfo.m_animType != AnimInfo::kNone)
        image->m_animInfo = std::make_shared<AnimInfo>(res->m_animInfo);
    res->m_image = handle;
    return true;
}

bool ResourceManager::LoadSoundRes(SoundRes* res)
{
    if (!m_soundManager)
        return Fail("Failed to load sound: " + res->m_path);
    // Each sound takes a free id from the manager; base volume and pan are set only when the
    // manifest gave them.
    const int id = m_soundManager->GetFreeSoundId();
    if (id < 0)
        return Fail("Out of free sound ids");
    if (!m_soundManager->LoadSound(id, res->m_path))
        return Fail("Failed to load sound: " + res->m_path);
    if (res->m_volume >= 0)
        m_soundManager->SetBaseVolume(id, res->m_volume);
    if (res->m_panning != 0)
        m_soundManager->SetBasePan(id, res->m_panning);
    res->m_soundId = id;
    return true;
}

bool ResourceManager::LoadFontRes(FontRes* res)
{
    if (res->m_sysFont) {
        // substr(5) drops the "!sys:" prefix, so "!sys:Arial" asks for "Arial".
        auto font = std::make_unique<SysFont>(res->m_path.substr(5), res->m_size, res->m_bold, res->m_italic,
                                              res->m_underline);
        if (!font->IsLoaded())
            return Fail("Failed to load font: " + res->m_path);
        font->m_shadow = res->m_shadow;
        res->m_font = std::move(font);
        return true;
    }

    std::unique_ptr<Font> font;
    if (!res->m_imagePath.empty()) {
        std::unique_ptr<DDImage> image;
        if (m_host)
            image = m_host->GetImage(res->m_imagePath, true);
        else
            image = LoadDDImage(res->m_imagePath, Images(), true);
        if (!image)
            return Fail("Failed to load image: " + res->m_imagePath);
        // The font's image is kept in the resource, so deleting the font also releases it.
        res->m_image = ImageHandle(image.release(), true);
        font = std::make_unique<ImageFont>(m_host, res->m_path, res->m_image);
    } else if (res->m_path.rfind("!ref:", 0) == 0) {
        // The ref id is used as written; since '!' paths get no prefix, it must be the full id,
        // prefix included. The referenced font must already be loaded, i.e. come earlier in load
        // order.
        const std::string refId = res->m_path.substr(5);
        auto it = m_fontMap.find(refId);
        Font* ref = it == m_fontMap.end() ? nullptr : static_cast<FontRes*>(it->second.get())->m_font.get();
        if (!ref) // undeclared, or declared but not loaded yet
            return Fail("Ref font not found: " + refId);
        font.reset(ref->Duplicate());
    } else {
        font = std::make_unique<ImageFont>(m_host, res->m_path);
    }

    // Any font whose dynamic type is ImageFont is checked and tagged, including a duplicate of a
    // referenced image font.
    if (auto* imageFont = dynamic_cast<ImageFont*>(font.get())) {
        if (!imageFont->IsLoaded()) {
            // On failure the image loaded for it is released too, so it does not linger.
            res->m_image.Release();
            return Fail("Failed to load font: " + res->m_path);
        }
        for (const auto& tag : SplitTags(res->m_tags))
            imageFont->AddTag(tag);
        imageFont->Prepare();
    }
    res->m_font = std::move(font);
    return true;
}

// Called after each successful load; does nothing here.
void ResourceManager::OnResourceLoaded(BaseRes* res)
{
    (void)res;
}

// Clears any earlier failure and starts at the group's first resource. An unknown group gets an
// empty list, so LoadNext ends at once. Read-ahead requests follow group order and cover only file
// images not yet loaded; the previous prefetcher is dropped first.
void ResourceManager::BeginGroupLoad(const std::string& group)
{
    m_hasFailed = false;
    m_error.clear();
    m_loadingGroup = group;
    m_curResGroupList = &m_resGroupMap[group];
    m_curResGroupPos = 0;
    // The image files of the group are read ahead while the loader works on what comes before.
    std::vector<ImagePrefetcher::Request> requests;
    for (BaseRes* res : *m_curResGroupList) {
        if (res->m_type != ResType_Image || res->m_fromProgram || IsLoaded(res))
            continue;
        const auto* image = static_cast<const ImageRes*>(res);
        if (!image->m_path.empty() && image->m_path[0] != '!')
            requests.push_back({image->m_path, image->m_alphaColor});
    }
    m_prefetch.reset();
    if (!requests.empty())
        m_prefetch = std::make_unique<ImagePrefetcher>(std::move(requests), kPrefetchLookahead);
}

// Loads at most one resource per call and returns true after each success. False means the group
// is finished or a load failed; callers tell the two apart with m_hasFailed, as LoadGroup does.
// Read-ahead ends whenever false is returned.
bool ResourceManager::LoadNext()
{
    if (m_hasFailed || !m_curResGroupList) {
        EndPrefetch();
        return false;
    }
    while (m_curResGroupPos < m_curResGroupList->size()) {
        BaseRes* res = (*m_curResGroupList)[m_curResGroupPos++];
        // Program-supplied and already loaded resources are skipped without ending the call.
        if (res->m_fromProgram || IsLoaded(res))
            continue;
        const bool ok = LoadResource(res);
        if (ok)
            OnResourceLoaded(res);
        else
            EndPrefetch();
        return ok;
    }
    EndPrefetch();
    return false;
}

bool ResourceManager::LoadGroup(const std::string& group)
{
    BeginGroupLoad(group);
    while (LoadNext()) {
    }
    if (m_hasFailed)
        return false;
    // A group is recorded as loaded only when every resource in it loaded.
    m_loadedGroups.insert(group);
    return true;
}

// A linear scan of the group's list. Program-supplied resources are never found, so LoadGroupPart
// fails on them.
ResourceManager::BaseRes* ResourceManager::FindInGroup(const std::string& group, const std::string& id) const
{
    const auto list = m_resGroupMap.find(group);
    if (list != m_resGroupMap.end())
        for (BaseRes* res : list->second)
            if (res->m_id == id && !res->m_fromProgram)
                return res;
    return nullptr;
}

// Ids that are unknown, not images or already loaded are skipped silently here; LoadGroupPart
// reports unknown ids. The lookahead equals the request count, so every file is read ahead at
// once.
void ResourceManager::PrefetchGroupPart(const std::string& group, const std::vector<std::string>& ids)
{
    std::vector<ImagePrefetcher::Request> requests;
    for (const std::string& id : ids) {
        const BaseRes* res = FindInGroup(group, id);
        if (!res || res->m_type != ResType_Image || IsLoaded(res))
            continue;
        const auto* image = static_cast<const ImageRes*>(res);
        if (!image->m_path.empty() && image->m_path[0] != '!')
            requests.push_back({image->m_path, image->m_alphaColor});
    }
    m_prefetch.reset();
    // All read ahead at once, by a thread that gives way: this reading goes on beside the
    // display's start, which the first frame waits for longer, and which on two processors
    // otherwise shares one with it.
    const size_t count = requests.size();
    if (count > 0)
        m_prefetch = std::make_unique<ImagePrefetcher>(std::move(requests), count, true);
}

// Loads in the order of `ids`, ends read-ahead on every exit, and does not record the group as
// loaded.
bool ResourceManager::LoadGroupPart(const std::string& group, const std::vector<std::string>& ids)
{
    // Images a PrefetchGroupPart started reading are taken from it; any other is read here.
    m_hasFailed = false;
    m_error.clear();
    for (const std::string& id : ids) {
        BaseRes* found = FindInGroup(group, id);
        if (!found) {
            EndPrefetch();
            return Fail("Resource " + id + " is not in group " + group);
        }
        if (!IsLoaded(found)) {
            if (!LoadResource(found)) {
                EndPrefetch();
                return false;
            }
            OnResourceLoaded(found);
        }
    }
    EndPrefetch();
    return true;
}

// An empty group name matches every resource. Entries stay in the maps and group lists with only
// their loaded data released, so the group can be loaded again later.
void ResourceManager::DeleteResources(std::map<std::string, std::unique_ptr<BaseRes>>& resMap,
                                      const std::string& group)
{
    for (auto& [id, base] : resMap) {
        if (!group.empty() && base->m_resGroup != group)
            continue;
        switch (base->m_type) {
        case ResType_Image:
            static_cast<ImageRes*>(base.get())->m_image.Release();
            break;
        case ResType_Sound: {
            auto* res = static_cast<SoundRes*>(base.get());
            // A sound that never loaded has no slot; releasing slot -1 would hit someone else's.
            if (res->m_soundId >= 0 && m_soundManager)
                m_soundManager->ReleaseSound(res->m_soundId);
            // Resetting to -1 makes IsLoaded false, so a later load takes a fresh id.
            res->m_soundId = -1;
            break;
        }
        case ResType_Font: {
            auto* res = static_cast<FontRes*>(base.get());
            res->m_font.reset();
            res->m_image.Release();
            break;
        }
        }
    }
}

// Releases the group's images, sounds and fonts; an empty name releases all of them and forgets
// every loaded group.
void ResourceManager::DeleteGroup(const std::string& group)
{
    DeleteResources(m_imageMap, group);
    DeleteResources(m_soundMap, group);
    DeleteResources(m_fontMap, group);
    if (group.empty())
        m_loadedGroups.clear();
    else
        m_loadedGroups.erase(group);
}

// The empty name counts every declared resource, program-supplied ones included. A named group
// leaves those out.
int ResourceManager::CountGroupResources(const std::string& group)
{
    if (group.empty())
        return int(m_imageMap.size() + m_soundMap.size() + m_fontMap.size());
    auto it = m_resGroupMap.find(group);
    if (it == m_resGroupMap.end())
        return 0;
    return int(std::count_if(it->second.begin(), it->second.end(),
                             [](const BaseRes* res) { return !res->m_fromProgram; }));
}

// Both an unknown id and a declared but unloaded image give an empty handle.
ImageHandle ResourceManager::GetImage(const std::string& id)
{
    auto it = m_imageMap.find(id);
    return it == m_imageMap.end() ? ImageHandle() : static_cast<ImageRes*>(it->second.get())->m_image;
}

// -1 for an unknown id or an unloaded sound.
int ResourceManager::GetSound(const std::string& id)
{
    auto it = m_soundMap.find(id);
    return it == m_soundMap.end() ? -1 : static_cast<SoundRes*>(it->second.get())->m_soundId;
}

Font* ResourceManager::GetFont(const std::string& id)
{
    auto it = m_fontMap.find(id);
    return it == m_fontMap.end() ? nullptr : static_cast<FontRes*>(it->second.get())->m_font.get();
}

// Throws unless the image is loaded, except that a program-supplied one may return an empty handle
// when missing ones are allowed. Fail keeps any message already recorded, so the exception text
// can describe an earlier failure.
ImageHandle ResourceManager::RequireImage(const std::string& id)
{
    auto it = m_imageMap.find(id);
    if (it != m_imageMap.end()) {
        auto* res = static_cast<ImageRes*>(it->second.get());
        if (res->m_image || (res->m_fromProgram && m_allowMissingProgramResources))
            return res->m_image;
    }
    Fail("Image resource not found: " + id);
    throw ResourceManagerException(GetErrorText());
}

// Same rules as RequireImage; an allowed missing program sound returns -1.
int ResourceManager::RequireSound(const std::string& id)
{
    auto it = m_soundMap.find(id);
    if (it != m_soundMap.end()) {
        auto* res = static_cast<SoundRes*>(it->second.get());
        if (res->m_soundId >= 0 || (res->m_fromProgram && m_allowMissingProgramResources))
            return res->m_soundId;
    }
    Fail("Sound resource not found: " + id);
    throw ResourceManagerException(GetErrorText());
}

// Same rules as RequireImage; an allowed missing program font returns null.
Font* ResourceManager::RequireFont(const std::string& id)
{
    auto it = m_fontMap.find(id);
    if (it != m_fontMap.end()) {
        auto* res = static_cast<FontRes*>(it->second.get());
        if (res->m_font || (res->m_fromProgram && m_allowMissingProgramResources))
            return res->m_font.get();
    }
    Fail("Font resource not found: " + id);
    throw ResourceManagerException(GetErrorText());
}

// The resource keeps its group. Once the handle is set, group loads treat it as loaded and skip
// it.
bool ResourceManager::ReplaceImage(const std::string& id, const ImageHandle& image)
{
    auto it = m_imageMap.find(id);
    if (it == m_imageMap.end())
        return false;
    static_cast<ImageRes*>(it->second.get())->m_image = image;
    return true;
}

// The previous font, if any, is destroyed when replaced; false for an unknown id.
bool ResourceManager::ReplaceFont(const std::string& id, std::unique_ptr<Font> font)
{
    auto it = m_fontMap.find(id);
    if (it == m_fontMap.end())
        return false;
    static_cast<FontRes*>(it->second.get())->m_font = std::move(font);
    return true;
}

const ResourceManager::ImageRes* ResourceManager::GetImageRes(const std::string& id) const
{
    auto it = m_imageMap.find(id);
    return it == m_imageMap.end() ? nullptr : static_cast<const ImageRes*>(it->second.get());
}

const ResourceManager::SoundRes* ResourceManager::GetSoundRes(const std::string& id) const
{
    auto it = m_soundMap.find(id);
    return it == m_soundMap.end() ? nullptr : static_cast<const SoundRes*>(it->second.get());
}

const ResourceManager::FontRes* ResourceManager::GetFontRes(const std::string& id) const
{
    auto it = m_fontMap.find(id);
    return it == m_fontMap.end() ? nullptr : static_cast<const FontRes*>(it->second.get());
}

// Ids in manifest order, program-supplied ones included; an unknown group gives an empty list.
std::vector<std::string> ResourceManager::GetGroupIds(const std::string& group) const
{
    std::vector<std::string> ids;
    auto it = m_resGroupMap.find(group);
    if (it != m_resGroupMap.end())
        for (const BaseRes* res : it->second)
            ids.push_back(res->m_id);
    return ids;
}

} // namespace Vel
