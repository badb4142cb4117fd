// Slots, channels, loading with the sound cache, and the effects half of the mix.
#include "framework/sound/DSoundManager.h"

#include "framework/archive/PakInterface.h"
#include "framework/sound/SoundFile.h"
#include "platform/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

namespace Vel {

namespace {

// Holds decoded sounds in a fixed table of slots and playing instances in a table of channels,
// both guarded by m_mutex, which the instances also lock. As a MixSource it lets the mixer's
// device thread add every playing channel through MixInto. LoadSound decodes outside the lock,
// trying a WAV copy in the cache folder, then an archived .wav, then .ogg and .au, and it caches
// what it decoded from the last two. CreateInstance reuses the channels of released instances, and
// a sweep that deletes them runs at most once per kReclaimIntervalMs. The clock and the file-time
// source can both be replaced.
constexpr uint64_t kReclaimIntervalMs = 1000;
// Seconds from 1601-01-01 (FILETIME's start) to 1970-01-01.
constexpr uint64_t kFileTimeEpochOffsetS = 11'644'473'600ull;

std::string ToPlainPath(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// Gives a file's time in 100 ns ticks counted from 1601, taking the archive entry's time before
// the file on disk.
bool DefaultFileTime(const std::string& name, uint64_t& fileTime)
{
    if (const ArchiveEntry* entry = PakInterface::Instance().FindEntry(name)) {
        fileTime = entry->m_fileTime;
        return true;
    }
    struct stat info {};
    if (::stat(ToPlainPath(name).c_str(), &info) != 0)
        return false;
    // A modification time of 0 seconds after 1970 gives 11644473600 * 10000000 =
    // 116444736000000000 ticks.
    fileTime = (uint64_t(info.st_mtim.tv_sec) + kFileTimeEpochOffsetS) * 10'000'000ull
             + uint64_t(info.st_mtim.tv_nsec) / 100;
    return true;
}

uint64_t SteadyMs()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Reads a whole disk file; false when it cannot be opened or a read fails.
bool ReadPlainFile(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

} // namespace

DSoundManager::DSoundManager(AudioMixer* mixer, std::string cacheFolder)
    : m_mixer(mixer)
    , m_cacheFolder(std::move(cacheFolder))
    , m_clock(SteadyMs)
    , m_fileTime(DefaultFileTime)
{
    // The trailing slash lets CachePath append the name directly.
    if (!m_cacheFolder.empty() && m_cacheFolder.back() != '/')
        m_cacheFolder += '/';
    // From here on the device thread may call MixInto.
    if (m_mixer)
        m_mixer->AddSource(this);
}

DSoundManager::~DSoundManager()
{
    // First leave the mix, so the device thread never sees a half-destroyed manager.
    if (m_mixer)
        m_mixer->RemoveSource(this);
    // The instances are destroyed here, so pointers returned by CreateInstance must not be used
    // once the manager is gone.
    std::lock_guard lock(m_mutex);
    for (auto& channel : m_channels)
        channel.reset();
}

bool DSoundManager::IsInitialized() { return m_mixer && m_mixer->IsOpen(); }

std::string DSoundManager::CachePath(const std::string& fileName) const
{
    // With no cache folder nothing is cached; the check below also refuses names of two characters
    // or fewer, rooted names and drive-letter names.
    if (m_cacheFolder.empty())
        return {};
    // Only relative names are cached, as before.
    if (fileName.size() <= 2 || fileName[0] == '\\' || fileName[0] == '/' || fileName[1] == ':')
        return {};
    // Backslashes become slashes for both the check and the path: "sounds\boom" with the folder
    // "cache/" gives "cache/sounds/boom.wav".
    const std::string plain = ToPlainPath(fileName);
    // A ".." component would place the file outside the cache folder.
    size_t start = 0;
    // The loop also tests the text after the last slash, because it ends only once start passes
    // the end, so "a/.." is caught on its final component.
    while (start <= plain.size()) {
        size_t end = plain.find('/', start);
        if (end == std::string::npos)
            end = plain.size();
        if (plain.compare(start, end - start, "..") == 0)
            return {};
        start = end + 1;
    }
    return m_cacheFolder + plain + ".wav";
}

std::shared_ptr<const SampleData> DSoundManager::Decode(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    const std::string cachePath = CachePath(fileName);
    if (!cachePath.empty() && ReadPlainFile(cachePath, bytes)) {
        if (auto wave = ReadWaveFile(bytes)) {
            uint64_t now = 0;
            // A cached copy counts only if it names no source or if its source still has the
            // recorded time; otherwise Decode falls through to the originals.
            if (!wave->hasSource || (m_fileTime(wave->sourceName, now) && now == wave->sourceTime))
                return std::make_shared<const SampleData>(std::move(wave->data));
        }
    }

    // An archived .wav is read directly and never copied into the cache.
    if (PakReadWholeFile(fileName + ".wav", bytes)) {
        if (auto wave = ReadWaveFile(bytes))
            return std::make_shared<const SampleData>(std::move(wave->data));
    }

    const std::string oggName = fileName + ".ogg";
    if (auto data = DecodeOggFile(oggName)) {
        // Decoded Ogg and AU data go into the cache, so the next load can read the WAV copy
        // instead.
        WriteCache(fileName, oggName, *data);
        return std::make_shared<const SampleData>(std::move(*data));
    }

    const std::string auName = fileName + ".au";
    if (PakReadWholeFile(auName, bytes)) {
        if (auto data = ReadAuFile(bytes)) {
            WriteCache(fileName, auName, *data);
            return std::make_shared<const SampleData>(std::move(*data));
        }
    }
    // Null when no form of the name could be read or decoded.
    return nullptr;
}

void DSoundManager::WriteCache(const std::string& fileName, const std::string& sourceName, const SampleData& data)
{
    const std::string path = CachePath(fileName);
    uint64_t sourceTime = 0;
    // Without the source's time the copy could never be trusted again, so none is written.
    if (path.empty() || !m_fileTime(sourceName, sourceTime))
        return;
    // The cache file's parent folders are created first; if that fails, nothing is written.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && !Plat::MakeDirs(path.substr(0, slash)))
        return;
    // The copy records the source's name and time, which Decode compares on later loads.
    const std::vector<uint8_t> bytes = MakeCacheFile(data, sourceName, sourceTime);
    // A failed write only costs decoding again next time.
    (void)Plat::WriteFileAtomically(path, bytes.data(), bytes.size());
}

bool DSoundManager::LoadSound(int id, const std::string& fileName)
{
    if (!ValidId(id))
        return false;
    {
        std::lock_guard lock(m_mutex);
        // Emptying the slot first means a failed load leaves it empty rather than still holding
        // the old sound.
        m_slots[id].data.reset();
        m_slots[id].fileName.clear();
    }
    // Decoding reads files: the mixer must never wait for it.
    std::shared_ptr<const SampleData> data = Decode(fileName);
    if (!data)
        return false;
    std::lock_guard lock(m_mutex);
    m_slots[id].data = std::move(data);
    m_slots[id].fileName = fileName;
    return true;
}

int DSoundManager::LoadSound(const std::string& fileName)
{
    int id = -1;
    {
        std::lock_guard lock(m_mutex);
        for (int i = 0; i < kMaxSounds; ++i) {
            // A name that is already loaded returns its slot instead of being decoded twice.
            if (m_slots[i].data && m_slots[i].fileName == fileName)
                return i;
        }
        // Free slots are taken from the top, while GetFreeSoundId hands out the lowest one.
        for (int i = kMaxSounds - 1; i >= 0; --i) {
            if (!m_slots[i].data) {
                id = i;
                break;
            }
        }
    }
    if (id < 0)
        return -1;
    // -1 when every slot is full or decoding fails.
    return LoadSound(id, fileName) ? id : -1;
}

void DSoundManager::ReleaseSound(int id)
{
    if (!ValidId(id))
        return;
    std::lock_guard lock(m_mutex);
    // Instances still playing keep their own reference to the samples.
    m_slots[id].data.reset();
    m_slots[id].fileName.clear();
}

void DSoundManager::SetVolume(double volume)
{
    std::lock_guard lock(m_mutex);
    // Recomputing every channel makes the new level reach instances that are already playing.
    m_level = volume;
    for (auto& channel : m_channels) {
        if (channel)
            channel->ApplyVolumeLocked();
    }
}

double DSoundManager::GetLevel()
{
    std::lock_guard lock(m_mutex);
    return m_level;
}

bool DSoundManager::SetBaseVolume(int id, double volume)
{
    if (!ValidId(id))
        return false;
    std::lock_guard lock(m_mutex);
    // Base volume and pan reach only instances created after this call, because CreateInstance
    // copies them in.
    m_slots[id].baseVolume = volume;
    return true;
}

bool DSoundManager::SetBasePan(int id, int pan)
{
    if (!ValidId(id))
        return false;
    std::lock_guard lock(m_mutex);
    m_slots[id].basePan = pan;
    return true;
}

void DSoundManager::ReclaimChannelsLocked()
{
    const uint64_t now = m_clock();
    // The first call always sweeps; later calls skip until a full interval has passed: calls at 0
    // and 400 ms sweep once, and the call at 1000 ms sweeps again.
    if (m_reclaimedOnce && now - m_lastReclaimMs < kReclaimIntervalMs)
        return;
    m_reclaimedOnce = true;
    m_lastReclaimMs = now;
    for (auto& channel : m_channels) {
        // Released instances are deleted here, so their pointers become invalid.
        if (channel && channel->IsReleasedLocked())
            channel.reset();
    }
}

SoundInstance* DSoundManager::CreateInstance(int id)
{
    if (!ValidId(id))
        return nullptr;
    std::lock_guard lock(m_mutex);
    const Slot& slot = m_slots[id];
    if (!slot.data)
        return nullptr;
    ReclaimChannelsLocked();
    for (auto& channel : m_channels) {
        // The first empty channel, or one whose instance counts as released, is taken even between
        // sweeps; assigning over a released instance deletes it.
        if (channel && !channel->IsReleasedLocked())
            continue;
        channel = std::make_unique<DSoundInstance>(this, slot.data);
        channel->m_basePan = slot.basePan;
        channel->m_baseVolume = slot.baseVolume;
        channel->ApplyVolumeLocked();
        return channel.get();
    }
    // Null when every channel holds a live instance.
    return nullptr;
}

void DSoundManager::ReleaseSounds()
{
    std::lock_guard lock(m_mutex);
    for (Slot& slot : m_slots) {
        // Instances already created keep their own reference to the samples.
        slot.data.reset();
        slot.fileName.clear();
    }
}

void DSoundManager::ReleaseChannels()
{
    std::lock_guard lock(m_mutex);
    for (auto& channel : m_channels)
        channel.reset();
}

// The system-wide output volume is left to the desktop; the value is only kept.
double DSoundManager::GetMasterVolume()
{
    std::lock_guard lock(m_mutex);
    return m_masterVolume;
}

void DSoundManager::SetMasterVolume(double volume)
{
    std::lock_guard lock(m_mutex);
    m_masterVolume = std::clamp(volume, 0.0, 1.0);
}

void DSoundManager::Flush() {}

// The audio device does not belong to a window, so a new main window needs nothing.
void DSoundManager::SetCooperativeWindow(Plat::Window* window, bool windowed)
{
    (void)window;
    (void)windowed;
}

void DSoundManager::StopAllSounds()
{
    std::lock_guard lock(m_mutex);
    for (auto& channel : m_channels) {
        if (channel)
            channel->StopLocked(true);
    }
}

int DSoundManager::GetFreeSoundId()
{
    std::lock_guard lock(m_mutex);
    // The lowest free slot; -1 when all kMaxSounds are in use.
    for (int i = 0; i < kMaxSounds; ++i) {
        if (!m_slots[i].data)
            return i;
    }
    return -1;
}

int DSoundManager::GetNumSounds() { return kMaxSounds; }

bool DSoundManager::MixInto(float* mix, int frames)
{
    // Runs on the device thread under the same mutex as every setter.
    std::lock_guard lock(m_mutex);
    bool sounding = false;
    for (auto& channel : m_channels) {
        if (channel && channel->m_playing) {
            channel->MixLocked(mix, frames);
            // True for any channel playing at the start of the block, even if it ends within it.
            sounding = true;
        }
    }
    return sounding;
}

void DSoundManager::SetClock(MsClock clock)
{
    std::lock_guard lock(m_mutex);
    // A null clock restores the steady millisecond clock.
    m_clock = clock ? std::move(clock) : MsClock(SteadyMs);
}

void DSoundManager::SetFileTimeSource(FileTimeSource source)
{
    // A null source restores the archive-then-disk lookup.
    m_fileTime = source ? std::move(source) : FileTimeSource(DefaultFileTime);
}

std::shared_ptr<const SampleData> DSoundManager::GetSampleData(int id)
{
    if (!ValidId(id))
        return nullptr;
    std::lock_guard lock(m_mutex);
    // Returns a shared reference, which keeps the samples alive even if the slot is released.
    return m_slots[id].data;
}

int DSoundManager::CountUsedChannels()
{
    std::lock_guard lock(m_mutex);
    // Counts occupied channels, including released instances that have not yet been swept.
    return int(std::count_if(std::begin(m_channels), std::end(m_channels), [](const auto& c) { return c != nullptr; }));
}

} // namespace Vel
