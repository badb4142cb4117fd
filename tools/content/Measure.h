// Level, loudness and click measurements of decoded sounds, and the bands the game's sounds must
// keep. Shared by the content generator (which sets levels with them), qvcontentcheck and its tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace Content::Measure {

// Interleaved samples in -1..1.
struct Signal {
    int channels = 1;
    long rate = 44100;
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double Seconds() const { return rate > 0 ? double(Frames()) / double(rate) : 0; }
};

inline double ToDb(double linear) { return linear > 0 ? 20 * std::log10(linear) : -200; }

inline double PeakDb(const Signal& s)
{
    double peak = 0;
    for (float v : s.samples)
        peak = std::max(peak, double(std::fabs(v)));
    return ToDb(peak);
}

// Over every sample of every channel, silence included, so a long quiet tail lowers it: the
// figure `sox FILE -n stats` prints as "RMS lev dB".
inline double RmsDb(const Signal& s)
{
    if (s.samples.empty())
        return -200;
    double sum = 0;
    for (float v : s.samples)
        sum += double(v) * v;
    return ToDb(std::sqrt(sum / double(s.samples.size())));
}

// ITU-R BS.1770 K-weighting (a high shelf for the head, then a high-pass), derived for any rate
// from the filters' analogue definitions; at 48 kHz this gives the published coefficients.
class KWeighting {
public:
    explicit KWeighting(double rate)
    {
        {
            const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
            const double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, gainDb / 20);
            const double vb = std::pow(vh, 0.4996667741545416), a0 = 1 + k / q + k * k;
            m_shelf = {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                       2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
        }
        {
            const double f0 = 38.13547087602444, q = 0.5003270373238773;
            const double k = std::tan(M_PI * f0 / rate), a0 = 1 + k / q + k * k;
            m_highPass = {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
        }
    }
    double Run(double x) { return m_highPass.Run(m_shelf.Run(x)); }

private:
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double Run(double x)
        {
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
    };
    Biquad m_shelf{}, m_highPass{};
};

// K-weighted power of each frame, summed over the channels (left and right weigh 1 each).
inline std::vector<double> WeightedPower(const Signal& s)
{
    const size_t frames = s.Frames();
    std::vector<double> power(frames, 0.0);
    for (int ch = 0; ch < s.channels; ++ch) {
        KWeighting k(double(s.rate));
        for (size_t i = 0; i < frames; ++i) {
            const double y = k.Run(s.samples[i * size_t(s.channels) + size_t(ch)]);
            power[i] += y * y;
        }
    }
    return power;
}

inline double PowerToLufs(double power) { return power > 0 ? -0.691 + 10 * std::log10(power) : -200; }

// Integrated loudness in LUFS: 400 ms blocks overlapping by 75%, blocks below -70 LUFS dropped,
// then blocks more than 10 LU below the mean of the rest dropped. A signal shorter than one
// block has none; it gets -200.
inline double IntegratedLufs(const Signal& s)
{
    const std::vector<double> power = WeightedPower(s);
    const size_t block = size_t(std::lround(0.4 * double(s.rate))), hop = block / 4;
    if (power.size() < block || hop == 0)
        return -200;
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (size_t i = 0; i < power.size(); ++i)
        prefix[i + 1] = prefix[i] + power[i];
    std::vector<double> blocks;
    for (size_t at = 0; at + block <= power.size(); at += hop) {
        const double z = (prefix[at + block] - prefix[at]) / double(block);
        if (PowerToLufs(z) > -70)
            blocks.push_back(z);
    }
    if (blocks.empty())
        return -200;
    double mean = 0;
    for (double z : blocks)
        mean += z;
    mean /= double(blocks.size());
    const double relativeGate = PowerToLufs(mean) - 10;
    double sum = 0;
    size_t kept = 0;
    for (double z : blocks)
        if (PowerToLufs(z) > relativeGate) {
            sum += z;
            ++kept;
        }
    return kept ? PowerToLufs(sum / double(kept)) : -200;
}

// The loudness of a whole short sound as one block (no gating): what a listener hears of an effect
// too short for the integrated measure.
inline double WholeLufs(const Signal& s)
{
    const std::vector<double> power = WeightedPower(s);
    if (power.empty())
        return -200;
    double sum = 0;
    for (double p : power)
        sum += p;
    return PowerToLufs(sum / double(power.size()));
}

// A click is a step in the waveform (or in its slope) that the sound around it does not
// explain. Its mark is the second difference x[i+1] - 2x[i] + x[i-1]: for a tone of amplitude A
// and frequency f it stays near A (2 pi f / rate)^2 and changes smoothly with the envelope, for
// noise it stays within a few times its own RMS, while a step of size d puts a spike of d there
// whatever the signal does. So each spike is compared with the RMS of the second difference
// over the few milliseconds before it and after it (the louder side, so the onset of a sound
// is judged against the sound rather than the silence before it).
struct Step {
    double size = 0;    // the spike less what the surroundings explain, in full scale
    double spike = 0;   // the second difference itself
    double ratio = 0;   // the spike over the RMS around it
    double seconds = 0; // where
    int channel = 0;
    double highestRatio = 0; // over spikes of at least kStepRatioFloor: the headroom left
};

constexpr double kStepWindowSeconds = 0.005;
constexpr int kStepGap = 3;            // samples next to the spike left out of its surroundings
constexpr double kStepExplained = 6.0; // spikes up to this many times the RMS around them
constexpr double kStepRatioFloor = 0.002; // below this a ratio says nothing (quantisation, silence)

// `looping`: the signal repeats, so its last sample meets its first; otherwise it starts and
// ends in silence, as a sound effect does when played.
inline Step WorstStep(const Signal& s, bool looping)
{
    Step worst;
    const long frames = long(s.Frames());
    if (frames < 3)
        return worst;
    const long window = std::max<long>(kStepGap + 2, std::lround(kStepWindowSeconds * double(s.rate)));
    const long pad = looping ? 0 : window + 2;
    const long n = frames + 2 * pad;
    auto at = [&](long i, int ch) -> double {
        // Outside the sound is silence (or, looping, the sound again).
        long j = i - pad;
        if (looping)
            j = ((j % frames) + frames) % frames;
        else if (j < 0 || j >= frames)
            return 0.0;
        return s.samples[size_t(j) * size_t(s.channels) + size_t(ch)];
    };
    for (int ch = 0; ch < s.channels; ++ch) {
        // Second differences over n positions (circular when looping), and prefix sums of their squares.
        std::vector<double> d2(static_cast<size_t>(n)), prefix(static_cast<size_t>(n) + 1, 0.0);
        for (long i = 0; i < n; ++i) {
            d2[size_t(i)] = at(i + 1, ch) - 2 * at(i, ch) + at(i - 1, ch);
            prefix[size_t(i) + 1] = prefix[size_t(i)] + d2[size_t(i)] * d2[size_t(i)];
        }
        // Mean square of d2 over [from, to) positions, wrapping when looping, clipped otherwise.
        auto meanSquare = [&](long from, long to) {
            const long count = to - from;
            if (!looping) {
                from = std::max(from, 0L);
                to = std::min(to, n);
                return to > from ? std::max(0.0, prefix[size_t(to)] - prefix[size_t(from)]) / double(count) : 0.0;
            }
            double sum = 0;
            for (long a = from; a < to;) {
                const long wrapped = ((a % n) + n) % n;
                const long run = std::min(to - a, n - wrapped);
                sum += prefix[size_t(wrapped + run)] - prefix[size_t(wrapped)];
                a += run;
            }
            return std::max(0.0, sum) / double(count);
        };
        for (long i = 0; i < n; ++i) {
            const double spike = std::fabs(d2[size_t(i)]);
            if (spike < kStepRatioFloor && spike <= worst.size)
                continue; // cannot matter
            const double around = std::sqrt(std::max(meanSquare(i - window, i - kStepGap + 1),
                                                     meanSquare(i + kStepGap, i + window + 1)));
            if (spike >= kStepRatioFloor)
                worst.highestRatio = std::max(worst.highestRatio, around > 0 ? spike / around : 1e9);
            const double size = spike - kStepExplained * around;
            if (size > worst.size) {
                worst.size = size;
                worst.spike = spike;
                worst.ratio = around > 0 ? spike / around : 1e9;
                worst.seconds = double(i - pad) / double(s.rate);
                worst.channel = ch;
            }
        }
    }
    return worst;
}

// The bands the game's sounds keep, in dB, dBFS, LUFS and LU.
struct Bands {
    double effectRmsAroundMedian = 3.0; // every effect's RMS within this of the effects' median
    double answerRmsApart = 1.5;        // success and failure within this of each other
    double effectPeakHigh = -1.0, effectPeakLow = -6.0;
    double songLufsHigh = -16.0, songLufsLow = -20.0;
    double songLufsApart = 1.0; // loudest song less quietest
    double songPeakHigh = -1.0;
    double stepLimit = 0.004; // full scale, about -48 dBFS
};

struct Measured {
    std::string name;
    bool song = false;
    double seconds = 0, rmsDb = 0, peakDb = 0, lufs = 0;
    Step step;
};

inline Measured MeasureSound(const std::string& name, const Signal& s, bool song)
{
    Measured m;
    m.name = name;
    m.song = song;
    m.seconds = s.Seconds();
    m.rmsDb = RmsDb(s);
    m.peakDb = PeakDb(s);
    m.lufs = song ? IntegratedLufs(s) : WholeLufs(s);
    m.step = WorstStep(s, song);
    return m;
}

__attribute__((format(printf, 1, 2))) inline std::string Format(const char* format, ...)
{
    char text[300];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// What is wrong with a set of effects and songs, one line per fault; empty when all is well.
// `success` and `failure` name the answer sounds among the effects.
inline std::vector<std::string> Judge(const std::vector<Measured>& all, const std::string& success,
                                      const std::string& failure, const Bands& bands = {})
{
    std::vector<std::string> faults;
    std::vector<double> effectRms;
    double successRms = 0, failureRms = 0, songMin = 1e9, songMax = -1e9;
    int answers = 0;
    for (const Measured& m : all) {
        if (!m.song) {
            effectRms.push_back(m.rmsDb);
            if (m.name == success || m.name == failure) {
                (m.name == success ? successRms : failureRms) = m.rmsDb;
                ++answers;
            }
        } else {
            songMin = std::min(songMin, m.lufs);
            songMax = std::max(songMax, m.lufs);
        }
    }
    double median = 0;
    if (!effectRms.empty()) {
        std::sort(effectRms.begin(), effectRms.end());
        const size_t h = effectRms.size() / 2;
        median = effectRms.size() % 2 ? effectRms[h] : (effectRms[h - 1] + effectRms[h]) / 2;
    }
    for (const Measured& m : all) {
        auto fault = [&](const std::string& why) { faults.push_back(m.name + ": " + why); };
        if (m.step.size > bands.stepLimit)
            fault(Format("steps by %.3f of full scale at %.3f s, %.0f times the second differences around it",
                         m.step.spike, m.step.seconds, m.step.ratio));
        if (!m.song) {
            if (std::fabs(m.rmsDb - median) > bands.effectRmsAroundMedian)
                fault(Format("RMS %.1f dB is more than %.1f dB from the effects' median %.1f dB", m.rmsDb,
                             bands.effectRmsAroundMedian, median));
            if (m.peakDb > bands.effectPeakHigh || m.peakDb < bands.effectPeakLow)
                fault(Format("peak %.1f dBFS is outside %.0f..%.0f dBFS", m.peakDb, bands.effectPeakLow,
                             bands.effectPeakHigh));
        } else {
            if (m.lufs > bands.songLufsHigh || m.lufs < bands.songLufsLow)
                fault(Format("integrated loudness %.1f LUFS is outside %.0f..%.0f LUFS", m.lufs, bands.songLufsLow,
                             bands.songLufsHigh));
            if (m.peakDb > bands.songPeakHigh)
                fault(Format("peak %.1f dBFS is above %.0f dBFS", m.peakDb, bands.songPeakHigh));
        }
    }
    if (answers == 2 && std::fabs(successRms - failureRms) > bands.answerRmsApart)
        faults.push_back(Format("the answer sounds are %.1f dB apart (success %.1f dB RMS, failure %.1f dB RMS)",
                                std::fabs(successRms - failureRms), successRms, failureRms) +
                         Format("; at most %.1f dB", bands.answerRmsApart));
    if (songMax - songMin > bands.songLufsApart)
        faults.push_back(Format("the songs are %.1f LU apart (%.1f to %.1f LUFS)", songMax - songMin, songMin, songMax) +
                         Format("; at most %.1f LU", bands.songLufsApart));
    return faults;
}

// One line of the checker's table.
inline std::string TableRow(const Measured& m)
{
    char text[300];
    std::snprintf(text, sizeof text, "%-22s %6.2f s  RMS %6.1f dB  peak %5.1f dBFS  %6.1f LUFS %s  step %.4f  (spikes up to %.1fx)",
                  m.name.c_str(), m.seconds, m.rmsDb, m.peakDb, m.lufs, m.song ? "integrated" : "whole     ",
                  m.step.size, m.step.highestRatio);
    return text;
}

} // namespace Content::Measure
