#pragma once
// Sound: what the game side asks of the speakers, through the app. Play starts a short effect and
// returns at once; muted, it plays nothing. Main thread only.
#include <memory>

#include "app/window/SoundEffects.h"

namespace Cradlewick::App {

class Sound {
public:
    static constexpr int kSampleRate = 44100;

    virtual ~Sound() = default;
    // `step` raises the pitch (PitchOfStep), clamped to the steps there are.
    virtual void Play(SoundKind kind, int step = 0) = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;
    // The game's clock moved on by `seconds` (after each frame). A sound that follows the game's clock
    // mixes that much, the effects played since the last call starting at its beginning; one on a real
    // device plays as the wall's time goes and ignores it.
    virtual void Advance(double seconds) { (void)seconds; }
    // Whether this sound follows the game's clock (see OpenSdlSound).
    virtual bool FollowsGameClock() const { return false; }
};

// The effects through SDL audio, synthesised when this is made. Without an audio device (or with SDL's
// audio failing to start) it stays silent and harmless. SDL must be initialised (any subsystem) first;
// the result must be destroyed before SDL_Quit.
//
// With SDL's disk driver (SDL_AUDIODRIVER=disk; the file is SDL_DISKAUDIOFILE, raw 32-bit float mono at
// kSampleRate) nobody listens in real time: the sound follows the game's clock instead, so the file
// holds sample for sample what a player would have heard, however fast the game ran (a bot's game, a
// script's, a test's). The driver then writes only what Advance mixed, without pausing between writes
// (SDL_DISKAUDIODELAY is 0 unless set), and destroying the sound writes the rest before it closes. The
// file may begin with a little silence that the device wrote while it was being opened.
std::unique_ptr<Sound> OpenSdlSound();
// Plays nothing (screenshots, tests).
std::unique_ptr<Sound> SilentSound();

}  // namespace Cradlewick::App
