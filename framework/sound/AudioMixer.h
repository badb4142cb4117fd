// The one mixer on the audio device: sound effects and music both add into the same callback.
#pragma once

#include "platform/Audio.h"

#include <mutex>
#include <vector>

namespace Vel {

// Something that adds its samples into the mix. MixInto runs on the device's thread.
class MixSource {
public:
    virtual ~MixSource() = default;
    // Adds `frames` stereo frames (interleaved left/right, full scale = 32768) into `mix`;
    // false when it added nothing at all, so a block nobody sounds in is left as silence.
    virtual bool MixInto(float* mix, int frames) = 0;
    // Moves on by `frames` frames when the output is heard by nobody. `scratch` holds room for
    // the frames; a source that can keep time without producing samples does so. False when
    // nothing of it would end or change by itself were time to stop, until it is told to play
    // something (and the mixer is woken).
    virtual bool Skip(float* scratch, int frames)
    {
        MixInto(scratch, frames);
        return true;
    }
};

class AudioMixer {
public:
    // Installs itself as the device's callback; the device must outlive the mixer.
    explicit AudioMixer(Plat::AudioDevice& device);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool IsOpen() const { return m_device.IsOpen(); }
    // Sources must be removed before they are destroyed.
    void AddSource(MixSource* source);
    void RemoveSource(MixSource* source);
    // A source started something that takes time: a device that rests while nobody could tell
    // pulls again. It takes no lock a source holds, so a source may call it under its own.
    void Wake() { m_device.Wake(); }

private:
    void Render(int16_t* out, int frames);

    Plat::AudioDevice& m_device;
    std::mutex m_mutex; // guards m_sources against the device thread
    std::vector<MixSource*> m_sources;
    std::vector<float> m_mix;
};

} // namespace Vel
