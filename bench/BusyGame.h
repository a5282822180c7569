#pragma once
// BusyGame: the whole game headless on a level file, as the binary runs it (the session, the bot, an
// in-memory store), brought to its busiest: the bot is handed money enough for everything, buys every
// zone, and serves the hospital until every bed is given to a mother (lying in it or on her way) and
// the queue is full. Then each Frame()
// is one frame of the game as the headless runner steps it.
//
// The benchmarks of the busy frame on the real level and on the generated larger ones share it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Cradlewick::App {
class Session;
}

namespace BenchSupport {

// What the busy state holds at a moment.
struct BusyCounts {
    int zones = 0;          // buy zones in the level
    int zonesUnlocked = 0;  // of those, bought (or always unlocked)
    int beds = 0;           // unlocked beds
    int bedsTaken = 0;      // a mother lies in it or waits there
    int inProcess = 0;      // mothers given a bed who have not left it yet (walking there or in it)
    int queued = 0;
    int queueCapacity = 0;
    int mothers = 0;   // alive, anywhere (walking in, queued, in bed, paying, leaving)
    int triggers = 0;  // trigger volumes on active objects
};

class BusyGame {
public:
    // The level file; the seed of the world (the bot's and the hospital's random numbers).
    explicit BusyGame(const std::filesystem::path& level, std::uint32_t seed = 7);
    ~BusyGame();
    BusyGame(const BusyGame&) = delete;
    BusyGame& operator=(const BusyGame&) = delete;

    // Plays until every zone is bought, every bed given and the queue full, for at most `maxSeconds` of
    // game time; false (and the reason in Why()) when that did not happen.
    bool PlayUntilBusy(double maxSeconds);
    // One frame of the game (the bot's input, the world's frame, the camera, the game's after-frame step).
    void Frame();
    BusyCounts Counts() const;
    double GameSeconds() const;
    const std::string& Why() const { return _why; }

private:
    std::unique_ptr<Cradlewick::App::Session> _session;
    std::string _why;
};

// The level the game ships (data/hospital.json), as the binary finds it.
std::filesystem::path RealLevel();
// A level `scale` times the size of the real one with every zone bought from the start
// (scripts/bench/generate-level --bought; scale 1 is the real level so marked), written under the build
// directory; empty (and the reason in `why`) when it could not be made.
std::filesystem::path GeneratedLevel(int scale, std::string& why);

// The p-quantile (0..1) of `values`.
double Quantile(std::vector<double> values, double p);

}  // namespace BenchSupport
