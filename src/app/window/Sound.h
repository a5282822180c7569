#pragma once
// Sound: what the game side asks of the speakers, through the app. Play starts a short effect and
// returns at once; muted, it plays nothing. Main thread only.
#include <memory>

#include "app/window/SoundEffects.h"

namespace Cradlewick::App {

class Sound {
public:
    virtual ~Sound() = default;
    // `step` raises the pitch (PitchOfStep), clamped to the steps there are.
    virtual void Play(SoundKind kind, int step = 0) = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;
};

// The effects through SDL audio, synthesised when this is made. Without an audio device (or with SDL's
// audio failing to start) it stays silent and harmless. SDL must be initialised (any subsystem) first;
// the result must be destroyed before SDL_Quit.
std::unique_ptr<Sound> OpenSdlSound();
// Plays nothing (screenshots, tests).
std::unique_ptr<Sound> SilentSound();

}  // namespace Cradlewick::App
