// The font description commands: layers, their images, glyph tables and colours.
#include "framework/fonts/FontData.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <iostream>

#include "framework/fonts/FontHost.h"
#include "framework/graphics/DDImage.h"

namespace Vel {

namespace {

// Upper-cases byte by byte. Each char goes through uint8_t first because std::toupper needs a
// value that fits an unsigned char, and bytes above 127 are negative in a signed char. Layer
// names, command names, defines and tags all pass through here, so every lookup in this file
// ignores case.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(uint8_t(c)));
    return s;
}

} // namespace

// Images come from the host's registry when the host supplies one, otherwise from the process-wide
// registry, so a font without a host still loads its images.
ImageRegistry* FontImageRegistry(FontHost* host)
{
    ImageRegistry* registry = host ? host->GetImageRegistry() : nullptr;
    return registry ? registry : &ImageRegistry::Global();
}

// Without a host, the error text goes to standard error instead of a popup.
void FontPopup(FontHost* host, const std::string& text)
{
    if (host)
        host->Popup(text);
    else
        std::cerr << text << "\n";
}

// The character map starts as the identity, each byte mapping to itself; SETCHARMAP then
// overwrites single entries.
FontData::FontData(FontHost* host) : m_host(host)
{
    for (int i = 0; i < 256; ++i)
        m_charMap[size_t(i)] = uint8_t(i);
}

// Resets the per-load state before parsing. Clearing m_popupText matters because Error shows a
// popup only while it is empty, so each new load can report its own first error. The header names
// the path so the popup says which description failed.
bool FontData::Begin(const std::string& path)
{
    m_sourceFile = path;
    m_fontErrorHeader = "Font Descriptor Error in " + path + "\r\n";
    m_initialized = false;
    m_popupText.clear();
    return true;
}

bool FontData::Load(const std::string& path)
{
    Begin(path);
    // m_initialized becomes true only when the whole description parsed without error, so a failed
    // reload also marks the data unloaded.
    m_initialized = LoadDescriptor(path);
    return m_initialized;
}

bool FontData::LoadText(const std::string& text, const std::string& path)
{
    Begin(path);
    m_initialized = LoadDescriptorText(text);
    return m_initialized;
}

GlyphLayer* FontData::FindLayer(const std::string& name)
{
    // CreateLayer stores its keys upper-cased, so "Shadow" and "SHADOW" find the same layer.
    auto it = m_fontLayerMap.find(Upper(name));
    return it == m_fontLayerMap.end() ? nullptr : it->second;
}

bool FontData::Error(const std::string& text)
{
    // The base parser is told of every error, including those after the first; only the popup is
    // limited to one.
    DescParser::Error(text);
    if (!m_popupText.empty())
        return false; // one popup per description
    std::string message = m_fontErrorHeader + text;
    if (!m_currentLine.empty()) {
        char line[32];
        std::snprintf(line, sizeof line, " on Line %d:\r\n\r\n", m_currentLineNum);
        message += line;
        message += m_currentLine;
    }
    m_popupText = message;
    FontPopup(m_host, message);
    return false;
}

bool FontData::DataToLayer(const DataElement* source, GlyphLayer** layer)
{
    if (source->m_isList)
        return Error("Undefined Layer");
    const auto& token = static_cast<const SingleDataElement*>(source)->m_string;
    // Quoted or numeric tokens never name a layer here. A layer must be referred to by a bare
    // word, even if CREATELAYER was given its name as an immediate.
    GlyphLayer* found = IsImmediate(token) ? nullptr : FindLayer(token);
    if (!found)
        return Error("Undefined Layer");
    *layer = found;
    return true;
}

bool FontData::DataToColor(const DataElement* source, Color* color)
{
    const DataElement* value = Dereference(source);
    if (!value)
        return false;
    // A single value is read as one packed integer. A list must hold four channels in the order
    // Color's constructor takes them.
    if (!value->m_isList) {
        int packed = 0;
        if (!DataToInt(value, &packed))
            return false;
        *color = Color::FromPacked(uint32_t(packed));
        return true;
    }
    std::vector<double> channels;
    if (!DataToDoubleVector(value, &channels))
        return false;
    if (channels.size() != 4)
        return Error("Invalid Paramater Type");
    int c[4];
    // Each channel is scaled to 0..255 and clamped. For example, 0.5 becomes int(127.5) = 127, 1.2
    // would be 306 and becomes 255, and -0.1 becomes 0.
    for (int i = 0; i < 4; ++i)
        c[i] = std::clamp(int(channels[size_t(i)] * 255), 0, 255);
    *color = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool FontData::DataToRect(const DataElement* source, Rect* rect)
{
    std::vector<int> v;
    if (!DataToIntVector(source, &v))
        return false;
    if (v.size() != 4)
        return Error("Invalid Paramater Type");
    *rect = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool FontData::DataToOffset(const DataElement* source, int* x, int* y)
{
    std::vector<int> v;
    if (!DataToIntVector(source, &v))
        return false;
    if (v.size() != 2)
        return Error("Invalid Paramater Type");
    *x = v[0];
    *y = v[1];
    return true;
}

bool FontData::DataToCharList(const DataElement* source, std::vector<uint8_t>* chars)
{
    std::vector<std::string> strings;
    if (!DataToStringVector(source, &strings))
        return false;
    // The output is cleared first, so an empty list yields no characters. Each entry must be
    // exactly one character: ("a", "b") gives 'a' and 'b', but ("ab") fails.
    chars->clear();
    for (const auto& s : strings) {
        if (s.size() != 1)
            return Error("Invalid Paramater Type");
        chars->push_back(uint8_t(s[0]));
    }
    return true;
}

std::string FontData::ResolveImagePath(const std::string& file) const
{
    // A drive letter ("C:...") or a leading slash or backslash marks an absolute path, which is
    // returned as is.
    const bool absolute = (file.size() >= 2 && file[1] == ':') || (!file.empty() && (file[0] == '/' || file[0] == '\\'));
    if (absolute)
        return file;
    const size_t slash = m_sourceFile.find_last_of("/\\");
    // Relative files are taken from the description's directory. With m_sourceFile
    // "fonts/big.txt", "big.png" becomes "fonts/big.png". A description path with no directory
    // leaves the name unchanged.
    return slash == std::string::npos ? file : m_sourceFile.substr(0, slash + 1) + file;
}

GlyphLayer* FontData::CreateLayer(const std::string& name, const GlyphLayer* from)
{
    // A copied layer takes every field of its source, image and glyph tables included. A new layer
    // starts from GlyphLayer's defaults plus the preset image, if one is set.
    if (from)
        m_fontLayerList.push_back(*from);
    else
        m_fontLayerList.emplace_back();
    // Elements of a std::list never move, so the pointer stored in the map stays valid as more
    // layers are added.
    GlyphLayer* layer = &m_fontLayerList.back();
    if (!from && m_presetImage)
        layer->m_image = m_presetImage;
    // Assignment would replace an existing entry of that name, which is why CreateLayerCommand
    // checks FindLayer first to refuse duplicates.
    m_fontLayerMap[Upper(name)] = layer;
    return layer;
}

// One command of a description as its handlers see it: its arguments (the command's name is
// argument 0) and the font data they read them with.
struct FontData::Command {
    FontData& font;
    const std::vector<std::unique_ptr<DataElement>>& args;

    // Indexes without a bounds check, so handlers call Needs (or rely on HandleCommand's size
    // check) before reading an argument.
    const DataElement* Arg(size_t i) const { return args[i].get(); }
    // The count includes the command name: "SETDEFAULTPOINTSIZE 12" has two arguments. A wrong
    // count is reported through Error, which returns false.
    bool Needs(size_t n) const { return args.size() == n ? true : font.Error("Invalid Number of Parameters"); }
    // A name that must be a bare word (not a quoted or numeric immediate).
    const std::string* Word(size_t i) const
    {
        const DataElement* e = Arg(i);
        if (e->m_isList)
            return nullptr;
        const std::string& token = static_cast<const SingleDataElement*>(e)->m_string;
        return font.IsImmediate(token) ? nullptr : &token;
    }
    bool Int(size_t i, int* out) const { return font.DataToInt(Arg(i), out); }
    bool Ints(size_t i, std::vector<int>* out) const { return font.DataToIntVector(Arg(i), out); }
    bool Chars(size_t i, std::vector<uint8_t>* out) const { return font.DataToCharList(Arg(i), out); }

    // A list of rectangles or of offsets, one element read by `read`.
    template <typename T, typename Read>
    bool ListOf(size_t i, std::vector<T>* out, Read read) const
    {
        // Elements are appended to `out` without clearing it. Reading stops at the first element
        // `read` rejects.
        ListDataElement list;
        if (!font.DataToList(Arg(i), &list))
            return false;
        for (const auto& child : list.m_children) {
            T value{};
            if (!read(child.get(), &value))
                return false;
            out->push_back(value);
        }
        return true;
    }
    bool Rects(size_t i, std::vector<Rect>* out) const
    {
        return ListOf(i, out, [this](const DataElement* e, Rect* r) { return font.DataToRect(e, r); });
    }
    bool Offsets(size_t i, std::vector<std::pair<int, int>>* out) const
    {
        return ListOf(i, out, [this](const DataElement* e, std::pair<int, int>* o) {
            return font.DataToOffset(e, &o->first, &o->second);
        });
    }
    // "command layer chars values": one value per character, applied by `apply`.
    template <typename T>
    bool PerChar(std::vector<T>& values, bool (Command::*read)(size_t, std::vector<T>*) const,
                 const std::function<void(uint8_t, const T&)>& apply) const
    {
        std::vector<uint8_t> chars;
        // Reading stops at the first failure, in this order: the argument count, then the
        // character list at 2, then the values at 3 through `read`.
        if (!Needs(4) || !Chars(2, &chars) || !(this->*read)(3, &values))
            return false;
        if (chars.size() != values.size())
            return font.Error("List Size Mismatch");
        // Characters are applied in order, so a character listed twice keeps its last value.
        for (size_t i = 0; i < chars.size(); ++i)
            apply(chars[i], values[i]);
        return true;
    }

    // Commands that stand alone.
    static bool CreateHorzSpanRectList(const Command& c)
    {
        if (!c.Needs(4))
            return false;
        const std::string* name = c.Word(1);
        if (!name)
            return c.font.Error("Invalid Paramater Type");
        Rect start;
        std::vector<int> widths;
        if (!c.font.DataToRect(c.Arg(2), &start) || !c.Ints(3, &widths))
            return false;
        auto list = std::make_unique<ListDataElement>();
        // Rectangles are laid side by side from the start rectangle's x, each as wide as its entry
        // and sharing the start's y and height; the start's own width is not used. For example,
        // start (10, 20, 99, 8) and widths (5, 7) give (10, 20, 5, 8) and (15, 20, 7, 8).
        int x = start.x;
        for (int w : widths) {
            auto rect = std::make_unique<ListDataElement>();
            // Each number is stored as text in a SingleDataElement, the same form that parsed
            // arguments take.
            for (int v : {x, start.y, w, start.height})
                rect->m_children.push_back(std::make_unique<SingleDataElement>(std::to_string(v)));
            list->m_children.push_back(std::move(rect));
            x += w;
        }
        // The list is kept as a define under the upper-cased name, replacing any earlier define of
        // that name.
        c.font.m_defineMap[Upper(*name)] = std::move(list);
        return true;
    }

    static bool SetDefaultPointSize(const Command& c) { return c.Needs(2) && c.Int(1, &c.font.m_defaultPointSize); }

    static bool SetCharMap(const Command& c)
    {
        std::vector<uint8_t> from, to;
        if (!c.Needs(3) || !c.Chars(1, &from) || !c.Chars(2, &to))
            return false;
        if (from.size() != to.size())
            return c.font.Error("List Size Mismatch");
        // The two lists pair up by position: from ("a") and to ("b") set m_charMap['a'] to 'b'.
        for (size_t i = 0; i < from.size(); ++i)
            c.font.m_charMap[from[i]] = to[i];
        return true;
    }

    static bool CreateLayerCommand(const Command& c, bool copy)
    {
        // CREATELAYER takes a name; CREATELAYERFROM takes a name and an existing layer to copy.
        if (!c.Needs(copy ? 3 : 2))
            return false;
        const DataElement* nameElement = c.Arg(1);
        if (nameElement->m_isList)
            return c.font.Error("Invalid Paramater Type");
        const std::string& token = static_cast<const SingleDataElement*>(nameElement)->m_string;
        // The name may be a bare word or an immediate, which is unquoted first. An empty result is
        // refused.
        const std::string name = c.font.IsImmediate(token) ? c.font.Unquote(token) : token;
        if (name.empty())
            return c.font.Error("Invalid Paramater Type");
        GlyphLayer* source = nullptr;
        // The source layer is resolved before the duplicate check, so an undefined source is
        // reported even when the new name is also taken.
        if (copy && !c.font.DataToLayer(c.Arg(2), &source))
            return false;
        // FindLayer compares upper-cased names, so a name that differs only in case counts as
        // taken.
        if (c.font.FindLayer(name))
            return c.font.Error("Layer Already Exists");
        c.font.CreateLayer(name, source);
        return true;
    }


    // Commands on the layer named by their first argument.
    template <int GlyphLayer::*Field>
    static bool LayerInt(const Command& c, GlyphLayer& l)
    {
        // The field is a template argument, so one handler serves every integer field in
        // kLayerCommands. The arguments are "command layer value".
        return c.Needs(3) && c.Int(2, &(l.*Field));
    }

    template <Color GlyphLayer::*Field>
    static bool LayerColor(const Command& c, GlyphLayer& l)
    {
        return c.Needs(3) && c.font.DataToColor(c.Arg(2), &(l.*Field));
    }

    template <std::vector<std::string> GlyphLayer::*Tags>
    static bool LayerTags(const Command& c, GlyphLayer& l)
    {
        std::vector<std::string> tags;
        if (!c.Needs(3) || !c.font.DataToStringVector(c.Arg(2), &tags))
            return false;
        // Tags are appended rather than replaced, so repeated commands accumulate. Each tag is
        // upper-cased to match the font's own tags.
        for (auto& tag : tags)
            (l.*Tags).push_back(Upper(tag));
        return true;
    }

    static bool LayerPointRange(const Command& c, GlyphLayer& l)
    {
        return c.Needs(4) && c.Int(2, &l.m_minPointSize) && c.Int(3, &l.m_maxPointSize);
    }

    static bool LayerSetImage(const Command& c, GlyphLayer& l)
    {
        std::string file;
        if (!c.Needs(3) || !c.font.DataToString(c.Arg(2), &file))
            return false;
        bool isNew = false;
        // The file is resolved against the description's directory and fetched through the
        // registry, so layers naming the same file share one image.
        ImageHandle image = FontImageRegistry(c.font.m_host)->GetSharedImage(c.font.ResolveImagePath(file), "", &isNew);
        if (!image)
            return c.font.Error("Failed to Load Image");
        // Only a newly loaded image is palletized, so an image that is already shared is not
        // converted again.
        if (isNew && image.GetMemoryImage())
            image.GetMemoryImage()->Palletize();
        l.m_image = image;
        return true;
    }

    static bool LayerSetDrawMode(const Command& c, GlyphLayer& l)
    {
        int mode = 0;
        if (!c.Needs(3) || !c.Int(2, &mode))
            return false;
        if (mode == 0 || mode == 1) // other modes are refused and the layer keeps its own
            l.m_drawMode = mode;
        return true;
    }

    static bool LayerSetOffset(const Command& c, GlyphLayer& l)
    {
        return c.Needs(3) && c.font.DataToOffset(c.Arg(2), &l.m_offsetX, &l.m_offsetY);
    }

    static bool LayerSetCharWidths(const Command& c, GlyphLayer& l)
    {
        std::vector<int> widths;
        return c.PerChar<int>(widths, &Command::Ints, [&](uint8_t ch, const int& w) { l.m_glyphs[ch].m_width = w; });
    }

    static bool LayerSetCharOrders(const Command& c, GlyphLayer& l)
    {
        std::vector<int> orders;
        return c.PerChar<int>(orders, &Command::Ints, [&](uint8_t ch, const int& o) { l.m_glyphs[ch].m_order = o; });
    }

    static bool LayerSetCharOffsets(const Command& c, GlyphLayer& l)
    {
        std::vector<std::pair<int, int>> offsets;
        return c.PerChar<std::pair<int, int>>(offsets, &Command::Offsets, [&](uint8_t ch, const std::pair<int, int>& o) {
            l.m_glyphs[ch].m_offsetX = o.first;
            l.m_glyphs[ch].m_offsetY = o.second;
        });
    }

    static bool LayerSetImageMap(const Command& c, GlyphLayer& l)
    {
        if (!c.Needs(4))
            return false;
        // The image must already be set, by LAYERSETIMAGE, a preset image or a copied layer,
        // because the rectangles are checked against its size.
        if (!l.m_image)
            return c.font.Error("Layer image not set");
        std::vector<uint8_t> chars;
        std::vector<Rect> rects;
        if (!c.Chars(2, &chars) || !c.Rects(3, &rects))
            return false;
        if (chars.size() != rects.size())
            return c.font.Error("List Size Mismatch");
        const int64_t w = l.m_image->GetWidth();
        const int64_t h = l.m_image->GetHeight();
        // Every rectangle is checked before any is stored, so one bad rectangle leaves the layer
        // unchanged. The sums are done in 64 bits so x plus width cannot overflow. With an image
        // 100 wide, x 90 and width 20 end at 110 and are refused.
        for (const Rect& r : rects) {
            if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || int64_t(r.x) + r.width > w
                || int64_t(r.y) + r.height > h)
                return c.font.Error("Image rectangle out of bounds");
        }
        for (size_t i = 0; i < rects.size(); ++i)
            l.m_glyphs[chars[i]].m_imageRect = rects[i];
        // The default height is the lowest glyph bottom over all 256 glyphs, including glyphs not
        // listed in this command. A glyph 12 high with y offset 3 gives 15. Character offsets set
        // after this command do not update it.
        int height = 0;
        for (const GlyphRecord& g : l.m_glyphs)
            height = std::max(height, g.m_imageRect.height + g.m_offsetY);
        l.m_defaultHeight = height;
        return true;
    }

    static bool LayerSetKerningPairs(const Command& c, GlyphLayer& l)
    {
        std::vector<std::string> pairs;
        std::vector<int> offsets;
        if (!c.Needs(4) || !c.font.DataToStringVector(c.Arg(2), &pairs) || !c.Ints(3, &offsets))
            return false;
        if (pairs.size() != offsets.size())
            return c.font.Error("List Size Mismatch");
        // Each pair must be exactly two characters, checked before any pair is stored. The first
        // character selects the glyph and the second the following character, so "AV" with -5 sets
        // glyph 'A''s entry for 'V' to -5.
        for (const auto& p : pairs)
            if (p.size() != 2)
                return c.font.Error("Invalid Paramater Type");
        for (size_t i = 0; i < pairs.size(); ++i) {
            // The table holds signed bytes; larger values would wrap into nonsense.
            l.m_glyphs[uint8_t(pairs[i][0])].m_kerningOffsets[uint8_t(pairs[i][1])] =
                int8_t(std::clamp(offsets[i], -128, 127));
        }
        return true;
    }
};

namespace {

using Command = FontData::Command;

// A command that takes no layer and is run with the whole argument list.
struct PlainCommand {
    const char* name;
    bool (*run)(const Command&);
};
// The names are upper-case because HandleCommand upper-cases the command name before comparing.
const PlainCommand kPlainCommands[] = {
    {"CREATEHORZSPANRECTLIST", Command::CreateHorzSpanRectList},
    {"SETDEFAULTPOINTSIZE", Command::SetDefaultPointSize},
    {"SETCHARMAP", Command::SetCharMap},
    {"CREATELAYER", [](const Command& c) { return Command::CreateLayerCommand(c, false); }},
    {"CREATELAYERFROM", [](const Command& c) { return Command::CreateLayerCommand(c, true); }},
};

// A command whose first argument names a layer; HandleCommand resolves that layer before calling
// run.
struct LayerCommand {
    const char* name;
    bool (*run)(const Command&, GlyphLayer&);
};
// Integer, colour and tag-list fields reuse the templated handlers, with the target field as the
// template argument.
const LayerCommand kLayerCommands[] = {
    {"LAYERREQUIRETAGS", Command::LayerTags<&GlyphLayer::m_requiredTags>},
    {"LAYEREXCLUDETAGS", Command::LayerTags<&GlyphLayer::m_excludedTags>},
    {"LAYERPOINTRANGE", Command::LayerPointRange},
    {"LAYERSETPOINTSIZE", Command::LayerInt<&GlyphLayer::m_pointSize>},
    {"LAYERSETHEIGHT", Command::LayerInt<&GlyphLayer::m_height>},
    {"LAYERSETIMAGE", Command::LayerSetImage},
    {"LAYERSETDRAWMODE", Command::LayerSetDrawMode},
    {"LAYERSETCOLORMULT", Command::LayerColor<&GlyphLayer::m_colorMult>},
    {"LAYERSETCOLORADD", Command::LayerColor<&GlyphLayer::m_colorAdd>},
    {"LAYERSETASCENT", Command::LayerInt<&GlyphLayer::m_ascent>},
    {"LAYERSETASCENTPADDING", Command::LayerInt<&GlyphLayer::m_ascentPadding>},
    {"LAYERSETLINESPACINGOFFSET", Command::LayerInt<&GlyphLayer::m_lineSpacingOffset>},
    {"LAYERSETOFFSET", Command::LayerSetOffset},
    {"LAYERSETCHARWIDTHS", Command::LayerSetCharWidths},
    {"LAYERSETSPACING", Command::LayerInt<&GlyphLayer::m_spacing>},
    {"LAYERSETIMAGEMAP", Command::LayerSetImageMap},
    {"LAYERSETCHAROFFSETS", Command::LayerSetCharOffsets},
    {"LAYERSETKERNINGPAIRS", Command::LayerSetKerningPairs},
    {"LAYERSETBASEORDER", Command::LayerInt<&GlyphLayer::m_baseOrder>},
    {"LAYERSETCHARORDERS", Command::LayerSetCharOrders},
};

} // namespace

bool FontData::HandleCommand(const ListDataElement& params)
{
    // Argument 0 is taken to be a single element holding the command name. It is upper-cased so
    // commands match in any case.
    const std::string name = Upper(static_cast<const SingleDataElement*>(params.m_children[0].get())->m_string);
    // DEFINE goes to the base parser before either table is searched.
    if (name == "DEFINE")
        return HandleDefine(params);
    const Command command{*this, params.m_children};
    for (const PlainCommand& plain : kPlainCommands)
        if (name == plain.name)
            return plain.run(command);
    for (const LayerCommand& layerCommand : kLayerCommands) {
        if (name != layerCommand.name)
            continue;
        // Only the layer argument's presence is checked here; each handler checks the exact count
        // itself.
        if (params.m_children.size() < 2)
            return Error("Invalid Number of Parameters");
        GlyphLayer* layer = nullptr;
        if (!DataToLayer(command.Arg(1), &layer))
            return false;
        return layerCommand.run(command, *layer);
    }
    return Error("Unknown Command");
}

} // namespace Vel
