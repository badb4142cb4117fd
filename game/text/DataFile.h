// Line-by-line reading of the game's text data files through the archive layer, shared by the
// text table and the word lists, and the result every data loader returns.
#pragma once

#include "game/core/Language.h"

#include <functional>
#include <string>
#include <string_view>

struct PakStream;

namespace Vel {

// Longest line a data file may hold, line break not counted.
inline constexpr int kMaxDataLineLength = 254;

// What a loader reports. A file that cannot be opened is not an error (its list stays empty);
// broken content is, and `error` then names the file and the line. The game treats any error
// as fatal (FatalError); the loaders themselves never end the program.
struct DataLoadResult {
    bool ok = true;
    bool opened = false;
    std::string error;
};

// The game's start-up cannot go on without its data: a failed load ends it through FatalError
// with the loader's message.
void RequireLoaded(const DataLoadResult& result);

// The language's data folder: "data/", "data_spanish/" (game/text/Languages.cpp).
std::string DataDir(Language language);
// The data files are UTF-8; this gives the Latin-1 the game holds. False (and `out` incomplete)
// for bytes that are not UTF-8 or a character beyond U+00FF.
bool Utf8ToLatin1(std::string_view text, std::string& out);
inline std::string DataPath(Language language, const std::string& fileName) { return DataDir(language) + fileName; }

// Reads one line at a time, without its line break (LF, CR LF or a final lone CR), so a last
// line without a line break keeps all its characters, whether the file comes from the archive
// or from disk.
class DataFileReader {
public:
    enum class Status { Line, End, Error };

    explicit DataFileReader(const std::string& path);
    ~DataFileReader();
    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    bool IsOpen() const { return m_stream != nullptr; }
    // Line: `line` holds the next line. Error: the line breaks the format (too long, or holds
    // a NUL byte); Error() says which file and line.
    Status Next(std::string& line);
    // 1-based number of the line last returned.
    int LineNumber() const { return m_lineNumber; }
    const std::string& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }

    // "<path> line <n>: <what>", the form of every content error.
    std::string Describe(const std::string& what) const;

private:
    std::string m_path;
    PakStream* m_stream = nullptr;
    int m_lineNumber = 0;
    std::string m_error;
};

// What a loader does with one line: nothing to say (empty) to read on, or the error that stops
// the load, in its final form (reader.Describe gives a line's place).
using DataLineHandler = std::function<std::string(std::string& line, const DataFileReader& reader)>;

// The frame of every line-by-line loader: opens `path` and hands each line in turn to `take`.
// The first error, the handler's or the reader's own (a line too long, a NUL byte), stops the
// load and is reported; a file that cannot be opened reads as empty.
DataLoadResult ReadDataLines(const std::string& path, const DataLineHandler& take);

} // namespace Vel
