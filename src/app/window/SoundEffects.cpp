/*
 * Builds the game's effects as mono float samples by adding decaying tones into one buffer.
 * SynthesizeSound picks the tones for a kind, and AddTone mixes each one in at its own start time,
 * so tones may overlap. The pitch factor reaches the frequencies only, so a raised effect lasts as
 * long as the plain one.
 */
#include "app/window/SoundEffects.h"

#include <algorithm>
#include <cmath>

namespace Cradlewick::App {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// A sine with a couple of soft overtones, a 5 ms attack and an exponential decay.
void AddTone(std::vector<float>& out, int sampleRate, float frequency, float startSeconds, float seconds,
             float gain) {
    // Seconds become whole samples, rounded down: at 44100 Hz a start of 0.025 s is 1102.5, so
    // sample 1102.
    const auto first = static_cast<std::size_t>(startSeconds * static_cast<float>(sampleRate));
    const auto count = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
    // Only grows, filling with silence, so a short tone never cuts off a longer one already mixed
    // in.
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float attack = std::min(1.0f, t / 0.005f);
        // The decay alone still leaves exp(-6), about 0.25%, at the end; this ramp over the last
        // 10 ms takes it down to zero, so the tone ends without a click.
        const float release = std::min(1.0f, (seconds - t) / 0.01f);
        const float decay = std::exp(-t * 6.0f / seconds);
        const float phase = kTwoPi * frequency * t;
        const float wave = std::sin(phase) + 0.25f * std::sin(2.0f * phase) + 0.08f * std::sin(3.0f * phase);
        out[first + i] += gain * attack * release * decay * wave;
    }
}

}  // namespace

std::vector<float> SynthesizeSound(SoundKind kind, int sampleRate, float pitch) {
    std::vector<float> samples;
    switch (kind) {
        case SoundKind::Pickup:
            AddTone(samples, sampleRate, 880.0f * pitch, 0.0f, 0.09f, 0.30f);
            AddTone(samples, sampleRate, 1320.0f * pitch, 0.025f, 0.09f, 0.18f);
            break;
        case SoundKind::Chord:
            // C major, rising: C5 E5 G5 then C6.
            AddTone(samples, sampleRate, 523.25f * pitch, 0.00f, 0.42f, 0.20f);
            // Each later note is shorter but ends 20 ms after the one before: 0.42, 0.44, 0.46 and
            // 0.48 s.
            AddTone(samples, sampleRate, 659.25f * pitch, 0.06f, 0.38f, 0.18f);
            AddTone(samples, sampleRate, 783.99f * pitch, 0.12f, 0.34f, 0.16f);
            AddTone(samples, sampleRate, 1046.5f * pitch, 0.18f, 0.30f, 0.12f);
            break;
        case SoundKind::Birth:
            AddTone(samples, sampleRate, 659.25f * pitch, 0.00f, 0.12f, 0.22f);
            AddTone(samples, sampleRate, 987.77f * pitch, 0.09f, 0.16f, 0.20f);
            break;
        case SoundKind::Carry:
            AddTone(samples, sampleRate, 440.0f * pitch, 0.0f, 0.08f, 0.30f);
            AddTone(samples, sampleRate, 587.33f * pitch, 0.02f, 0.07f, 0.16f);
            break;
        case SoundKind::Drop:
            AddTone(samples, sampleRate, 261.63f * pitch, 0.0f, 0.10f, 0.32f);
            AddTone(samples, sampleRate, 196.0f * pitch, 0.03f, 0.10f, 0.20f);
            break;
        case SoundKind::Tick:
            AddTone(samples, sampleRate, 1567.98f * pitch, 0.0f, 0.035f, 0.16f);
            break;
        case SoundKind::Work:
            // Quiet enough to come every 2.5 s: a low fifth, quickly done.
            AddTone(samples, sampleRate, 220.0f * pitch, 0.00f, 0.12f, 0.12f);
            AddTone(samples, sampleRate, 329.63f * pitch, 0.04f, 0.10f, 0.08f);
            break;
        case SoundKind::Open:
            AddTone(samples, sampleRate, 783.99f * pitch, 0.00f, 0.08f, 0.18f);
            AddTone(samples, sampleRate, 1174.66f * pitch, 0.06f, 0.10f, 0.16f);
            break;
    }
    // Tones overlap: keep the sum inside the range.
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // One factor for the whole effect keeps the balance between its tones: a peak of 1.2 scales
    // everything by 0.75. An empty buffer has peak 0 and is never divided by.
    if (peak > 0.9f)
        for (float& s : samples) s *= 0.9f / peak;
    return samples;
}

}  // namespace Cradlewick::App
