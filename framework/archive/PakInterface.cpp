// The archive layer: mapped "main.pak" members with C-library-shaped stream operations, and the
// plain file system for everything the archives do not hold.
#include "framework/archive/PakInterface.h"

#include <fcntl.h>
#include <glob.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

#include "framework/archive/PakFormat.h"

namespace Vel {

namespace {

// Both separators count, so callers may pass either form; the normalised keys only ever contain
// '\'.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Each byte goes through unsigned char before toupper, so bytes above 127 never reach it as
// negative values; keys and normalised names are compared in this upper-case form.
std::string UpperBytes(const std::string& s)
{
    std::string out = s;
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Plain files use '/' where the game's names use '\'.
std::string PlainPath(const char* name)
{
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Only "r", "rb" and "rt", in any letter case, may be served from an archive; any other mode, "r+"
// included, goes to the file system, so a member is never opened for writing.
bool IsReadMode(const char* mode)
{
    std::string m = UpperBytes(mode ? mode : "");
    return m == "R" || m == "RB" || m == "RT";
}

// The position is relative to the member's start and the sum is formed in 64 bits; the caller
// keeps pos below the member size.
uint8_t MemberByte(const ArchiveEntry* entry, uint32_t pos)
{
    return entry->m_archive->m_base[uint64_t(entry->m_start) + pos] ^ kPakKey;
}

void CopyMemberBytes(const ArchiveEntry* entry, uint32_t pos, uint8_t* out, uint32_t n)
{
    // The word key repeats the key byte in all eight lanes, so one 64-bit XOR equals eight byte
    // XORs; memcpy keeps the loads and stores free of alignment needs.
    const uint8_t* src = entry->m_archive->m_base + entry->m_start + pos;
    // Eight bytes at a time: byte by byte, the compiler leaves the loop as it is, and the splash
    // alone is two megabytes read on the way to the first frame.
    constexpr uint64_t kWordKey = 0x0101010101010101ull * kPakKey;
    uint32_t i = 0;
    // Because i never passes n, n - i cannot wrap; with n = 13 the word loop covers bytes 0 to 7
    // and the byte loop below covers 8 to 12.
    for (; n - i >= 8; i += 8) {
        uint64_t word;
        std::memcpy(&word, src + i, 8);
        word ^= kWordKey;
        std::memcpy(out + i, &word, 8);
    }
    for (; i < n; ++i) out[i] = src[i] ^ kPakKey;
}

// Seek clamps the position into [0, m_size] and Read never moves past m_size, so this subtraction
// does not wrap.
uint32_t Remaining(const PakStream* stream)
{
    return stream->entry->m_size - uint32_t(stream->position);
}

} // namespace

// Holds one search: archive keys in map order, resumed just after m_lastKey, then the glob results
// for the plain pattern. m_memberWalkDone marks the switch to glob, and m_globActive says m_glob
// holds results that EndFind must free.
struct PakFind {
    glob_t m_glob{};
    bool m_globActive = false;
    size_t m_globIndex = 0;
    std::string m_lastKey;
    bool m_memberWalkDone = false;
    std::string m_pattern;      // normalised, for members
    std::string m_plainPattern; // as given with '/' separators, for the file system
};

// A function-local static is initialised on first use, so it is ready even for callers running in
// other static initialisers; while it holds null the Pak* functions below use the C library
// directly.
PakInterfaceBase*& PakInterfaceSlot()
{
    static PakInterfaceBase* slot = nullptr;
    return slot;
}

// Produces the key form of m_entries: upper case, '\' separators, runs of separators collapsed and
// ".." removing the component before it. For example "data//songs/../X.ogg" becomes "DATA\X.OGG".
std::string NormalizePakPath(const std::string& nameIn)
{
    std::string name = nameIn;

    // Paths below the working directory become relative, so they find archive members.
    const bool absolute = (name.size() >= 2 && name[1] == ':') || (!name.empty() && name[0] == '/');
    char cwd[4096];
    // A path under the working directory loses that prefix, compared case-blind and with either
    // separator: cwd "/game" and "/game/Data/a.txt" give "Data/a.txt". When getcwd fails the path
    // stays absolute.
    if (absolute && getcwd(cwd, sizeof cwd)) {
        auto canon = [](std::string s) {
            s = UpperBytes(s);
            std::replace(s.begin(), s.end(), '/', '\\');
            return s;
        };
        std::string prefix = cwd;
        if (prefix.empty() || !IsSeparator(prefix.back())) prefix += '\\';
        if (name.size() >= prefix.size() && canon(name.substr(0, prefix.size())) == canon(prefix))
            name = name.substr(prefix.size());
    }

    std::string out;
    out.reserve(name.size());
    bool cutToEmpty = false; // a ".." removed everything: the separator after it is not written
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (IsSeparator(c)) {
            if (cutToEmpty) continue;
            if (out.empty() || out.back() != '\\') out.push_back('\\');
            continue;
        }
        cutToEmpty = false;
        // Dots count as a parent step only right after a separator, so a name such as "A..B" keeps
        // its dots.
        if (c == '.' && i > 0 && IsSeparator(name[i - 1]) && i + 1 < name.size() && name[i + 1] == '.') {
            ++i; // both dots
            // out ends with the separator before the dots; drop the component before it.
            if (out.size() > 1) {
                const size_t prev = out.rfind('\\', out.size() - 2);
                out.resize(prev == std::string::npos ? 0 : prev + 1);
                cutToEmpty = out.empty();
            }
            continue;
        }
        out.push_back(char(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

// Only the first instance claims the slot; later ones, such as short-lived test instances, leave
// it as it is.
PakInterface::PakInterface()
{
    if (!PakInterfaceSlot()) PakInterfaceSlot() = this;
}

PakInterface::~PakInterface()
{
    if (PakInterfaceSlot() == this) PakInterfaceSlot() = nullptr;
    // Streams may still point into the mappings of a short-lived instance (tests): the
    // mappings go with the instance, the process-wide one is never destroyed.
    for (MappedArchive* archive : m_archives) {
        if (archive->m_base) munmap(const_cast<uint8_t*>(archive->m_base), archive->m_size);
        if (archive->m_fd >= 0) close(archive->m_fd);
        delete archive;
    }
}

// Created on first call and never deleted. Assigning the slot here, not only in the constructor,
// makes this instance the one the Pak* functions use even if another was constructed earlier.
PakInterface& PakInterface::Instance()
{
    static PakInterface* instance = [] {
        auto* created = new PakInterface();
        PakInterfaceSlot() = created;
        return created;
    }();
    return *instance;
}

// Dropping the pages of a private read-only file mapping only discards them; later reads fault
// them back in from the file, so open member streams keep working.
void PakInterface::ReleaseResidentPages()
{
    for (MappedArchive* archive : m_archives)
        if (archive->m_base)
            madvise(const_cast<uint8_t*>(archive->m_base), archive->m_size, MADV_DONTNEED);
}

// Maps the whole file read-only and reads its directory: a version header, then records of flags,
// name, size and time until the end bit, then member data laid out back to back in directory
// order. Returns false without adding anything when the file cannot be opened, mapped or has the
// wrong header.
bool PakInterface::RegisterArchive(const std::string& fileName)
{
    const int fd = open(PlainPath(fileName.c_str()).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        uint64_t(st.st_size) > std::numeric_limits<uint32_t>::max()) {
        // Offsets and sizes in the format are 32-bit: a larger file cannot be addressed.
        close(fd);
        return false;
    }
    void* base = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (base == MAP_FAILED) {
        close(fd);
        return false;
    }
    auto* archive = new MappedArchive{fileName, fd, static_cast<const uint8_t*>(base), uint64_t(st.st_size)};

    // The directory is read through the member operations on a whole-file entry, which undo the
    // key like for any member. The entry is keyed by the normalised name so that Open finds it
    // whatever separators the caller used.
    ArchiveEntry self{archive, fileName, 0, 0, uint32_t(archive->m_size)};
    PakStream stream;
    stream.entry = &self;

    // Fields are little-endian: bytes 01 00 00 00 read as 1.
    auto readU32 = [&](uint32_t& v) {
        uint8_t b[4];
        if (Read(b, 1, 4, &stream) != 4) return false;
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    };

    // Nothing has been added to m_archives yet, so the mapping, descriptor and record are released
    // here.
    uint32_t magic = 0, version = 0;
    if (!readU32(magic) || magic != kPakMagic || !readU32(version) || version != kPakVersion) {
        munmap(base, archive->m_size);
        close(fd);
        delete archive;
        return false;
    }

    struct Listed {
        std::string name;
        uint32_t offset;
        uint32_t size;
        uint64_t time;
    };
    std::vector<Listed> listed;
    uint64_t running = 0;
    for (;;) {
        uint8_t flags = 0;
        // The directory ends at the end bit or when the data runs out; a record cut short ends the
        // list without failing the archive.
        if (Read(&flags, 1, 1, &stream) != 1 || (flags & kPakEndBit)) break;
        uint8_t nameLength = 0;
        if (Read(&nameLength, 1, 1, &stream) != 1) break;
        std::string name(nameLength, '\0');
        if (Read(name.data(), 1, nameLength, &stream) != nameLength) break;
        uint32_t size = 0;
        uint8_t time[8];
        if (!readU32(size) || Read(time, 1, 8, &stream) != 8) break; // a partial last entry
        uint64_t fileTime = 0;
        // The eight time bytes are little-endian as well, assembled from the last byte down.
        for (int i = 7; i >= 0; --i) fileTime = fileTime << 8 | time[i];
        // Offsets add up in 64 bits; past 32 bits nothing further can lie inside the file.
        listed.push_back({name, uint32_t(std::min<uint64_t>(running, UINT32_MAX)), size, fileTime});
        running += size;
        if (running > archive->m_size) running = uint64_t(archive->m_size) + 1;
    }
    // The directory stops where the stream stopped reading, and member data starts immediately
    // after it.
    const uint64_t dataStart = uint32_t(stream.position);

    m_archives.push_back(archive);
    // The archive itself becomes an entry under its normalised name, so opening the archive path
    // returns its whole content with the key undone.
    ArchiveEntry& selfEntry = m_entries[NormalizePakPath(fileName)];
    selfEntry = ArchiveEntry{archive, fileName, 0, 0, uint32_t(archive->m_size)};

    uint64_t offset = 0;
    for (const Listed& item : listed) {
        const uint64_t start = dataStart + offset;
        offset += item.size;
        // The check runs in 64 bits; a member whose data passes the end is skipped, but offset
        // still advances so later members keep their positions.
        if (start + item.size > archive->m_size) continue; // data outside the file: dropped
        // Member names are only upper-cased, not normalised, so FindEntry finds them only if they
        // are stored with '\' separators. A repeated name, in this or a later archive, replaces
        // the earlier entry.
        ArchiveEntry& entry = m_entries[UpperBytes(item.name)];
        entry = ArchiveEntry{archive, item.name, item.time, uint32_t(start), item.size};
    }
    return true;
}

const ArchiveEntry* PakInterface::FindEntry(const std::string& name) const
{
    auto it = m_entries.find(NormalizePakPath(name));
    return it == m_entries.end() ? nullptr : &it->second;
}

// A read mode looks in the archives first and falls back to the file system; the returned stream
// is owned by the caller and released with Close.
PakStream* PakInterface::Open(const char* name, const char* mode)
{
    if (!name || !mode) return nullptr;
    if (IsReadMode(mode)) {
        if (const ArchiveEntry* entry = FindEntry(name)) {
            auto* stream = new PakStream;
            stream->entry = entry;
            return stream;
        }
    }
    FILE* file = std::fopen(PlainPath(name).c_str(), mode);
    if (!file) return nullptr;
    auto* stream = new PakStream;
    stream->file = file;
    return stream;
}

// Deletes the stream in either case; the result is fclose's for plain files and 0 for members.
int PakInterface::Close(PakStream* stream)
{
    if (!stream) return EOF;
    int result = 0;
    if (stream->file) result = std::fclose(stream->file);
    delete stream;
    return result;
}

// Member streams never fail on range: size 100, position 90 and +20 from SEEK_CUR give 100; -5
// from SEEK_SET gives 0. Only an unknown origin returns -1.
int PakInterface::Seek(PakStream* stream, long offset, int origin)
{
    if (!stream) return -1;
    if (stream->file) return std::fseek(stream->file, offset, origin);
    int64_t base = 0;
    switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = stream->position; break;
    case SEEK_END: base = stream->entry->m_size; break;
    default: return -1;
    }
    // 64-bit arithmetic so that a huge offset clamps instead of wrapping.
    const int64_t size = stream->entry->m_size;
    int64_t pos = base;
    if (offset > 0) pos = offset > size - base ? size : base + offset;
    else if (offset < 0) pos = -(offset + 1) >= base ? 0 : base + offset; // offset + 1 avoids -LONG_MIN
    stream->position = int32_t(std::clamp<int64_t>(pos, 0, size));
    return 0;
}

int PakInterface::Tell(PakStream* stream)
{
    if (!stream) return -1;
    if (stream->file) return int(std::ftell(stream->file));
    return stream->position;
}

// Returns whole elements, but a partial last element is still copied: with 10 bytes left, element
// size 4 and count 3, ten bytes are copied, the position moves by 10 and 2 is returned.
size_t PakInterface::Read(void* buffer, size_t elementSize, size_t count, PakStream* stream)
{
    if (!stream || !buffer) return 0;
    if (stream->file) return std::fread(buffer, elementSize, count, stream->file);
    if (elementSize == 0 || count == 0) return 0;
    const uint32_t remaining = Remaining(stream);
    // Comparing count with remaining / elementSize avoids the overflow that elementSize * count
    // could cause.
    const uint32_t n = count > remaining / elementSize ? remaining : uint32_t(elementSize * count);
    CopyMemberBytes(stream->entry, uint32_t(stream->position), static_cast<uint8_t*>(buffer), n);
    stream->position += int32_t(n);
    return n / elementSize;
}

// Carriage returns are skipped, as a text-mode read would; Read still returns them as raw bytes.
int PakInterface::GetChar(PakStream* stream)
{
    if (!stream) return EOF;
    if (stream->file) return std::getc(stream->file);
    while (uint32_t(stream->position) < stream->entry->m_size) {
        const uint8_t b = MemberByte(stream->entry, uint32_t(stream->position++));
        if (b != '\r') return b;
    }
    return EOF;
}

// Steps the position back instead of storing ch, so the next read returns the archive byte at that
// position whatever ch was; at position 0 it stays at 0.
int PakInterface::UngetChar(int ch, PakStream* stream)
{
    if (!stream) return EOF;
    if (stream->file) return std::ungetc(ch, stream->file);
    if (ch == EOF) return EOF; // stepping back would deliver the last byte twice
    stream->position = std::max(stream->position - 1, 0);
    return ch;
}

// Works like fgets with '\r' dropped: stops after '\n' or once size - 1 characters are stored. A
// size of 1 yields an empty string while data remains.
char* PakInterface::GetLine(char* buffer, int size, PakStream* stream)
{
    if (!stream || !buffer || size <= 0) return nullptr;
    if (stream->file) return std::fgets(buffer, size, stream->file);
    const ArchiveEntry* entry = stream->entry;
    if (uint32_t(stream->position) >= entry->m_size) return nullptr;
    int stored = 0;
    while (stored < size - 1 && uint32_t(stream->position) < entry->m_size) {
        const uint8_t b = MemberByte(entry, uint32_t(stream->position++));
        if (b == '\r') continue;
        buffer[stored++] = char(b);
        if (b == '\n') break;
    }
    if (stored == 0 && size > 1) return nullptr; // only carriage returns were left
    buffer[stored] = '\0';
    return buffer;
}

// Reports the end as soon as the position reaches the member size, without a failed read first as
// feof would need.
int PakInterface::AtEnd(PakStream* stream)
{
    if (!stream) return 1;
    if (stream->file) return std::feof(stream->file);
    return uint32_t(stream->position) >= stream->entry->m_size ? 1 : 0;
}

// Only patterns with '*' match members: the text before the first star must be a key prefix and
// the text after it a suffix, with "" or ".*" accepting any ending. "SONGS\*.OGG" also matches
// "SONGS\A\B.OGG", since the prefix test ignores deeper separators.
bool PakInterface::MatchMember(PakFind* find, PakFindData* findData)
{
    const std::string& pattern = find->m_pattern;
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return false;
    const std::string head = pattern.substr(0, star);
    const std::string tail = pattern.substr(star + 1);
    auto it = find->m_lastKey.empty() ? m_entries.begin() : m_entries.upper_bound(find->m_lastKey);
    for (; it != m_entries.end(); ++it) {
        const std::string& key = it->first;
        if (key.compare(0, head.size(), head) != 0) continue;
        const bool anyTail = tail.empty() || tail == ".*";
        if (!anyTail && (key.size() < head.size() + tail.size() ||
                         key.compare(key.size() - tail.size(), tail.size(), tail) != 0))
            continue;
        const ArchiveEntry& entry = it->second;
        if (findData) {
            *findData = PakFindData{};
            // 0x10 is the value NextGlob sets for directories; here it is set when a backslash
            // lies within the key's last tail-length characters.
            const size_t lastTail = std::min(key.size() - head.size(), tail.size());
            if (key.find('\\', key.size() - lastTail) != std::string::npos && lastTail > 0)
                findData->m_attributes = 0x10;
            findData->m_creationTime = findData->m_lastAccessTime = findData->m_lastWriteTime = entry.m_fileTime;
            findData->m_sizeLow = entry.m_size;
            // The reported name comes from the stored entry name, in its original case, after its
            // last '\'.
            const size_t slash = entry.m_name.rfind('\\');
            findData->m_fileName = slash == std::string::npos ? entry.m_name : entry.m_name.substr(slash + 1);
        }
        find->m_lastKey = key;
        return true;
    }
    return false;
}

namespace {

// Paths that stat rejects are skipped; sizes are cut to 32 bits.
bool NextGlob(PakFind* find, PakFindData* findData)
{
    while (find->m_globIndex < find->m_glob.gl_pathc) {
        const std::string path = find->m_glob.gl_pathv[find->m_globIndex++];
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) continue;
        if (findData) {
            *findData = PakFindData{};
            findData->m_attributes = S_ISDIR(st.st_mode) ? 0x10 : 0;
            // FILETIME from Unix seconds: 100 ns units since 1601.
            const uint64_t t = (uint64_t(st.st_mtime) + 11644473600ull) * 10000000ull;
            findData->m_creationTime = findData->m_lastAccessTime = findData->m_lastWriteTime = t;
            findData->m_sizeLow = uint32_t(st.st_size);
            const size_t slash = path.rfind('/');
            findData->m_fileName = slash == std::string::npos ? path : path.substr(slash + 1);
        }
        return true;
    }
    return false;
}

// The member walk is marked done first, so a failed or exhausted glob never restarts it. On
// failure m_glob is freed and reset while m_globActive stays false, so EndFind does not free it
// again.
bool StartGlob(PakFind* find, PakFindData* findData)
{
    find->m_memberWalkDone = true;
    if (glob(find->m_plainPattern.c_str(), 0, nullptr, &find->m_glob) != 0) {
        globfree(&find->m_glob);
        find->m_glob = glob_t{};
        return false;
    }
    find->m_globActive = true;
    return NextGlob(find, findData);
}

} // namespace

// Both patterns come from the same input: the normalised one for members and the '/' form for the
// file system. When nothing matches, the search is freed and null is returned.
PakFind* PakInterface::FindFirstEntry(const char* pattern, PakFindData* findData)
{
    if (!pattern) return nullptr;
    auto* find = new PakFind;
    find->m_pattern = NormalizePakPath(pattern);
    find->m_plainPattern = PlainPath(pattern);
    if (MatchMember(find, findData) || StartGlob(find, findData)) return find;
    EndFind(find);
    return nullptr;
}

// Continues whichever source is current; the switch from members to glob happens here once members
// run out.
bool PakInterface::FindNextEntry(PakFind* find, PakFindData* findData)
{
    if (!find) return false;
    if (find->m_globActive) return NextGlob(find, findData);
    if (find->m_memberWalkDone) return false;
    if (MatchMember(find, findData)) return true;
    return StartGlob(find, findData);
}

bool PakInterface::EndFind(PakFind* find)
{
    if (!find) return false;
    if (find->m_globActive) globfree(&find->m_glob);
    delete find;
    return true;
}

// Returns false only when the open fails; an empty or unreadable file gives true with an empty
// vector.
bool PakReadWholeFile(const std::string& name, std::vector<uint8_t>& out)
{
    out.clear();
    PakStream* stream = PakOpen(name.c_str(), "rb");
    if (!stream) return false;
    // Sized up front: growing by chunks left songs and tables in blocks up to twice their size,
    // and copied them on every doubling.
    size_t expected = 0;
    // For a member stream this yields the member size; when seeking or telling fails the vector
    // grows from empty by chunks.
    if (PakSeek(stream, 0, SEEK_END) == 0) {
        const int size = PakTell(stream);
        if (size > 0) expected = size_t(size);
    }
    PakSeek(stream, 0, SEEK_SET);
    out.resize(expected);
    const size_t filled = expected > 0 ? PakRead(out.data(), 1, expected, stream) : 0;
    out.resize(filled);
    // A file that grew since it was measured is still read to its end.
    if (filled == expected) {
        uint8_t chunk[65536];
        for (size_t n; (n = PakRead(chunk, 1, sizeof chunk, stream)) > 0;)
            out.insert(out.end(), chunk, chunk + n);
    }
    PakClose(stream);
    return true;
}

} // namespace Vel

using Vel::PakInterfaceSlot;

// The one instance exists before main, like every reader expects; the C library serves when
// the slot is empty anyway.
static const bool kPakInterfaceCreated = (Vel::PakInterface::Instance(), true);

// Without the slot the name goes to fopen unchanged, with no separator conversion.
PakStream* PakOpen(const char* name, const char* mode)
{
    if (Vel::PakInterfaceBase* pak = PakInterfaceSlot()) return pak->Open(name, mode);
    if (!name || !mode) return nullptr;
    FILE* file = std::fopen(name, mode);
    if (!file) return nullptr;
    auto* stream = new PakStream;
    stream->file = file;
    return stream;
}

// The fallbacks below mirror the interface on null: EOF, -1, 0, nullptr or 1 as their C
// counterparts would signal failure or end.
int PakClose(PakStream* stream)
{
    if (Vel::PakInterfaceBase* pak = PakInterfaceSlot()) return pak->Close(stream);
    if (!stream) return EOF;
    const int result = stream->file ? std::fclose(stream->file) : 0;
    delete stream;
    return result;
}

int PakSeek(PakStream* stream, long offset, int origin)
{
    if (Vel::PakInterfaceBase* pak = PakInterfaceSlot()) return pak->Seek(stream, offset, origin);
    return stream && stream->file ? std::fseek(stream->file, offset, origin) : -1;
}

int PakTell(PakStream* stream)
{
    if (Vel::PakInterfaceBase* pak = PakInterfaceSlot()) return pak->Tell(stream);
    return stream && stream->file ? int(std::ftell(stream->file)) : -1;
}

size_t PakRead(void* buffer, size_t elementSize, size_t count, PakStream* stream)
{
    if (Vel::PakInterfaceBase* pak = PakInterfaceSlot()) return pak->Read(buffer, elementSize, count, stream);
    return stream && stream->file ? std::fread(buffer, elementSize, count, stream->file) : 0;
}

int PakGetc(PakStream* stream)
{
    if (Vel::PakInterfaceBase* pak = PakInterfaceSlot()) return pak->GetChar(stream);
    return stream && stream->file ? std::getc(stream->file) : EOF;
}

int PakUngetc(int ch, PakStream* stream)
{
    if (Vel::PakInterfaceBase* pak = PakInterfaceSlot()) return pak->UngetChar(ch, stream);
    return stream && stream->file ? std::ungetc(ch, stream->file) : EOF;
}

char* PakGets(char* buffer, int size, PakStream* stream)
{
    if (Vel::PakInterfaceBase* pak = PakInterfaceSlot()) return pak->GetLine(buffer, size, stream);
    return stream && stream->file ? std::fgets(buffer, size, stream->file) : nullptr;
}

// With no stream this reports end, so a reading loop stops instead of spinning.
int PakEof(PakStream* stream)
{
    if (Vel::PakInterfaceBase* pak = PakInterfaceSlot()) return pak->AtEnd(stream);
    return stream && stream->file ? std::feof(stream->file) : 1;
}
