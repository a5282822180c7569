#pragma once
// The game's short sound effects, synthesised at start (no asset files): mono float samples in -1..1.
#include <vector>

namespace Cradlewick::App {

enum class SoundKind {
    Pickup,  // a soft blip under 150 ms (a note collected)
    Chord,   // a small rising chord (an unlock, a purchase)
    Birth,   // two soft rising notes (a baby is born)
    Carry,   // a low round pop (a baby onto the player's pile)
    Drop,    // a soft low thud (babies handed over: the conveyor, the table)
    Tick,    // a very short high click (a note paid into a buy zone)
    Open,    // a short rising pair (the shop's sheet opens)
    Work,    // a soft low whirr (the conveyor starts diapering a baby)
};
inline constexpr int kSoundKindCount = 8;
// Pickups in a row go up in steps: step n plays at PitchOfStep(n) (n from 0 to kPitchSteps - 1).
inline constexpr int kPitchSteps = 8;
inline constexpr float PitchOfStep(int step) { return 1.0f + 0.06f * static_cast<float>(step); }

// `pitch` multiplies the frequencies (consecutive pickups go slightly up). `sampleRate` in Hz, above 0.
std::vector<float> SynthesizeSound(SoundKind kind, int sampleRate, float pitch = 1.0f);

}  // namespace Cradlewick::App
