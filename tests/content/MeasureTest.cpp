// The content checker's measurements and bands: loudness against values worked out from the
// BS.1770 rules, the click detector on clean and broken signals, and qvcontentcheck itself failing
// on a copy of the game's sounds with one made louder or given a click.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tools/content/Measure.h"

namespace fs = std::filesystem;
using namespace Content::Measure;

namespace {

constexpr double kTau = 6.283185307179586;
constexpr long kRate = 44100;

// A mono signal of `seconds` from f(t).
Signal Make(double seconds, const std::function<double(double)>& f, int channels = 1)
{
    Signal s;
    s.channels = channels;
    s.rate = kRate;
    const size_t frames = size_t(std::lround(seconds * kRate));
    for (size_t i = 0; i < frames; ++i)
        for (int ch = 0; ch < channels; ++ch)
            s.samples.push_back(float(f(double(i) / kRate)));
    return s;
}

double Sine(double t, double hz, double amplitude) { return amplitude * std::sin(kTau * hz * t); }

TEST(MeasureTest, LevelsAndLoudnessMatchValuesWorkedOutFromTheRules)
{
    struct Case {
        const char* what;
        Signal signal;
        double rmsDb, peakDb, lufs;
    };
    // A full-scale 1 kHz sine in one channel reads -3.01 LUFS (the K-weighting's +0.69 dB at
    // 1 kHz cancels the -0.691 offset), in both channels 3 dB more; RMS of a sine of amplitude A
    // is A / sqrt 2.
    const Case cases[] = {
        {"full-scale sine, one channel", Make(5, [](double t) { return Sine(t, 1000, 1.0); }), -3.01, 0.0, -3.01},
        {"full-scale sine, two channels", Make(5, [](double t) { return Sine(t, 1000, 1.0); }, 2), -3.01, 0.0, 0.0},
        {"sine at -20 dBFS", Make(5, [](double t) { return Sine(t, 1000, 0.1); }), -23.01, -20.0, -23.01},
        // Half silence: the absolute gate drops the silent blocks, so the loudness is the tone's
        // (less 0.07 LU for the three blocks straddling the end of the tone), while RMS halves.
        {"sine then silence", Make(20, [](double t) { return t < 10 ? Sine(t, 1000, 0.1) : 0.0; }), -26.02, -20.0,
         -23.08},
        // A passage 40 dB down passes the absolute gate (-63 LUFS) but not the relative one.
        {"sine then a quiet passage",
         Make(20, [](double t) { return Sine(t, 1000, t < 10 ? 0.1 : 0.001); }), -26.02, -20.0, -23.08},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RmsDb(c.signal), c.rmsDb, 0.02) << c.what;
        EXPECT_NEAR(PeakDb(c.signal), c.peakDb, 0.02) << c.what;
        EXPECT_NEAR(IntegratedLufs(c.signal), c.lufs, 0.05) << c.what;
    }
    // Shorter than one 400 ms block there is no integrated loudness, but the whole-sound figure
    // of a short sine is that of a long one.
    const Signal blip = Make(0.2, [](double t) { return Sine(t, 1000, 0.1); });
    EXPECT_LT(IntegratedLufs(blip), -100);
    EXPECT_NEAR(WholeLufs(blip), -23.01, 0.1);
    // Every block of a tone at -80 dBFS lies below the absolute gate, so nothing is left to measure.
    EXPECT_LT(IntegratedLufs(Make(5, [](double t) { return Sine(t, 1000, 0.0001); })), -100);
}

TEST(MeasureTest, StepsAreFoundWhereTheSoundDoesNotExplainThem)
{
    // A decaying 2 kHz tone with a soft 1 ms attack, the shape of most effects.
    auto tone = [](double t) { return t < 0.001 ? Sine(t, 2000, 0.6) * t / 0.001 : Sine(t, 2000, 0.6) * std::exp(-(t - 0.001) / 0.05); };
    struct Case {
        const char* what;
        Signal signal;
        bool looping;
        double clickAt; // seconds, or < 0 for a clean signal
    };
    uint32_t state = 7;
    auto noise = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 4294967295.0 * 2 - 1;
    };
    const Case cases[] = {
        {"decaying tone", Make(0.3, tone), false, -1},
        {"noise burst with a 0.5 ms attack",
         Make(0.1, [&](double t) { return 0.5 * noise() * std::min(1.0, t / 0.0005) * std::exp(-t / 0.01); }), false, -1},
        {"pitch glide", Make(0.2, [](double t) { return std::sin(kTau * (800 + 2500 * t) * t) * std::sin(M_PI * t / 0.2); }),
         false, -1},
        {"loud low tone with vibrato",
         Make(0.5, [](double t) { return 0.9 * std::sin(kTau * 220 * t + 2 * std::sin(kTau * 6 * t)) * std::sin(M_PI * t / 0.5); }),
         false, -1},
        // The offset creeps back to nothing, so the step up is the only one.
        {"tone with a step of 0.05 at 100 ms",
         Make(0.3, [&](double t) { return tone(t) + (t >= 0.1 ? 0.05 * std::exp(-(t - 0.1) / 0.03) : 0); }), false, 0.1},
        {"two tones switched without a fade at 150 ms", Make(0.3, [](double t) {
             const double s = t < 0.15 ? Sine(t, 330, 0.5) : Sine(t - 0.15 + 0.0004, 247, 0.5);
             return s * std::min(1.0, (0.3 - t) / 0.02);
         }), false, 0.15},
        {"tone cut off at 0.3 s", Make(0.3, [](double t) { return Sine(t, 440, 0.5) * std::exp(-t / 0.2) + 0.0; }), false, 0.3},
        // 1 s of 441 Hz holds 441 whole periods, so it repeats cleanly; 440.5 Hz ends mid-period.
        {"loop of whole periods", Make(1, [](double t) { return Sine(t, 441, 0.5); }), true, -1},
        {"loop ending mid-period", Make(1, [](double t) { return Sine(t, 440.5, 0.5); }), true, 0.0},
    };
    for (const Case& c : cases) {
        const Step step = WorstStep(c.signal, c.looping);
        if (c.clickAt < 0) {
            EXPECT_LT(step.size, Bands{}.stepLimit) << c.what << ": found " << step.size << " at " << step.seconds;
        } else {
            EXPECT_GT(step.size, Bands{}.stepLimit) << c.what;
            // A step at the very end is seen where the sound meets the silence (or its own start).
            const double apart = std::fabs(step.seconds - c.clickAt);
            EXPECT_LT(std::min(apart, std::fabs(apart - c.signal.Seconds())), 0.0002) << c.what << ": found at " << step.seconds;
        }
    }
}

Measured Effect(const std::string& name, double rmsDb, double peakDb)
{
    Measured m;
    m.name = name;
    m.rmsDb = rmsDb;
    m.peakDb = peakDb;
    return m;
}

Measured Song(const std::string& name, double lufs, double peakDb)
{
    Measured m;
    m.name = name;
    m.song = true;
    m.lufs = lufs;
    m.peakDb = peakDb;
    return m;
}

TEST(MeasureTest, JudgeNamesEverySoundOutOfItsBand)
{
    // A set within every band: median RMS -15, answers 1 dB apart, songs 0.8 LU apart.
    const std::vector<Measured> good = {
        Effect("a", -15, -3), Effect("b", -16.5, -5.5), Effect("c", -13.5, -1.5), Effect("success", -15, -3),
        Effect("failure", -14, -4), Song("m1", -18, -5), Song("m2", -17.2, -3), Song("m3", -18, -1.2),
    };
    EXPECT_TRUE(Judge(good, "success", "failure").empty());
    struct Case {
        const char* what;
        size_t index;
        std::function<void(Measured&)> change;
        std::vector<std::string> faults; // beginnings of the expected faults, in order
    };
    const Case cases[] = {
        {"an effect 6 dB louder", 0, [](Measured& m) { m.rmsDb += 6; m.peakDb = -1.5; }, {"a: RMS"}},
        {"an effect peaking above -1 dBFS", 2, [](Measured& m) { m.peakDb = -0.5; }, {"c: peak"}},
        {"an effect peaking below -6 dBFS", 1, [](Measured& m) { m.peakDb = -6.5; }, {"b: peak"}},
        {"the failure sound 2 dB above the success sound", 4, [](Measured& m) { m.rmsDb = -13; }, {"the answer sounds"}},
        {"a song at -15 LUFS", 5, [](Measured& m) { m.lufs = -15; }, {"m1: integrated loudness", "the songs are"}},
        {"a song 1.3 LU below the loudest", 7, [](Measured& m) { m.lufs = -18.5; }, {"the songs are"}},
        {"a song peaking at -0.5 dBFS", 6, [](Measured& m) { m.peakDb = -0.5; }, {"m2: peak"}},
        {"a click in an effect", 3, [](Measured& m) { m.step.size = 0.02; m.step.spike = 0.05; }, {"success: steps"}},
        {"a click at a song's loop point", 6, [](Measured& m) { m.step.size = 0.01; }, {"m2: steps"}},
    };
    for (const Case& c : cases) {
        std::vector<Measured> set = good;
        c.change(set[c.index]);
        const auto faults = Judge(set, "success", "failure");
        ASSERT_EQ(faults.size(), c.faults.size()) << c.what << (faults.empty() ? "" : ": " + faults[0]);
        for (size_t i = 0; i < faults.size(); ++i)
            EXPECT_EQ(faults[i].rfind(c.faults[i], 0), 0u) << c.what << ": " << faults[i];
    }
}

// Runs qvcontentcheck on `dir`; returns its exit status and puts what it wrote into `output`.
int RunChecker(const fs::path& dir, std::string& output)
{
    const fs::path log = dir.string() + ".log";
    const std::string command =
        std::string(QV_BUILD_DIR) + "/tools/content/qvcontentcheck " + dir.string() + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    output.assign(std::istreambuf_iterator<char>(in), {});
    return status;
}

// The 16-bit samples of a WAV file the generator wrote (a 44-byte header, then the data).
struct Wav {
    std::vector<char> bytes;
    int16_t Get(size_t i) const { return int16_t(uint8_t(bytes[44 + 2 * i]) | uint8_t(bytes[45 + 2 * i]) << 8); }
    void Set(size_t i, int v)
    {
        const auto s = uint16_t(int16_t(std::clamp(v, -32768, 32767)));
        bytes[44 + 2 * i] = char(s & 255);
        bytes[45 + 2 * i] = char(s >> 8);
    }
    size_t Size() const { return (bytes.size() - 44) / 2; }
};

TEST(MeasureTest, TheCheckerFailsTheBuildOnALouderSoundAndOnAClick)
{
    const fs::path built = fs::path(QV_BUILD_DIR) / "gamedata";
    ASSERT_TRUE(fs::exists(built / "sounds/beep1.wav")) << "build the gamedata target first";
    const fs::path dir = fs::temp_directory_path() / ("qv-check-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(built / "sounds", dir / "sounds");
    fs::copy(built / "music", dir / "music");
    std::string output;
    EXPECT_EQ(RunChecker(dir, output), 0) << output;

    const fs::path beep = dir / "sounds/beep1.wav";
    Wav original;
    {
        std::ifstream in(beep, std::ios::binary);
        original.bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_EQ(std::string(original.bytes.data() + 36, 4), "data");
    auto write = [&](const Wav& w) { std::ofstream(beep, std::ios::binary).write(w.bytes.data(), long(w.bytes.size())); };

    // 6 dB louder: twice every sample.
    Wav louder = original;
    for (size_t i = 0; i < louder.Size(); ++i)
        louder.Set(i, 2 * original.Get(i));
    write(louder);
    EXPECT_NE(RunChecker(dir, output), 0);
    EXPECT_NE(output.find("beep1.wav: RMS"), std::string::npos) << output;

    // A click: the waveform lifted by 0.05 of full scale for 5 ms in the middle of the beep.
    Wav clicked = original;
    for (size_t i = 4410; i < 4410 + 220; ++i)
        clicked.Set(i, original.Get(i) + 1638);
    write(clicked);
    EXPECT_NE(RunChecker(dir, output), 0);
    EXPECT_NE(output.find("beep1.wav: steps by"), std::string::npos) << output;
    EXPECT_EQ(output.find("beep1.wav: RMS"), std::string::npos) << output;

    fs::remove_all(dir);
    fs::remove(dir.string() + ".log");
}

} // namespace
