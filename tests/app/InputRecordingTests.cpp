#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/HeadlessRunner.h"
#include "app/input/InputPlayer.h"
#include "app/input/InputRecorder.h"
#include "app/input/InputScriptParser.h"
#include "ErrorExpectations.h"

namespace Cradlewick::App {
namespace {

using Cradlewick::Model::Testing::ExpectArgumentOutOfRange;

// Keeps what it is handed, with the time the test says it is.
class CollectingSink final : public IInputSink {
public:
    double now = 0.0;
    InputScript received;
    void SetJoystick(float x, float y) override { received.push_back({now, InputCommandKind::Joystick, x, y, {}}); }
    void Click(std::string_view name) override { received.push_back({now, InputCommandKind::Click, 0, 0, std::string(name)}); }
    void Key(std::string_view name) override { received.push_back({now, InputCommandKind::Key, 0, 0, std::string(name)}); }
};

InputCommand Joystick(double time, float x, float y) { return {time, InputCommandKind::Joystick, x, y, {}}; }
InputCommand Click(double time, std::string name) { return {time, InputCommandKind::Click, 0, 0, std::move(name)}; }

TEST(InputPlayerTest, HandsOutEachCommandInTheFirstFrameThatReachesIt) {
    // At 1/60, 111 * (1/60) falls a rounding error short of 1.85; the command still goes in frame 111.
    const double step = 1.0 / 60.0;
    ASSERT_LT(FrameTime(111, step), 1.85);
    InputPlayer player({Joystick(0, 1, 0), Click(1.85, "a"), Click(1.85, "b"), Joystick(1.86, 0, 1), Click(10, "late")});
    std::vector<std::int64_t> frameOf;
    CollectingSink sink;
    for (std::int64_t frame = 1; frame <= 120; ++frame) {
        const std::size_t before = sink.received.size();
        player.PlayUntil(FrameTime(frame, step), sink);
        for (std::size_t i = before; i < sink.received.size(); ++i) frameOf.push_back(frame);
    }
    EXPECT_EQ(frameOf, (std::vector<std::int64_t>{1, 111, 111, 112}));
    ASSERT_EQ(sink.received.size(), 4u);
    EXPECT_EQ(sink.received[1].name, "a");  // script order within a frame
    EXPECT_EQ(sink.received[2].name, "b");
    EXPECT_EQ(player.Remaining(), 1u);
    EXPECT_FALSE(player.Finished());
    player.PlayUntil(10.0, sink);
    EXPECT_TRUE(player.Finished());
}

TEST(InputRecorderTest, WritesTheFormatAndPassesInputOn) {
    std::ostringstream out;
    CollectingSink game;
    InputRecorder recorder(out, &game);
    recorder.WriteComment("seed 7\nstep 1/60");
    recorder.SetTime(0.5);
    recorder.SetJoystick(0.0f, 0.0f);  // the stick is at rest already: no line
    recorder.SetJoystick(1.0f, -0.5f);
    recorder.SetJoystick(1.0f, -0.5f);  // unchanged: no line
    recorder.Click("shop.close");
    recorder.SetTime(1.25);
    recorder.Key("escape");
    recorder.SetJoystick(-0.0f, 0.0f);  // back to rest, written as 0
    EXPECT_EQ(out.str(),
              "# seed 7 step 1/60\n"
              "at 0.5 joystick 1 -0.5\n"
              "at 0.5 click shop.close\n"
              "at 1.25 key escape\n"
              "at 1.25 joystick 0 0\n");
    EXPECT_EQ(game.received.size(), 6u);  // the game gets every call, written or not
    EXPECT_FALSE(std::signbit(game.received.back().x));
}

TEST(InputRecorderTest, RefusesWhatCouldNotBeReadBack) {
    std::ostringstream out;
    InputRecorder recorder(out);
    recorder.SetTime(2.0);
    ExpectArgumentOutOfRange([&] { recorder.SetTime(1.0); }, "frameTime");
    ExpectArgumentOutOfRange([&] { recorder.SetJoystick(1.0001f, 0.0f); }, "x");
    ExpectArgumentOutOfRange([&] { recorder.SetJoystick(0.0f, std::nanf("")); }, "y");
    ExpectArgumentOutOfRange([&] { recorder.Click("two words"); }, "name");
    ExpectArgumentOutOfRange([&] { recorder.Click("a#b"); }, "name");
    ExpectArgumentOutOfRange([&] { recorder.Click(""); }, "name");
    ExpectArgumentOutOfRange([&] { recorder.Key("space"); }, "name");
    EXPECT_EQ(out.str(), "");
}

// Record a session frame by frame as the runner does, read the file back: the same commands, bit for
// bit, and played again they land in the same frames.
TEST(InputRecorderTest, RecordingRoundTripsExactly) {
    const double step = 1.0 / 60.0;
    std::ostringstream out;
    CollectingSink live;
    InputRecorder recorder(out, &live);
    for (std::int64_t frame = 1; frame <= 5000; ++frame) {
        const double time = FrameTime(frame, step);
        recorder.SetTime(time);
        live.now = time;
        // Awkward values: thirds, tiny and full deflections, a turn of the stick each frame.
        const float angle = static_cast<float>(frame) * 0.37f;
        recorder.SetJoystick(std::cos(angle) / 3.0f, frame % 7 == 0 ? 1e-7f : std::sin(angle));
        if (frame % 97 == 0) recorder.Click("upgrade.BirthSpeed");
        if (frame % 1000 == 0) recorder.Key("escape");
    }
    const InputScriptParse parsed = ParseInputScript(out.str(), "recording");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_EQ(parsed.commands, live.received);

    CollectingSink replay;
    InputPlayer player(parsed.commands);
    for (std::int64_t frame = 1; frame <= 5000; ++frame) {
        replay.now = FrameTime(frame, step);
        player.PlayUntil(replay.now, replay);
    }
    EXPECT_EQ(replay.received, live.received);  // the times are the frames they were delivered in
}

}  // namespace
}  // namespace Cradlewick::App
