// qvcontentcheck DIR: decodes the generated sounds and music the way the game does (Tremor for
// Ogg Vorbis), prints each one's level, loudness and worst step, and fails the build when a sound
// leaves its level band, clicks (also where a track loops) or runs too long or short.
#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Measure.h"

namespace fs = std::filesystem;

namespace {

// Interleaved 16-bit samples with the stream's channel count and rate.
struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<int16_t> samples;
};

// Reads the whole stream through Tremor's `ov_read` in 8 KB pieces and appends them as interleaved
// 16-bit samples. Before `ov_open` succeeds the `FILE` is still ours to close; after it succeeds,
// `ov_clear` handles it.
bool DecodeOgg(const std::string& path, Decoded& out, std::string& error)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open";
        return false;
    }
    OggVorbis_File vf;
    if (ov_open(f, &vf, nullptr, 0) != 0) {
        std::fclose(f);
        error = "not an Ogg Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    char buffer[8192];
    int section = 0;
    for (;;) {
        const long n = ov_read(&vf, buffer, sizeof buffer, &section);
        if (n < 0) {
            ov_clear(&vf);
            error = "decoding error " + std::to_string(n);
            return false;
        }
        if (n == 0)
            break;
        const size_t old = out.samples.size();
        // n bytes hold n/2 samples.
        out.samples.resize(old + n / 2);
        std::memcpy(out.samples.data() + old, buffer, size_t(n / 2) * 2);
    }
    ov_clear(&vf); // also closes the file
    return true;
}

// Loads the whole file, then walks the RIFF chunks after the 12-byte header, taking the channels,
// rate and sample width from "fmt " and the samples from "data". The format is checked only after
// the walk, so the chunk order does not matter.
bool ReadWav(const std::string& path, Decoded& out, std::string& error)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open";
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    // Reads a little-endian 32-bit value at a byte offset.
    auto u32 = [&](size_t at) { return uint32_t(bytes[at]) | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24; };
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    // Each chunk is an 8-byte id-and-length header followed by its body, and an odd-length body is
    // followed by one pad byte.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t len = u32(at + 4);
        if (at + 8 + len > bytes.size()) {
            error = "chunk runs past the end";
            return false;
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && len >= 16) {
            // Channels sit 2 bytes into the fmt body, the rate 4 bytes in and the bits per sample
            // 14 bytes in; adding the 8-byte header gives offsets 10, 12 and 22.
            out.channels = bytes[at + 10] | bytes[at + 11] << 8;
            out.rate = long(u32(at + 12));
            if ((bytes[at + 22] | bytes[at + 23] << 8) != 16) {
                error = "not 16-bit PCM";
                return false;
            }
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // A later "data" chunk replaces an earlier one.
            out.samples.resize(len / 2);
            std::memcpy(out.samples.data(), bytes.data() + at + 8, out.samples.size() * 2);
        }
        at += 8 + len + (len & 1);
    }
    if (out.channels <= 0 || out.rate <= 0) {
        error = "no format chunk";
        return false;
    }
    return true;
}

// Divides by 32768, so −32768 maps to −1.0 and 32767 to just under 1.0.
Content::Measure::Signal ToSignal(const Decoded& d)
{
    Content::Measure::Signal s;
    s.channels = d.channels;
    s.rate = d.rate;
    s.samples.reserve(d.samples.size());
    for (int16_t v : d.samples)
        s.samples.push_back(float(v) / 32768.0f);
    return s;
}

} // namespace

// Exits with 2 on bad usage, 1 when anything failed and 0 when every check passed.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvcontentcheck <gamedata folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    int failures = 0;
    auto fail = [&](const std::string& file, const std::string& why) {
        std::fprintf(stderr, "qvcontentcheck: %s: %s\n", file.c_str(), why.c_str());
        ++failures;
    };
    std::vector<Content::Measure::Measured> measured;
    std::vector<fs::path> effects;
    // Takes every entry in the sounds folder and sorts them, so the report order does not depend
    // on the directory listing.
    for (const auto& entry : fs::directory_iterator(root + "/sounds"))
        effects.push_back(entry.path());
    std::sort(effects.begin(), effects.end());
    for (const fs::path& file : effects) {
        const std::string path = file.string(), ext = file.extension().string();
        Decoded d;
        std::string error;
        // Any extension other than ".ogg" is read as WAV.
        if (!(ext == ".ogg" ? DecodeOgg(path, d, error) : ReadWav(path, d, error))) {
            fail(path, error);
            continue;
        }
        // The last argument is false for effects and true for looping music, whose step search
        // runs across the joint.
        const auto m = Content::Measure::MeasureSound("sounds/" + file.filename().string(), ToSignal(d), false);
        // An effect must last more than 0 and less than 1 second.
        if (m.seconds <= 0 || m.seconds >= 1.0)
            fail(path, "lasts " + std::to_string(m.seconds) + " s; effects must be short");
        measured.push_back(m);
    }
    // Exactly 14 effects are expected; the count includes only files that decoded.
    if (measured.size() != 14)
        fail(root + "/sounds", "holds " + std::to_string(measured.size()) + " sounds instead of 14");
    for (int track = 1; track <= 3; ++track) {
        const std::string name = "music/music" + std::to_string(track) + ".ogg", path = root + "/" + name;
        Decoded d;
        std::string error;
        if (!DecodeOgg(path, d, error)) {
            fail(path, error);
            continue;
        }
        // A track loops, so its last sample meets its first: the step search runs across that joint.
        // A mono track is measured as it is heard, on both speakers.
        Content::Measure::Signal heard = ToSignal(d);
        if (heard.channels == 1) {
            std::vector<float> both(heard.samples.size() * 2);
            for (size_t i = 0; i < heard.samples.size(); ++i)
                both[2 * i] = both[2 * i + 1] = heard.samples[i];
            heard.samples = std::move(both);
            heard.channels = 2;
        }
        const auto m = Content::Measure::MeasureSound(name, heard, true);
        // The limits are inclusive: 40 and 90 s both pass.
        if (m.seconds < 40 || m.seconds > 90)
            fail(path, "lasts " + std::to_string(m.seconds) + " s, outside 40..90");
        measured.push_back(m);
    }
    std::printf("qvcontentcheck: loudness is integrated for songs, over the whole sound for effects; step is the\n"
                "qvcontentcheck: largest spike of the second difference beyond %.0fx the RMS around it (full scale)\n",
                Content::Measure::kStepExplained);
    for (const auto& m : measured)
        std::printf("qvcontentcheck: %s\n", Content::Measure::TableRow(m).c_str());
    // Each fault string returned by `Judge` counts as a failure against the root folder.
    for (const std::string& fault : Content::Measure::Judge(measured, "sounds/success.ogg", "sounds/failure.ogg"))
        fail(root, fault);
    return failures ? 1 : 0;
}
