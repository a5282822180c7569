#pragma once
// The game's short sound effects, synthesised at start (no asset files): mono float samples in -1..1.
#include <vector>

namespace Cradlewick::App {

enum class SoundKind {
    Pickup,  // a soft blip under 150 ms (a note collected)
    Chord,   // a small rising chord (an unlock, a purchase)
};
inline constexpr int kSoundKindCount = 2;

// `pitch` multiplies the frequencies (consecutive pickups go slightly up). `sampleRate` in Hz, above 0.
std::vector<float> SynthesizeSound(SoundKind kind, int sampleRate, float pitch = 1.0f);

}  // namespace Cradlewick::App
