// The synthesised effects and the frame cap's schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/window/FramePacer.h"
#include "app/window/SoundEffects.h"

namespace Cradlewick::App {
namespace {

// Checks synthesised effects by measuring their samples, and the frame cap by calling its deadline
// function with made-up times, so neither a sound device nor real waiting is needed. Lengths are
// compared in samples at this rate: 0.15 s is 6615 of them. Loudness is the largest absolute
// sample, and pitch is judged by counting zero crossings.
constexpr int kRate = 44100;

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Counts steps from below zero to zero or above, roughly one per cycle of a simple tone. The
// samples -0.2, 0.0, 0.3 count once, since 0.0 already ends the negative side.
int RisingZeroCrossings(const std::vector<float>& samples) {
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) count += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
    return count;
}

TEST(SoundEffects, APickupIsAShortSoftBlipAndAChordALittleLonger) {
    const auto pickup = SynthesizeSound(SoundKind::Pickup, kRate);
    const auto chord = SynthesizeSound(SoundKind::Chord, kRate);
    EXPECT_LT(pickup.size(), static_cast<std::size_t>(0.15 * kRate));
    EXPECT_GT(pickup.size(), static_cast<std::size_t>(0.05 * kRate));
    EXPECT_GT(chord.size(), pickup.size());
    EXPECT_LT(chord.size(), static_cast<std::size_t>(0.6 * kRate));
    for (const auto* sound : {&pickup, &chord}) {
        EXPECT_GT(Peak(*sound), 0.1f);
        EXPECT_LE(Peak(*sound), 0.9f);
        // No click at either end.
        EXPECT_LT(std::abs(sound->front()), 0.01f);
        EXPECT_LT(std::abs(sound->back()), 0.01f);
    }
}

TEST(SoundEffects, TheConveyorsWhirrIsShortAndQuieterThanAPickup) {
    const auto work = SynthesizeSound(SoundKind::Work, kRate);
    EXPECT_LT(work.size(), static_cast<std::size_t>(0.15 * kRate));
    EXPECT_GT(Peak(work), 0.05f);
    EXPECT_LT(Peak(work), Peak(SynthesizeSound(SoundKind::Pickup, kRate)));
}

TEST(SoundEffects, PitchRaisesTheFrequency) {
    const auto normal = SynthesizeSound(SoundKind::Pickup, kRate, 1.0f);
    const auto higher = SynthesizeSound(SoundKind::Pickup, kRate, 1.2f);
    // Equal lengths make the crossing counts comparable as frequencies; a longer sound would have
    // more crossings at the same pitch.
    EXPECT_EQ(normal.size(), higher.size());
    EXPECT_GT(RisingZeroCrossings(higher), RisingZeroCrossings(normal));
}

TEST(FramePacer, DeadlinesStepByThePeriodAndALateFrameDoesNotCatchUp) {
    const double period = 1.0 / 60.0;
    // The arguments are the last deadline, the present time and the period. Being 5 ms early or 1
    // ms late gives the same 1.0167, as the period is added to the deadline and small delays do
    // not build up.
    EXPECT_DOUBLE_EQ(FramePacer::NextDeadline(1.0, 0.995, period), 1.0 + period);
    EXPECT_DOUBLE_EQ(FramePacer::NextDeadline(1.0, 1.001, period), 1.0 + period);
    // A frame that ran past the next deadline: the schedule starts again from now.
    EXPECT_DOUBLE_EQ(FramePacer::NextDeadline(1.0, 1.5, period), 1.5 + period);
}

}  // namespace
}  // namespace Cradlewick::App
