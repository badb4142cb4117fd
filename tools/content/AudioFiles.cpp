// WAV and Ogg Vorbis writers for the generated sounds and music.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Audio.h"

namespace Content {

// Returns the largest absolute sample, or 0 for no samples; nothing is clamped, so a synthesis
// that overshoots shows a peak above 1.
float Audio::Peak() const
{
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

double Audio::RmsDb() const
{
    double sum = 0;
    for (float s : samples)
        sum += double(s) * s;
    // All channels are pooled into one mean of squares, and 10·log10 of the mean square equals
    // 20·log10 of the RMS: a constant 0.5 gives 0.25, about −6.02 dB. Empty or all-zero audio
    // gives −200 rather than −infinity.
    return samples.empty() || sum <= 0 ? -200 : 10 * std::log10(sum / double(samples.size()));
}

void Audio::Gain(double db)
{
    // Turns decibels into an amplitude factor: −6 dB gives about 0.501 and +6 dB about 1.995; the
    // result is not limited, so later peaks can pass 1.
    const float k = float(std::pow(10.0, db / 20));
    for (float& s : samples)
        s *= k;
}

namespace {

void Put16(std::vector<uint8_t>& v, uint32_t x)
{
    // Low byte first, because RIFF stores its numbers little-endian.
    v.push_back(x & 255);
    v.push_back((x >> 8) & 255);
}
void Put32(std::vector<uint8_t>& v, uint32_t x)
{
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
void PutTag(std::vector<uint8_t>& v, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(tag[i]));
}

int16_t ToPcm(float s)
{
    // Scaling by 32767 rather than 32768 keeps both ends in range: −1 becomes −32767, and lround
    // rounds halves away from zero, so 0.5 gives 16383.5 and then 16384.
    const float v = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(std::lround(v));
}

} // namespace

std::vector<uint8_t> EncodeWav(const Audio& audio)
{
    const uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
    std::vector<uint8_t> v;
    v.reserve(44 + dataBytes);
    PutTag(v, "RIFF");
    // The RIFF size counts the bytes after this field: 4 for "WAVE", 24 for the fmt chunk and 8
    // for the data header make the 36, plus the samples.
    Put32(v, 36 + dataBytes);
    PutTag(v, "WAVE");
    PutTag(v, "fmt ");
    Put32(v, 16);
    // Format 1 is integer PCM; for stereo the byte rate is 44100·2·2 = 176400 and each frame is 4
    // bytes.
    Put16(v, 1);
    Put16(v, audio.channels);
    Put32(v, kSampleRate);
    Put32(v, kSampleRate * 2 * audio.channels);
    Put16(v, 2 * audio.channels);
    Put16(v, 16);
    PutTag(v, "data");
    Put32(v, dataBytes);
    for (float s : audio.samples)
        Put16(v, static_cast<uint16_t>(ToPcm(s)));
    return v;
}

bool EncodeVorbis(const Audio& audio, float quality, uint32_t serial, std::vector<uint8_t>& out, std::string& error)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Failure returns before the other states are set up, so only info needs clearing here.
    if (vorbis_encode_init_vbr(&info, audio.channels, kSampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refused its settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Quorvane");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));
    ogg_page page;
    ogg_packet packet;
    // Bytes are appended to `out`, which is never cleared first. A forced flush also emits a
    // partly filled page; pageout emits only full ones.
    auto flushPages = [&](bool force) {
        while (force ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    {
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &headerComment);
        ogg_stream_packetin(&stream, &headerCode);
        // The audio starts on a fresh page, as decoders expect.
        flushPages(true);
    }
    const size_t frames = audio.Frames();
    const size_t chunk = 4096;
    // Frames go in 4096 at a time; after the last chunk one more pass with n = 0 tells the encoder
    // the stream ended and drains its last blocks before the break. For 10000 frames the passes
    // take 4096, 4096, 1808, then 0.
    for (size_t pos = 0;; pos += chunk) {
        const size_t n = pos < frames ? std::min(chunk, frames - pos) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int ch = 0; ch < audio.channels; ++ch)
                    buffer[ch][i] = audio.samples[(pos + i) * audio.channels + ch];
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here; the bitrate stage hands the packets out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                flushPages(false);
            }
        }
        if (n == 0)
            break;
    }
    // Writes the last partial page, which holds the end of the stream.
    flushPages(true);
    // States are cleared in the reverse order of their set-up.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

} // namespace Content
