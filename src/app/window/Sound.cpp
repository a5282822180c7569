#include "app/window/Sound.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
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

// A few voices, mixed either in SDL's audio callback as the device asks (a speaker: the main thread
// starts voices under the device lock), or on the main thread as the game's clock advances (a file:
// the callback only hands on what was mixed, waiting for it).
class SdlSound final : public Sound {
public:
    static constexpr std::size_t kVoices = 8;

    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        _subsystem = true;
        const char* driver = SDL_GetCurrentAudioDriver();
        _clocked = driver && std::strcmp(driver, "disk") == 0;
        // The game's clock paces a file; the driver's own pause between writes would only make the
        // rest wait at the end.
        if (_clocked) SDL_setenv("SDL_DISKAUDIODELAY", "0", 0);
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = &SdlSound::Callback;
        want.userdata = this;
        for (int k = 0; k < kSoundKindCount; ++k)
            for (int step = 0; step < kPitchSteps; ++step)
                _effects[k][step] = SynthesizeSound(static_cast<SoundKind>(k), kSampleRate, PitchOfStep(step));
        // A device writes silence while paused, as it opens: started at once, a file begins with the game.
        SDL_AudioSpec have{};
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (_device == 0) return false;
        SDL_PauseAudioDevice(_device, 0);
        return true;
    }

    ~SdlSound() override {
        if (_device != 0) {
            if (_clocked) Drain();
            SDL_CloseAudioDevice(_device);
        }
        if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Play(SoundKind kind, int step) override {
        if (_muted || _device == 0) return;
        // A clocked sound's voices belong to the main thread; a device's to its callback as well.
        if (!_clocked) SDL_LockAudioDevice(_device);
        // The oldest voice gives way when all are busy.
        Voice* slot = &_voices[0];
        for (Voice& voice : _voices) {
            if (!voice.samples) { slot = &voice; break; }
            if (voice.position > slot->position) slot = &voice;
        }
        *slot = Voice{&_effects[static_cast<int>(kind)][std::clamp(step, 0, kPitchSteps - 1)], 0};
        if (!_clocked) SDL_UnlockAudioDevice(_device);
    }
    void SetMuted(bool muted) override { _muted = muted; }
    bool IsMuted() const override { return _muted; }
    bool FollowsGameClock() const override { return _clocked; }

    void Advance(double seconds) override {
        if (!_clocked || _device == 0 || !(seconds > 0.0)) return;
        _clock += seconds;
        // Whole samples up to the clock, so that rounding never drifts over a long game.
        const auto target = static_cast<std::int64_t>(std::llround(_clock * kSampleRate));
        const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, target - _mixed));
        _mixed += static_cast<std::int64_t>(count);
        _scratch.resize(count);
        Mix(_scratch.data(), count);
        {
            const std::lock_guard lock(_mutex);
            _pending.insert(_pending.end(), _scratch.begin(), _scratch.end());
        }
        _changed.notify_all();
    }

private:
    struct Voice {
        // Null marks a free voice.
        const std::vector<float>* samples = nullptr;
        std::size_t position = 0;
    };

    void Mix(float* out, std::size_t count) {
        std::fill(out, out + count, 0.0f);
        for (Voice& voice : _voices) {
            if (!voice.samples) continue;
            const std::size_t left = voice.samples->size() - voice.position;
            const std::size_t n = std::min(left, count);
            for (std::size_t i = 0; i < n; ++i) out[i] += (*voice.samples)[voice.position + i];
            voice.position += n;
            if (voice.position >= voice.samples->size()) voice = Voice{};
        }
        for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }

    static void Callback(void* user, Uint8* stream, int bytes) {
        auto& self = *static_cast<SdlSound*>(user);
        auto* out = reinterpret_cast<float*>(stream);
        const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
        if (!self._clocked) return self.Mix(out, count);
        // Waits for the game to mix this much; the last piece, once draining, is filled with silence.
        std::unique_lock lock(self._mutex);
        self._changed.wait(lock, [&] { return self._pending.size() - self._read >= count || self._draining; });
        const std::size_t n = std::min(count, self._pending.size() - self._read);
        std::copy_n(self._pending.begin() + static_cast<std::ptrdiff_t>(self._read), n, out);
        std::fill(out + n, out + count, 0.0f);
        self._read += n;
        if (self._read == self._pending.size()) {
            self._pending.clear();
            self._read = 0;
        }
        // All written: only silence is left until the device closes, which need not fill the file
        // as fast as the driver can write.
        if (n == 0) self._changed.wait_for(lock, std::chrono::milliseconds(20));
        lock.unlock();
        self._changed.notify_all();
    }

    // Lets the callback write what is left, then returns (at most a few seconds, should the driver stall).
    void Drain() {
        std::unique_lock lock(_mutex);
        _draining = true;
        _changed.notify_all();
        _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _pending.size() == _read; });
    }

    bool _subsystem = false;
    SDL_AudioDeviceID _device = 0;
    std::array<std::array<std::vector<float>, kPitchSteps>, kSoundKindCount> _effects;
    std::array<Voice, kVoices> _voices{};
    bool _muted = false;

    // Following the game's clock (a file).
    bool _clocked = false;
    double _clock = 0.0;      // game seconds mixed so far
    std::int64_t _mixed = 0;  // samples mixed so far
    std::vector<float> _scratch;
    std::mutex _mutex;  // guards the three below, shared with the callback
    std::condition_variable _changed;
    std::vector<float> _pending;  // mixed, from _read on not yet written
    std::size_t _read = 0;
    bool _draining = false;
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
