// The fourteen sound effects: beeps, clicks, the answer sounds, the clock warning and five
// syllables of the owl's voice. Every sound is short, starts and ends in silence without a
// step, and leaves at one common level.
#include <algorithm>
#include <cmath>

#include "Audio.h"
#include "Synth.h"

namespace Content {

namespace {

using namespace Synth;

// Every effect leaves at this RMS over its whole length, so none stands out over hundreds of
// plays; each envelope is shaped so that the peak then lands between -6 and -1 dBFS.
constexpr double kEffectRmsDb = -15.0;

// Whatever a sound's own envelope does, it rises from silence and falls back to it over these
// (raised-cosine) edges, so its first and last samples never step.
constexpr double kEdgeIn = 0.0005, kEdgeOut = 0.005;

// `fadeOut`: seconds over which a sound still ringing at its end is let down to silence.
Audio Finish(Audio a, double fadeOut = kEdgeOut)
{
    const size_t n = a.samples.size();
    const size_t in = std::min(n, size_t(kEdgeIn * kSampleRate)), out = std::min(n, size_t(fadeOut * kSampleRate));
    for (size_t i = 0; i < in; ++i)
        a.samples[i] *= float(0.5 - 0.5 * std::cos(M_PI * double(i) / double(in)));
    for (size_t i = 0; i < out; ++i)
        a.samples[n - 1 - i] *= float(0.5 - 0.5 * std::cos(M_PI * double(i) / double(out)));
    a.Gain(kEffectRmsDb - a.RmsDb());
    return a;
}

Audio Render(double seconds, double (*f)(double t, Noise& noise), uint32_t seed, double fadeOut = kEdgeOut)
{
    Audio a;
    a.samples.resize(size_t(seconds * kSampleRate));
    Noise noise(seed);
    for (size_t i = 0; i < a.samples.size(); ++i)
        a.samples[i] = static_cast<float>(f(double(i) / kSampleRate, noise));
    return Finish(std::move(a), fadeOut);
}

// Rises over `attack` seconds along half a cosine (no corner where it leaves silence), then
// falls exponentially with `decay`.
double SoftPluck(double t, double attack, double decay)
{
    if (t < 0)
        return 0;
    if (t < attack)
        return 0.5 - 0.5 * std::cos(M_PI * t / attack);
    return std::exp(-(t - attack) / decay);
}

double Bell(double t, double hz, double decay)
{
    return (std::sin(kTau * hz * t) + 0.35 * std::sin(kTau * 2 * hz * t) + 0.12 * std::sin(kTau * 3.01 * hz * t)) *
           Pluck(t, 0.004, decay);
}

// The answer sounds' instrument: a soft chime, a sine with a touch of its second and third
// partials (`brightness` 1 is the success sound's bell, less is rounder). `droop` lowers the
// pitch by that fraction per second. Each note rings on its own envelope and the notes overlap,
// so there is no joint between tones to click.
double Chime(double t, double hz, double brightness, double attack, double decay, double droop)
{
    if (t < 0)
        return 0;
    const double phase = hz * (t - 0.5 * droop * t * t);
    const double partials = std::sin(kTau * phase) +
                            brightness * (0.35 * std::sin(kTau * 2 * phase) + 0.12 * std::sin(kTau * 3.01 * phase));
    return partials * SoftPluck(t, attack, decay);
}

Audio Beep1()
{
    return Render(0.22, [](double t, Noise&) { return Bell(t, 659.26, 0.09) * Ar(t, 0.16, 0.003, 0.05); }, 1);
}

Audio Beep2()
{
    return Render(0.3, [](double t, Noise&) { return Bell(t, 987.77, 0.12) * Ar(t, 0.22, 0.003, 0.07); }, 2);
}

Audio ButtonClick()
{
    return Render(0.045, [](double t, Noise& n) {
        return 0.6 * std::sin(kTau * 1750 * t) * SoftPluck(t, 0.001, 0.016) +
               0.25 * n.Next() * SoftPluck(t, 0.0005, 0.004);
    }, 3);
}

Audio ClickOn()
{
    return Render(0.08, [](double t, Noise&) {
        const double hz = 800 + 5000 * t;
        return std::sin(kTau * hz * t) * Pluck(t, 0.002, 0.03);
    }, 4);
}

Audio ClickOff()
{
    return Render(0.08, [](double t, Noise&) {
        const double hz = 1200 - 4000 * t;
        return std::sin(kTau * hz * t) * Pluck(t, 0.002, 0.03);
    }, 5);
}

Audio Counter()
{
    return Render(0.04, [](double t, Noise& n) {
        return 0.7 * std::sin(kTau * 2300 * t) * SoftPluck(t, 0.0008, 0.011) +
               0.2 * n.Next() * SoftPluck(t, 0.0005, 0.003);
    }, 6);
}

Audio Success()
{
    // A rising major arpeggio, C E G, each note a bright chime.
    return Render(0.55, [](double t, Noise&) {
        const double notes[3] = {72, 76, 79};
        double s = 0;
        for (int i = 0; i < 3; ++i)
            s += Chime(t - i * 0.07, MidiToHz(notes[i]), 1.0, 0.004, 0.18, 0);
        return s;
    }, 7, 0.1);
}

Audio Failure()
{
    // "Not quite": the same chime, rounder and lower, falling a minor third, with the second
    // note sagging a little as it fades.
    return Render(0.6, [](double t, Noise&) {
        return Chime(t, MidiToHz(67), 0.35, 0.012, 0.16, 0) +
               0.9 * Chime(t - 0.15, MidiToHz(64), 0.35, 0.012, 0.22, 0.06);
    }, 8, 0.1);
}

// A triangle from its first odd partials: the corners of an exact one would alias.
double SoftTriangle(double phase)
{
    const double x = kTau * phase;
    return (std::sin(x) - std::sin(3 * x) / 9 + std::sin(5 * x) / 25 - std::sin(7 * x) / 49) * 0.81;
}

Audio TimerLow()
{
    return Render(0.14, [](double t, Noise&) {
        return (SoftTriangle(1046.5 * t) * 0.8 + std::sin(kTau * 2093 * t) * 0.2) * SoftPluck(t, 0.002, 0.04);
    }, 9);
}

// An owl syllable: a buzzy source at a bird-like pitch through two vowel formants, with a
// pitch glide. The five differ in vowel, pitch and contour.
Audio Voice(double pitch, double glide, double f1, double f2, double seconds, uint32_t seed)
{
    Audio a;
    a.samples.resize(size_t(seconds * kSampleRate));
    Resonator r1, r2;
    r1.Set(f1, 90, kSampleRate);
    r2.Set(f2, 140, kSampleRate);
    Noise noise(seed);
    double phase = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        const double t = double(i) / kSampleRate, u = t / seconds;
        const double hz = pitch * (1 + glide * u - 0.5 * glide * u * u) * (1 + 0.015 * std::sin(kTau * 6 * t));
        phase += hz / kSampleRate;
        const double source = SoftSaw(phase) + 0.05 * noise.Next();
        // Swells quickly, then dies away like a spoken syllable.
        const double env = SoftPluck(t, 0.015, seconds * 0.3) * Ar(t, seconds * 0.7, 0.001, seconds * 0.3);
        a.samples[i] = float((r1.Run(source) * 1.0 + r2.Run(source) * 0.6) * env);
    }
    return Finish(std::move(a));
}

Audio Voice1() { return Voice(520, 0.25, 400, 800, 0.16, 11); }   // "hoo"
Audio Voice2() { return Voice(600, -0.2, 600, 1000, 0.13, 12); }  // "ho"
Audio Voice3() { return Voice(560, 0.1, 800, 1250, 0.12, 13); }   // "ha"
Audio Voice4() { return Voice(680, -0.3, 350, 2100, 0.11, 14); }  // "hee"
Audio Voice5() { return Voice(480, 0.35, 450, 1100, 0.18, 15); }  // "hu"

const std::vector<SoundDef> kSounds = {
    {"SOUND_BEEP1", "sounds/beep1", false, Beep1},
    {"SOUND_BEEP2", "sounds/beep2", false, Beep2},
    {"SOUND_BUTTONCLICK", "sounds/buttonclick", false, ButtonClick},
    {"SOUND_CLICKOFF", "sounds/clickoff", false, ClickOff},
    {"SOUND_CLICKON", "sounds/clickon", false, ClickOn},
    {"SOUND_COUNTER", "sounds/counter", false, Counter},
    {"SOUND_FAILURE", "sounds/failure", true, Failure},
    {"SOUND_SUCCESS", "sounds/success", true, Success},
    {"SOUND_TIMERLOW", "sounds/timerlow", false, TimerLow},
    {"SOUND_VOICE1", "sounds/voice1", true, Voice1},
    {"SOUND_VOICE2", "sounds/voice2", true, Voice2},
    {"SOUND_VOICE3", "sounds/voice3", true, Voice3},
    {"SOUND_VOICE4", "sounds/voice4", true, Voice4},
    {"SOUND_VOICE5", "sounds/voice5", true, Voice5},
};

} // namespace

const std::vector<SoundDef>& SoundTable() { return kSounds; }

} // namespace Content
