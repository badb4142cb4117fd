// The data-file line reader.
#include "game/text/DataFile.h"

#include "framework/archive/PakInterface.h"
#include "game/core/ErrorLog.h"
#include "game/core/Language.h"
#include "game/text/Languages.h"

#include <cstring>

namespace Vel {
namespace {

// Room for a line of the longest allowed length with CR LF and the terminator, and more, so an
// overlong line is seen as such instead of being split into two lines.
constexpr int kReadBufferSize = 512;

} // namespace

void RequireLoaded(const DataLoadResult& result)
{
    if (!result.ok)
        FatalError(result.error);
}

std::string DataDir(Language language) { return InfoOf(language).folder; }

bool Utf8ToLatin1(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        // Latin-1 beyond ASCII is U+0080..U+00FF: two bytes, C2 or C3 then a continuation byte.
        if ((c != 0xC2 && c != 0xC3) || i + 1 >= text.size())
            return false;
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((next & 0xC0) != 0x80)
            return false;
        out += char(((c & 0x03) << 6) | (next & 0x3F));
        ++i;
    }
    return true;
}

DataFileReader::DataFileReader(const std::string& path)
    : m_path(path)
    , m_stream(PakOpen(path.c_str(), "r"))
{
}

DataFileReader::~DataFileReader()
{
    if (m_stream)
        PakClose(m_stream);
}

std::string DataFileReader::Describe(const std::string& what) const
{
    return m_path + " line " + std::to_string(m_lineNumber) + ": " + what;
}

DataLoadResult ReadDataLines(const std::string& path, const DataLineHandler& take)
{
    DataLoadResult result;
    DataFileReader reader(path);
    result.opened = reader.IsOpen();
    std::string line;
    DataFileReader::Status status;
    while ((status = reader.Next(line)) == DataFileReader::Status::Line) {
        std::string error = take(line, reader);
        if (!error.empty()) {
            result.ok = false;
            result.error = std::move(error);
            return result;
        }
    }
    if (status == DataFileReader::Status::Error) {
        result.ok = false;
        result.error = reader.Error();
    }
    return result;
}

DataFileReader::Status DataFileReader::Next(std::string& line)
{
    if (!m_stream || !m_error.empty())
        return m_error.empty() ? Status::End : Status::Error;

    char buffer[kReadBufferSize];
    if (!PakGets(buffer, kReadBufferSize, m_stream))
        return Status::End;
    ++m_lineNumber;

    size_t length = strnlen(buffer, kReadBufferSize);
    const bool endsWithLineFeed = length > 0 && buffer[length - 1] == '\n';
    if (!endsWithLineFeed) {
        // Without a line feed the read stopped at the buffer's end, at the file's end, or at a
        // NUL byte inside the line (the line's real length is then unknown).
        if (length == size_t(kReadBufferSize - 1)) {
            m_error = Describe("line too long (more than " + std::to_string(kMaxDataLineLength) + " characters)");
            return Status::Error;
        }
        if (!PakEof(m_stream)) {
            m_error = Describe("the line holds a NUL byte");
            return Status::Error;
        }
    }
    if (endsWithLineFeed)
        --length;
    if (length > 0 && buffer[length - 1] == '\r')
        --length;
    // The files are UTF-8 (ASCII being the same in both); the game holds Latin-1, the alphabet of
    // its fonts and of the player file's names.
    if (!Utf8ToLatin1(std::string_view(buffer, length), line)) {
        m_error = Describe("not UTF-8, or a character outside Latin-1");
        return Status::Error;
    }
    if (line.size() > size_t(kMaxDataLineLength)) {
        m_error = Describe("line too long (more than " + std::to_string(kMaxDataLineLength) + " characters)");
        return Status::Error;
    }
    return Status::Line;
}

} // namespace Vel
