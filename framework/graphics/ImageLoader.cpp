// Image file readers over the archive layer. Every reader checks sizes against the bytes it has
// and the dimension cap before allocating, and gives nothing for anything it cannot read whole.
#include "framework/graphics/ImageLoader.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h> // after <cstdio>: it needs FILE
#include <png.h>

#include "framework/archive/PakInterface.h"
#include "framework/graphics/DDImage.h"
#include "platform/Memory.h"

namespace Vel {

namespace {

// The threshold is compared against the pixel count in AllocatePixels, not against bytes, so a 256
// × 256 image (65536 pixels) is the smallest that gets its pages readied in advance.
constexpr size_t kReadyPagesFrom = 64 * 1024; // pixels: a quarter of a megabyte

// One slot more than the pixels, so the image that takes the buffer over can add its guard
// word without copying.
void AllocatePixels(ImageData& image, size_t count)
{
    // The reserve comes first so that data() already points at the final allocation when the pages
    // are readied. The resize below stays inside this storage, so the pointer handed to ReadyPages
    // is the one the pixels end up in.
    image.bits.reserve(count + 1);
    // A picture the size of the screen spans hundreds of pages; made in one go they cost less
    // than found missing one by one, which matters most for the splash, decoded while the
    // display opens.
    if (count >= kReadyPagesFrom)
        Plat::ReadyPages(image.bits.data(), count * sizeof(uint32_t));
    // Value-initialises exactly `count` pixels to zero. The extra reserved slot stays
    // unconstructed until TakeBits pushes the guard word into it.
    image.bits.resize(count);
}

// Takes 64-bit values so that 16-bit GIF and TGA sizes and the 32-bit sizes from libpng and
// libjpeg all compare without narrowing. A zero side is refused, so no reader hands back an empty
// image.
bool DimensionsOk(uint64_t w, uint64_t h)
{
    return w >= 1 && h >= 1 && w <= uint64_t(kMaxImageDimension) && h <= uint64_t(kMaxImageDimension);
}

// Little-endian 16-bit field, 0..65535: the bytes 0x40 0x01 give 320.
uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

// ---- GIF ----------------------------------------------------------------------------------

class GifReader {
public:
    // Borrows the buffer without owning it, so the bytes must outlive Decode. Every read position
    // is checked against m_size before the byte is used.
    GifReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // Walks the header, the optional global colour table, then blocks until the first image
    // descriptor. Only that first frame is decoded. A graphic control extension met before it
    // decides which index becomes transparent.
    std::optional<ImageData> Decode()
    {
        // 13 bytes are the 6-byte signature and version plus the 7-byte logical screen descriptor.
        // Only five bytes are compared, so the letter after "87" or "89" is not checked.
        if (m_size < 13 || (std::memcmp(m_data, "GIF87", 5) != 0 && std::memcmp(m_data, "GIF89", 5) != 0))
            return std::nullopt;
        m_pos = 6;
        m_pos += 4; // logical screen size: the first image's own size is what we deliver
        // The screen descriptor's packed byte. Skipping it together with the background index and
        // aspect byte leaves m_pos at 13, where any global table starts.
        const uint8_t packed = m_data[m_pos];
        m_pos += 3;
        uint32_t globalTable[256];
        int globalCount = 0;
        if (packed & 0x80) {
            // The low three bits n give 2^(n+1) entries: n = 0 gives 2 and n = 7 gives 256, the
            // size of the table array.
            globalCount = 1 << ((packed & 7) + 1);
            if (!ReadTable(globalTable, globalCount)) return std::nullopt;
        }
        // -1 means no transparent index, and it can never equal a uint8_t index in DecodeImage.
        int transparent = -1;
        while (m_pos < m_size) {
            const uint8_t block = m_data[m_pos++];
            if (block == 0x3B) return std::nullopt; // trailer before any image
            // An extension block: its label byte must follow, then its sub-blocks.
            if (block == 0x21) {
                if (m_pos >= m_size) return std::nullopt;
                const uint8_t label = m_data[m_pos++];
                // In a graphic control extension, m_data[m_pos] is its block size, +1 the flags
                // and +4 the transparent index (after the two delay bytes). The size-5 check keeps
                // all of these in the buffer.
                if (label == 0xF9 && m_pos + 5 <= m_size && m_data[m_pos] >= 4) {
                    const uint8_t flags = m_data[m_pos + 1];
                    // A later control extension without the transparency bit clears one set
                    // earlier, so the one closest to the image wins.
                    transparent = (flags & 1) ? m_data[m_pos + 4] : -1;
                }
                // Skipping starts at the block-size byte, so the control extension's own data is
                // passed over as an ordinary sub-block.
                if (!SkipSubBlocks()) return std::nullopt;
                continue;
            }
            if (block != 0x2C) return std::nullopt;
            // The first image descriptor ends the walk, successful or not; later frames are never
            // read.
            return DecodeImage(globalTable, globalCount, transparent);
        }
        return std::nullopt;
    }

private:
    // The whole table must fit in the remaining bytes before any entry is read. Each RGB triple
    // becomes an opaque 0xFFRRGGBB word, and m_pos ends just past the table.
    bool ReadTable(uint32_t* table, int count)
    {
        if (m_pos + size_t(count) * 3 > m_size) return false;
        for (int i = 0; i < count; ++i, m_pos += 3)
            table[i] = 0xFF000000u | uint32_t(m_data[m_pos]) << 16 | uint32_t(m_data[m_pos + 1]) << 8 | m_data[m_pos + 2];
        return true;
    }

    // Each sub-block is a length byte followed by that many bytes, and a zero length ends the
    // list. m_pos may step past m_size after `+= n`; the check at the top of the next round then
    // fails the read.
    bool SkipSubBlocks()
    {
        for (;;) {
            if (m_pos >= m_size) return false;
            const uint8_t n = m_data[m_pos++];
            if (n == 0) return true;
            m_pos += n;
        }
    }

    // m_pos is just after the descriptor's separator byte: left, top, width and height as 16-bit
    // fields, then the packed byte. The left and top offsets are ignored, so the frame is
    // delivered at its own size.
    std::optional<ImageData> DecodeImage(const uint32_t* globalTable, int globalCount, int transparent)
    {
        if (m_pos + 9 > m_size) return std::nullopt;
        const uint32_t w = Le16(m_data + m_pos + 4), h = Le16(m_data + m_pos + 6);
        const uint8_t packed = m_data[m_pos + 8];
        m_pos += 9;
        if (!DimensionsOk(w, h)) return std::nullopt;
        uint32_t localTable[256];
        // A local table, when present, replaces the global one for this image only.
        const uint32_t* table = globalTable;
        int count = globalCount;
        if (packed & 0x80) {
            count = 1 << ((packed & 7) + 1);
            if (!ReadTable(localTable, count)) return std::nullopt;
            table = localTable;
        }
        if (count == 0) return std::nullopt; // no colour table at all
        const bool interlaced = (packed & 0x40) != 0;

        if (m_pos >= m_size) return std::nullopt;
        const int minCodeSize = m_data[m_pos++];
        // The clear code is 2^minCodeSize, so 1..8 keeps every literal code within a byte index.
        if (minCodeSize < 1 || minCodeSize > 8) return std::nullopt;

        // The LZW data, gathered from its sub-blocks.
        std::vector<uint8_t> lzw;
        // Unlike SkipSubBlocks, each sub-block is bounds-checked before it is copied, because its
        // bytes are used.
        for (;;) {
            if (m_pos >= m_size) return std::nullopt;
            const uint8_t n = m_data[m_pos++];
            if (n == 0) break;
            if (m_pos + n > m_size) return std::nullopt;
            lzw.insert(lzw.end(), m_data + m_pos, m_data + m_pos + n);
            m_pos += n;
        }

        // Both sides are at most kMaxImageDimension, so the product is computed in size_t without
        // overflow.
        const size_t total = size_t(w) * h;
        std::vector<uint8_t> indices;
        // Grows with the data actually decoded, not with what the header claims.
        indices.reserve(std::min(total, lzw.size() * 8));
        // On success Lzw has produced exactly `total` indices; any LZW data beyond them is
        // ignored.
        if (!Lzw(lzw, minCodeSize, total, indices)) return std::nullopt;

        ImageData image;
        image.width = int(w);
        image.height = int(h);
        AllocatePixels(image, total);
        // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th
        // from 2, every 2nd from 1.
        static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        // `src` walks the indices in stream order while `y` jumps between passes. For h = 10
        // interlaced: pass 0 writes rows 0 and 8, pass 1 row 4, pass 2 rows 2 and 6, pass 3 rows
        // 1, 3, 5, 7 and 9. Ten rows in all, so `src` ends at exactly `total`.
        size_t src = 0;
        for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass) {
            const int start = interlaced ? kStart[pass] : 0, step = interlaced ? kStep[pass] : 1;
            for (uint32_t y = uint32_t(start); y < h; y += uint32_t(step)) {
                for (uint32_t x = 0; x < w; ++x) {
                    const uint8_t index = indices[src++];
                    // With a 2-entry table, a single index of 5 anywhere fails the whole image,
                    // not just that pixel.
                    if (index >= count) return std::nullopt; // index past the colour table
                    uint32_t p = table[index];
                    // The transparent entry keeps its RGB and only its alpha byte is cleared.
                    if (index == transparent) p &= 0x00FFFFFF;
                    image.bits[size_t(y) * w + x] = p;
                }
            }
        }
        return image;
    }

    // Decodes until `total` indices are out; false on a code past the next free code or data
    // that ends early.
    static bool Lzw(const std::vector<uint8_t>& data, int minCodeSize, size_t total, std::vector<uint8_t>& out)
    {
        // Codes are at most 12 bits wide: the dictionary has 4096 entries.
        constexpr int kMaxCodes = 4096;
        // These tables are static and thread_local, so they stay off the stack and two threads can
        // decode at once. Entries from clear + 2 upwards are only read after this call has written
        // them, because a code is accepted only below `next`.
        static thread_local uint16_t prefix[kMaxCodes];
        static thread_local uint8_t suffix[kMaxCodes];
        static thread_local uint8_t firstChar[kMaxCodes];
        // A string can be no longer than the number of codes, so 4096 bytes of stack always
        // suffice.
        uint8_t stack[kMaxCodes];

        // Example with minCodeSize 2: clear is 4, end is 5, the first free code is 6, and codes
        // start 3 bits wide.
        const int clear = 1 << minCodeSize, end = clear + 1;
        for (int i = 0; i < clear; ++i) {
            suffix[i] = uint8_t(i);
            firstChar[i] = uint8_t(i);
        }
        int codeSize = minCodeSize + 1;
        int next = clear + 2;
        int old = -1;
        uint32_t bitBuffer = 0;
        int bitCount = 0;
        size_t bytePos = 0;

        while (out.size() < total) {
            // Bits are packed least-significant first: each new byte goes above the bits still
            // held.
            while (bitCount < codeSize) {
                if (bytePos >= data.size()) return false; // truncated
                bitBuffer |= uint32_t(data[bytePos++]) << bitCount;
                bitCount += 8;
            }
            const int code = int(bitBuffer & ((1u << codeSize) - 1));
            bitBuffer >>= codeSize;
            bitCount -= codeSize;

            if (code == clear) {
                codeSize = minCodeSize + 1;
                next = clear + 2;
                old = -1;
                continue;
            }
            if (code == end) return false; // ended before the image was complete
            // The first code after a clear, or at the very start, must be a literal. It is emitted
            // as is, and no dictionary entry is made for it.
            if (old < 0) {
                if (code >= clear) return false;
                out.push_back(uint8_t(code));
                old = code;
                continue;
            }
            int cur;
            uint8_t first;
            int depth = 0;
            // A code already in the dictionary: its first character was stored when it was made.
            if (code < next) {
                cur = code;
                first = firstChar[code];
            } else if (code == next) {
                first = firstChar[old];
                stack[depth++] = first; // the new string is old's plus its first character
                cur = old;
            } else {
                return false; // a code past the next free code
            }
            // Follows the prefix chain from the last character back to a literal, pushing
            // suffixes. The stack then yields the string front to back.
            while (cur >= clear) {
                if (depth >= kMaxCodes) return false;
                stack[depth++] = suffix[cur];
                cur = prefix[cur];
            }
            stack[depth++] = uint8_t(cur);
            while (depth > 0 && out.size() < total) out.push_back(stack[--depth]);

            // The new entry is old's string plus the first character of the current one. Once all
            // 4096 codes exist, nothing more is added until a clear, and codes stay 12 bits wide.
            if (next < kMaxCodes) {
                prefix[next] = uint16_t(old);
                suffix[next] = first;
                firstChar[next] = firstChar[old];
                ++next;
                // The code width grows when `next` reaches 2^codeSize: 3-bit codes become 4-bit
                // once `next` hits 8.
                if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
            }
            old = code;
        }
        return true;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// ---- PNG ----------------------------------------------------------------------------------

struct PngSource {
    // PngRead uses the stream whenever it is set; otherwise it uses data, size and pos.
    const uint8_t* data = nullptr; // memory source
    size_t size = 0;
    size_t pos = 0;
    PakStream* stream = nullptr; // or a file through the archive layer
};

// The libpng read callback. A short read calls png_error, which reaches PngError and jumps back to
// the setjmp in DecodePngFrom.
void PngRead(png_structp png, png_bytep out, png_size_t length)
{
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (src->stream) {
        if (PakRead(out, 1, length, src->stream) != length) png_error(png, "Read Error");
        return;
    }
    // Compares against the remaining bytes instead of pos + length, so a huge length cannot wrap
    // around.
    if (length > src->size - src->pos) png_error(png, "Read Error");
    std::memcpy(out, src->data + src->pos, length);
    src->pos += length;
}

// libpng's error handler must not return; this one jumps to the setjmp in DecodePngFrom.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings are ignored; only errors stop the decode.
void PngWarning(png_structp, png_const_charp) {}

// Reads the header, sets transforms that turn every accepted colour type into 8-bit BGRA, checks
// the row size, then decodes straight into the pixel buffer. Every libpng error ends at the setjmp
// and gives nothing.
std::optional<ImageData> DecodePngFrom(PngSource& source)
{
    // Declared before setjmp, so no object with a destructor is created between setjmp and a
    // possible jump. After a jump these are freed by the normal return.
    ImageData image;
    std::vector<png_bytep> rows;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    // Every error raised by libpng from here on returns here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &source, PngRead);
    // libpng itself refuses a header larger than the cap, before the size checks below.
    png_set_user_limits(png, kMaxImageDimension, kMaxImageDimension);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
    // 16-bit images are refused rather than reduced to 8 bits.
    if (depth == 16 || !DimensionsOk(w, h)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    // The next four transforms give every accepted image 8-bit RGB with tRNS turned into alpha.
    // The filler then adds an opaque alpha byte to images that still have none.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png); // blue, green, red, alpha bytes: one little-endian 0xAARRGGBB word
    // Makes png_read_image run every interlace pass, so the rows end up complete.
    png_set_interlace_handling(png);
    // After this, rowbytes reflects the transforms. Anything other than 4 bytes per pixel (400 for
    // a width of 100) is refused rather than written past the rows.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    image.width = int(w);
    image.height = int(h);
    AllocatePixels(image, size_t(w) * h);
    rows.resize(h);
    // The row pointers point straight into image.bits, so libpng writes the pixels in place with
    // no second copy.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(image.bits.data() + size_t(y) * w);
    png_read_image(png, rows.data());
    // An error while reading the chunks after the image also lands at the setjmp, so the whole
    // decode gives nothing.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // The words were filled byte-wise in B, G, R, A order: on a big-endian machine swap them.
    if constexpr (std::endian::native == std::endian::big)
        for (uint32_t& p : image.bits) p = __builtin_bswap32(p);
    return image;
}

// ---- JPEG ---------------------------------------------------------------------------------

struct JpegError {
    // mgr is the first member, so the jpeg_error_mgr pointer that libjpeg holds in cinfo->err can
    // be cast back to the whole JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// Replaces libjpeg's error_exit, which must not return, with a jump to the setjmp in DecodeJpeg.
void JpegFail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

// A warning means damaged or truncated data, which libjpeg would paper over with grey.
void JpegMessage(j_common_ptr cinfo, int level)
{
    // libjpeg passes -1 for warnings and 0 or more for trace messages. Trace messages are dropped.
    if (level < 0) JpegFail(cinfo);
}

// ---- the search -----------------------------------------------------------------------------

enum class Reader { kTga, kJpeg, kPng, kGif };
struct ReaderExt {
    Reader reader;
    const char* ext;
};
// The order of this table is the search order when a path has no extension.
constexpr ReaderExt kReaders[] = {{Reader::kTga, ".tga"}, {Reader::kJpeg, ".jpg"}, {Reader::kPng, ".png"},
                                  {Reader::kGif, ".gif"}};

// Lengths are compared first. Each char is converted to unsigned char before tolower, which is
// undefined for negative values.
bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// PNG is read as a stream from the archive; the other formats read the whole file into memory
// first.
std::optional<ImageData> ReadWith(Reader reader, const std::string& file)
{
    if (reader == Reader::kPng) return ReadPngFile(file);
    std::vector<uint8_t> bytes;
    if (!PakReadWholeFile(file, bytes)) return std::nullopt;
    switch (reader) {
    case Reader::kTga: return DecodeTga(bytes.data(), bytes.size());
    case Reader::kJpeg: return DecodeJpeg(bytes.data(), bytes.size());
    case Reader::kGif: return DecodeGif(bytes.data(), bytes.size());
    // Unreachable because PNG returned above; listed so the switch names every enumerator.
    case Reader::kPng: break;
    }
    return std::nullopt;
}

// Step 2 of the search: the readers in order, or only the one named by the extension.
std::optional<ImageData> ReadAnyFormat(const std::string& path)
{
    // Only a dot after the last separator counts: "maps.v2/level" has no extension.
    const size_t dot = path.rfind('.');
    const size_t sep = path.find_last_of("/\\");
    const bool hasExt = dot != std::string::npos && (sep == std::string::npos || dot > sep);
    if (hasExt) {
        const std::string ext = path.substr(dot);
        for (const ReaderExt& r : kReaders)
            if (EqualsIgnoringCase(ext, r.ext)) return ReadWith(r.reader, path);
        return std::nullopt; // JPEG 2000 and anything else
    }
    // With no extension each suffix is tried in table order and the first that decodes wins: "img"
    // tries img.tga, img.jpg, img.png, then img.gif.
    for (const ReaderExt& r : kReaders)
        if (auto image = ReadWith(r.reader, path + r.ext)) return image;
    return std::nullopt;
}

} // namespace

std::optional<ImageData> DecodeTga(const uint8_t* data, size_t size)
{
    // 18 bytes is the fixed TGA header read below.
    if (!data || size < 18) return std::nullopt;
    const uint8_t idLength = data[0], colorMapType = data[1], imageType = data[2];
    const uint32_t w = Le16(data + 12), h = Le16(data + 14);
    const uint8_t depth = data[16], descriptor = data[17];
    // Uncompressed true colour, 32 bits, top-left origin with 8 alpha bits: nothing else.
    if (colorMapType != 0 || imageType != 2 || depth != 32 || descriptor != 0x28 || !DimensionsOk(w, h))
        return std::nullopt;
    // The pixels follow the header and the image ID field. There is no colour map, because a
    // colour-map type other than 0 was refused.
    const uint64_t offset = 18 + uint64_t(idLength);
    // Computed in 64 bits, so the check against `size` cannot overflow.
    const uint64_t bytes = uint64_t(w) * h * 4;
    if (offset + bytes > size) return std::nullopt;
    ImageData image;
    image.width = int(w);
    image.height = int(h);
    AllocatePixels(image, size_t(w) * h);
    const uint8_t* p = data + offset;
    for (uint32_t& px : image.bits) {
        // File bytes come in blue, green, red, alpha order and are packed into 0xAARRGGBB.
        px = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        p += 4;
    }
    return image;
}

std::optional<ImageData> DecodeGif(const uint8_t* data, size_t size)
{
    if (!data) return std::nullopt;
    // The reader only borrows `data` for this one call.
    return GifReader(data, size).Decode();
}

std::optional<ImageData> DecodePng(const uint8_t* data, size_t size)
{
    if (!data) return std::nullopt;
    PngSource source;
    source.data = data;
    source.size = size;
    return DecodePngFrom(source);
}

// The stream is closed on every outcome, because DecodePngFrom always returns here, even after a
// libpng error.
std::optional<ImageData> ReadPngFile(const std::string& path)
{
    PakStream* stream = PakOpen(path.c_str(), "rb");
    if (!stream) return std::nullopt;
    PngSource source;
    source.stream = stream;
    auto image = DecodePngFrom(source);
    PakClose(stream);
    return image;
}

std::optional<ImageData> DecodeJpeg(const uint8_t* data, size_t size)
{
    if (!data || size == 0) return std::nullopt;
    // Everything with a destructor lives outside the jump's reach.
    ImageData image;
    std::vector<uint8_t> row;
    jpeg_decompress_struct cinfo;
    JpegError error;
    // jpeg_std_error fills in the defaults, then the two handlers that would exit or print are
    // replaced.
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegFail;
    error.mgr.emit_message = JpegMessage;
    // Armed before jpeg_create_decompress, so a failure inside it also comes back here.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    // TRUE makes a file without an image an error, which jumps back.
    jpeg_read_header(&cinfo, TRUE);
    // One component is read as grey, whatever colour space the file declares.
    const bool grey = cinfo.num_components == 1;
    if (!grey && cinfo.jpeg_color_space != JCS_YCbCr && cinfo.jpeg_color_space != JCS_RGB) {
        jpeg_destroy_decompress(&cinfo); // CMYK and the like
        return std::nullopt;
    }
    cinfo.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Checked on the header's sizes, before jpeg_start_decompress allocates anything for the
    // image.
    if (!DimensionsOk(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    jpeg_start_decompress(&cinfo);
    const uint32_t w = cinfo.output_width, h = cinfo.output_height;
    const int comps = cinfo.output_components;
    image.width = int(w);
    image.height = int(h);
    AllocatePixels(image, size_t(w) * h);
    // One scanline of `comps` bytes per pixel: 3 for RGB, 1 for grey.
    row.resize(size_t(w) * comps);
    while (cinfo.output_scanline < h) {
        JSAMPROW rowPtr = row.data();
        // Read before jpeg_read_scanlines, which advances output_scanline.
        const uint32_t y = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, &rowPtr, 1) != 1) break;
        uint32_t* out = image.bits.data() + size_t(y) * w;
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t* p = row.data() + size_t(x) * comps;
            // Multiplying by 0x010101 copies the grey byte into red, green and blue: 0x80 gives
            // 0xFF808080.
            out[x] = grey ? 0xFF000000u | uint32_t(p[0]) * 0x010101u
                          : 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

// Loads the picture, then, if asked, an alpha picture from "_" plus the file name, or else from
// the whole path plus "_". The alpha picture's lowest byte becomes the alpha channel.
std::optional<ImageData> LoadImageFile(const std::string& path, bool lookForAlpha, uint32_t alphaColor)
{
    std::optional<ImageData> image = ReadAnyFormat(path);
    if (!lookForAlpha) return image;

    const size_t sep = path.find_last_of("/\\");
    const std::string prefixed =
        sep == std::string::npos ? "_" + path : path.substr(0, sep + 1) + "_" + path.substr(sep + 1);
    std::optional<ImageData> alpha = ReadAnyFormat(prefixed);
    if (!alpha) alpha = ReadAnyFormat(path + "_");
    if (!alpha) return image;

    if (image) {
        // Sizes must match. Otherwise the alpha picture is ignored and the colour picture comes
        // back unchanged.
        if (image->width == alpha->width && image->height == alpha->height)
            for (size_t i = 0; i < image->bits.size(); ++i)
                image->bits[i] = (image->bits[i] & 0x00FFFFFF) | (alpha->bits[i] & 0xFF) << 24;
        return image;
    }
    // With only the alpha picture present, every pixel takes its alpha from that byte and its
    // colour from alphaColor's RGB.
    for (uint32_t& p : alpha->bits) p = (p & 0xFF) << 24 | (alphaColor & 0xFFFFFF);
    return alpha;
}

std::unique_ptr<DDImage> LoadDDImage(const std::string& path, ImageRegistry* registry, bool lookForAlpha,
                                     uint32_t alphaColor)
{
    std::optional<ImageData> data = LoadImageFile(path, lookForAlpha, alphaColor);
    // nullptr when no file could be read, or when MakeDDImage refuses the pixels.
    return data ? MakeDDImage(std::move(*data), path, registry) : nullptr;
}

std::unique_ptr<DDImage> MakeDDImage(ImageData&& data, const std::string& path, ImageRegistry* registry)
{
    auto image = std::make_unique<DDImage>(registry);
    // The pixel vector is moved in. The slot reserved by AllocatePixels lets TakeBits append its
    // guard without reallocating.
    if (!image->TakeBits(std::move(data.bits), data.width, data.height)) return nullptr;
    image->m_filePath = path;
    // The alpha flags are computed from the pixels just taken.
    image->RecomputeAlphaFlags();
    return image;
}

} // namespace Vel
