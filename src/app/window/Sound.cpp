/*
 * Plays short synthesised effects through an SDL audio device, or silently stands in when none can
 * be opened. Open renders each effect at each pitch in advance, Play points a voice at one of
 * these buffers, and SDL's audio thread adds the voices together in Callback. The voices are
 * shared between the two threads, so Play changes them under the device lock.
 */
#include "app/window/Sound.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Cradlewick::App {

namespace {

class SilentSoundImpl final : public Sound {
public:
    void Play(SoundKind, int) override {}
    void SetMuted(bool muted) override { _muted = muted; }
    bool IsMuted() const override { return _muted; }

private:
    bool _muted = false;
};

// A few voices mixed in SDL's audio callback; the main thread starts voices under the device lock.
class SdlSound final : public Sound {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr std::size_t kVoices = 8;

    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        _subsystem = true;
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = &SdlSound::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (_device == 0) return false;
        // SDL opens a device paused, so the buffers are filled before the callback can start;
        // unpausing comes last.
        for (int k = 0; k < kSoundKindCount; ++k)
            for (int step = 0; step < kPitchSteps; ++step)
                _effects[k][step] = SynthesizeSound(static_cast<SoundKind>(k), kSampleRate, PitchOfStep(step));
        SDL_PauseAudioDevice(_device, 0);
        return true;
    }

    ~SdlSound() override {
        // Closing the device ends the callbacks, which must happen before the buffers they read
        // are destroyed with the members.
        if (_device != 0) SDL_CloseAudioDevice(_device);
        if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Play(SoundKind kind, int step) override {
        // Muting stops new effects only; voices already running play to their end.
        if (_muted || _device == 0) return;
        SDL_LockAudioDevice(_device);
        // The oldest voice gives way when all are busy.
        Voice* slot = &_voices[0];
        for (Voice& voice : _voices) {
            if (!voice.samples) { slot = &voice; break; }
            // The furthest position marks the voice that has played longest.
            if (voice.position > slot->position) slot = &voice;
        }
        *slot = Voice{&_effects[static_cast<int>(kind)][std::clamp(step, 0, kPitchSteps - 1)], 0};
        SDL_UnlockAudioDevice(_device);
    }
    void SetMuted(bool muted) override { _muted = muted; }
    bool IsMuted() const override { return _muted; }

private:
    struct Voice {
        // Null marks a free voice.
        const std::vector<float>* samples = nullptr;
        std::size_t position = 0;
    };

    static void Callback(void* user, Uint8* stream, int bytes) {
        auto& self = *static_cast<SdlSound*>(user);
        auto* out = reinterpret_cast<float*>(stream);
        const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
        std::fill(out, out + count, 0.0f);
        for (Voice& voice : self._voices) {
            if (!voice.samples) continue;
            const std::size_t left = voice.samples->size() - voice.position;
            // A voice may end inside a block: 700 samples give 512 to one callback of that size
            // and 188 to the next, after which the voice is freed.
            const std::size_t n = std::min(left, count);
            for (std::size_t i = 0; i < n; ++i) out[i] += (*voice.samples)[voice.position + i];
            voice.position += n;
            if (voice.position >= voice.samples->size()) voice = Voice{};
        }
        // Overlapping voices can add up beyond the range of -1 to 1.
        for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }

    bool _subsystem = false;
    SDL_AudioDeviceID _device = 0;
    std::array<std::array<std::vector<float>, kPitchSteps>, kSoundKindCount> _effects;
    std::array<Voice, kVoices> _voices{};
    bool _muted = false;
};

}  // namespace

std::unique_ptr<Sound> OpenSdlSound() {
    auto sound = std::make_unique<SdlSound>();
    // Returning here destroys the half-opened object, whose destructor undoes just the steps that
    // succeeded.
    if (!sound->Open()) return SilentSound();
    return sound;
}

std::unique_ptr<Sound> SilentSound() { return std::make_unique<SilentSoundImpl>(); }

}  // namespace Cradlewick::App
