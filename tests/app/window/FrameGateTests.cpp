// The browser's frame gate: one fixed step per period of real time, whatever the display's rate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/window/FrameGate.h"

namespace Cradlewick::App {
namespace {

constexpr double kStep = 1.0 / 60.0;

struct DisplayCase {
    const char* name;
    double hertz;
    double jitter;  // each frame early or late by up to this, alternately (seconds)
    int steps;      // in two seconds of frames
};

class FrameGateDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(FrameGateDisplay, StepsAtTheGameRateOrTheDisplaysWhicheverIsSlower) {
    const DisplayCase& c = GetParam();
    FrameGate gate(kStep);
    const int frames = static_cast<int>(std::lround(2.0 * c.hertz));
    int steps = 0;
    for (int i = 0; i < frames; ++i) {
        const double wobble = (i % 2 ? -1.0 : 1.0) * c.jitter * ((i * 7) % 5) / 4.0;
        steps += gate.Due(i / c.hertz + wobble);
    }
    EXPECT_NEAR(steps, c.steps, 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameGateDisplay,
                         testing::Values(DisplayCase{"60 Hz", 60.0, 0.0, 120},
                                         DisplayCase{"60 Hz jittery", 60.0, 0.003, 120},
                                         DisplayCase{"90 Hz", 90.0, 0.0, 120}, DisplayCase{"120 Hz", 120.0, 0.0, 120},
                                         DisplayCase{"120 Hz jittery", 120.0, 0.001, 120},
                                         DisplayCase{"144 Hz", 144.0, 0.0, 120}, DisplayCase{"30 Hz", 30.0, 0.0, 60}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(FrameGate, ALateFrameStepsOnceAndTheRhythmGoesOnFromIt) {
    FrameGate gate(kStep);
    EXPECT_TRUE(gate.Due(0.0));
    EXPECT_TRUE(gate.Due(0.5));  // half a second lost: one step, not thirty
    EXPECT_FALSE(gate.Due(0.5 + kStep / 2));
    EXPECT_TRUE(gate.Due(0.5 + kStep));
}

TEST(FrameGate, AfterAResetTheNextFrameSteps) {
    FrameGate gate(kStep);
    EXPECT_TRUE(gate.Due(1.0));
    gate.Reset();
    EXPECT_TRUE(gate.Due(1.001));
}

}  // namespace
}  // namespace Cradlewick::App
